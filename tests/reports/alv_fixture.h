/*
 * Builds test books on disk in a temporary folder: a pm3data tree with an account group file and a
 * chart of accounts, plus each fiscal year's period, voucher and entry files when asked for. The
 * constructor writes the groups and the chart. WriteYear and WriteEntries add one year's files,
 * and WriteMainYear calls both for Year. Read returns a written file's bytes so a test can compare
 * them. Every path is relative to Root, and the files last only as long as the object owns Dir.
 */
#pragma once
// Books for the VAT statement: a program folder with the four VAT kinds (sales at 25,5 % and
// 13,5 %, purchases, payments, refunds), fiscal years of "Koe Oy" and their entries, one
// voucher per entry.
#include "testfiles.h"

#include <QStringList>
#include <QTemporaryDir>

#include <vector>

struct TAlvFixture {
    // Year is the one WriteMainYear fills. Practitioner names the folder under Root that holds
    // each fiscal year.
    static constexpr int Year = 2025;
    static inline const QString Practitioner = QStringLiteral("Koe Oy");

    // One entry row. Each field goes into the file verbatim, so Amount uses a decimal comma.
    struct Entry {
        const char* Date; // yyyymmdd
        const char* Account;
        const char* Amount;
    };

    // Dir must stay declared before Folder and Root, because members initialise in declaration
    // order and both paths are built from Dir.path().
    QTemporaryDir Dir;
    QString Folder; // program folder, ends with "/"
    QString Root;   // its pm3data

    explicit TAlvFixture(bool salesAccounts = true)
        : Folder(Dir.path() + QStringLiteral("/")), Root(Folder + QStringLiteral("pm3data/"))
    {
        // Sections are separated by an empty line, with none after the last. The laji values 22 to
        // 25 mark the four VAT kinds.
        Write(QStringLiteral("tiliryhma.pm3"),
              {"[1]",  "nimi=Liikevaihto",  "laji=0",  "lajittelu=010", "tulos=K", "",
               "[22]", "nimi=Myynnin ALV",  "laji=22", "lajittelu=530", "tulos=",  "",
               "[23]", "nimi=Ostojen ALV",  "laji=23", "lajittelu=540", "tulos=",  "",
               "[24]", "nimi=ALV-tilitys",  "laji=24", "lajittelu=550", "tulos=",  "",
               "[25]", "nimi=ALV-palautus", "laji=25", "lajittelu=560", "tulos="});
        QStringList chart;
        // Each row holds the account number, its group and its name. Accounts of group 22 are
        // sales VAT accounts.
        const char* accounts[][3] = {{"3000", "1", "Myynti"},
                                     {"2931", "22", "Myynnin ALV 13,5 %"},
                                     {"2930", "22", "Myynnin ALV 25,5 %"},
                                     {"2940", "23", "Ostojen ALV 25,5 %"},
                                     {"2950", "24", "ALV-tilitys"},
                                     {"2960", "25", "ALV-palautus"}};
        for (const auto& a : accounts) {
            // With salesAccounts false, both group 22 accounts are skipped, so the chart has no
            // sales VAT account while the group itself still exists.
            if (!salesAccounts && QLatin1String(a[1]) == QLatin1String("22"))
                continue;
            // Every account gets an empty description and a rate of 0, and an empty line ends its
            // section.
            chart << QStringLiteral("[%1]").arg(QLatin1String(a[0]))
                  << QStringLiteral("ryhma=%1").arg(QLatin1String(a[1]))
                  << QStringLiteral("nimi=%1").arg(QLatin1String(a[2])) << "selite="
                  << "prosentti=0"
                  << "";
        }
        Write(QStringLiteral("Tilikartta.pm3"), chart);
    }

    void Write(const QString& relPath, const QStringList& lines) const
    {
        WriteTestFile(Root, relPath, TestFileLines(lines));
    }
    QString YearPath(int year) const { return Practitioner + QStringLiteral("/%1/").arg(year); }
    QByteArray Read(const QString& relPath) const
    {
        QFile file(Root + relPath);
        // A missing or unreadable file reads as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The year always runs from 1 January to 31 December. The VAT and lock values are written as
    // given, as text.
    void WriteYear(int year, const char* alv = "0,00", const char* locked = "0") const
    {
        Write(YearPath(year) + QStringLiteral("tilikausi.pm3"),
              {"[TILIKAUSI]", QStringLiteral("alkupvm=") + QString::number(year) + "0101",
               QStringLiteral("loppupvm=") + QString::number(year) + "1231",
               QStringLiteral("lukitus=") + locked, "kayttoomaisuus=0,00", "vaihtoomaisuus=0,00",
               "varaukset=0,00", "poistoprosentti=0", QStringLiteral("alv=") + alv});
    }

    void WriteEntries(int year, const std::vector<Entry>& entries) const
    {
        QStringList vouchers;
        QStringList rows;
        int number = 0;
        for (const Entry& entry : entries) {
            // The running number is padded to five digits. The third entry gets voucher [00003]
            // and row [0000301], and the voucher lists that row with a trailing ";".
            const QString key = QStringLiteral("%1").arg(++number, 5, 10, QLatin1Char('0'));
            vouchers << QStringLiteral("[%1]").arg(key)
                     << QStringLiteral("tapahtumat=") + key + "01;"
                     << "";
            rows << QStringLiteral("[") + key + "01]"
                 << QStringLiteral("tili=%1").arg(QLatin1String(entry.Account))
                 << QStringLiteral("pvm=%1").arg(QLatin1String(entry.Date))
                 << QStringLiteral("arvo=%1").arg(QLatin1String(entry.Amount)) << "selite=Koe"
                 << "";
        }
        // Each call rewrites both of the year's files, so all of a year's entries must go in one
        // call.
        Write(YearPath(year) + QStringLiteral("tosite.pm3"), vouchers);
        Write(YearPath(year) + QStringLiteral("tapahtuma.pm3"), rows);
    }

    // The statement's main year: a credit in January, a debt in February paid in April, a
    // payment in March that matches nothing, and 13,5 % sales in December.
    void WriteMainYear(const char* locked = "0") const
    {
        WriteYear(Year, "0,00", locked);
        WriteEntries(Year, {{"20250110", "2930", "1000,00"},
                            {"20250120", "2940", "1500,00"},
                            {"20250205", "2930", "800,00"},
                            {"20250215", "2940", "100,00"},
                            {"20250312", "2950", "150,00"},
                            {"20250412", "2950", "200,00"},
                            {"20251203", "2931", "33,75"},
                            {"20251210", "3000", "250,00"}});
    }
};
