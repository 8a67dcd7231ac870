#pragma once
// Golden dumps: a report's page model as text (TRaporttiSivut::Dump) against a reference
// file in tests/golden/. A difference fails with the first lines that differ.
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

inline void ExpectGolden(const QString& fileName, const QString& dump)
{
    QFile file(QStringLiteral(PM3_GOLDEN "/") + fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly))
        << "missing golden file " << fileName.toStdString() << "; the dump is:\n"
        << dump.toStdString();
    const QStringList expected =
        QString::fromUtf8(file.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    const QStringList actual = dump.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < qMax(expected.size(), actual.size()); ++i) {
        const QString want = expected.value(i), got = actual.value(i);
        if (want != got) {
            ADD_FAILURE() << fileName.toStdString() << " line " << i + 1
                          << "\n  expected: " << want.toStdString()
                          << "\n  actual:   " << got.toStdString() << "\nwhole dump:\n"
                          << dump.toStdString();
            return;
        }
    }
}
