#pragma once
// Shared ground of the record file engine tests: a temporary folder, a fresh cache per test,
// raw file access (the "other program") and a record type shaped like an entry row.
#include "core/dob.h"
#include "core/pm3error.h"
#include "core/recordfilecache.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

// Shaped like an entry row of the voucher files: number, date, money and text.
class TEntryRecord : public TDob
{
public:
    explicit TEntryRecord(const QString& folder,
                          const QString& file = QStringLiteral("tapahtuma.pm3"))
        : TDob(folder, file)
    {
        AddField(QStringLiteral("tili"), FieldKind::Number);
        AddField(QStringLiteral("pvm"), FieldKind::Date);
        AddField(QStringLiteral("arvo"), FieldKind::Money);
        AddField(QStringLiteral("selite"), FieldKind::Text);
    }
};

class DobFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        Cache().DropAll();
        m_interval = Cache().CheckInterval();
    }
    void TearDown() override
    {
        Cache().SetCheckInterval(m_interval);
        Cache().DropAll();
    }

    static TRecordFileCache& Cache() { return TRecordFileCache::Instance(); }
    QString Folder() const { return m_tmp.path() + QLatin1Char('/'); }
    QString PathOf(const QString& name) const { return Folder() + name; }

    void Put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(PathOf(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray Get(const QString& name) const
    {
        QFile f(PathOf(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Every record as "key:field=value;..." in key order, as a TDob sees it.
    static QStringList Dump(TDob& dob)
    {
        QStringList out;
        dob.LoadKeys();
        for (const QString& key : dob.Keys) {
            if (!dob.ReadRecord(key))
                continue;
            QString line = key + QLatin1Char(':');
            for (int i = 0; i < dob.FieldCount(); ++i)
                line += dob.FieldName(i) + QLatin1Char('=') + dob.GetValue(dob.FieldName(i)) +
                        QLatin1Char(';');
            out.append(line);
        }
        return out;
    }
    // The cached view of a file equals what a fresh read of the disk gives.
    void ExpectCacheMatchesDisk(const QString& name)
    {
        TEntryRecord cached(Folder(), name);
        const QStringList before = Dump(cached);
        Cache().DropAll();
        TEntryRecord fresh(Folder(), name);
        EXPECT_EQ(before, Dump(fresh));
    }

    static std::string Std(const QString& s) { return s.toStdString(); }

    // The text of the EPelmaroError that `action` throws, or "<no error>".
    template <class F> static QString ErrorOf(F action)
    {
        try {
            action();
        } catch (const EPelmaroError& e) {
            return e.Text();
        }
        return QStringLiteral("<no error>");
    }

    QTemporaryDir m_tmp;
    qint64 m_interval = 0;
};
