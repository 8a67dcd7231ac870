/*
 * Builds a temporary program folder for the voucher and statement page tests. The constructor
 * makes the data root, writes the account groups and the chart, and writes one fiscal year
 * covering all of 2025. The folder is removed with Dir when the fixture is destroyed. Write and
 * Read take paths relative to Root, and YearPath gives the practitioner's year folder under it, so
 * the year file lands at Root plus "Koe Oy/2025/tilikausi.pm3".
 */
#pragma once
// A throw-away program folder for the voucher page tests: a small VAT chart written as
// record file bytes (CR LF, Windows-1252) and one fiscal year of "Koe Oy".
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

struct TTositeFixture {
    static constexpr int Year = 2025;
    static inline const QString Practitioner = QStringLiteral("Koe Oy");

    // Declared before Folder and Root, so the directory exists when their initialisers read its
    // path; members initialise in declaration order, not in the order of the initialiser list.
    QTemporaryDir Dir;
    QString Folder; // program folder, ends with "/"
    QString Root;   // data root

    TTositeFixture()
        : Folder(Dir.path() + QStringLiteral("/")), Root(Folder + QStringLiteral("pm3data/"))
    {
        // Creates Root and any missing parent before the first Write puts files under it.
        QDir().mkpath(Root);
        WriteChart();
        WriteYear("20250101", "20251231");
    }

    void Write(const QString& relPath, const QStringList& lines) const
    {
        WriteTestFile(Root, relPath, TestFileLines(lines));
    }
    QByteArray Read(const QString& relPath) const
    {
        QFile file(Root + relPath);
        // A file that cannot be opened gives an empty array, the same result as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // With the constants above this is "Koe Oy/2025/", relative to Root.
    QString YearPath() const { return Practitioner + QStringLiteral("/%1/").arg(Year); }

    // Dates are given as yyyymmdd text, and locked defaults to "0"; the constructor writes
    // 20250101 to 20251231 with that default.
    void WriteYear(const char* start, const char* end, const char* locked = "0") const
    {
        Write(YearPath() + QStringLiteral("tilikausi.pm3"),
              {"[TILIKAUSI]", QStringLiteral("alkupvm=") + start, QStringLiteral("loppupvm=") + end,
               QStringLiteral("lukitus=") + locked, "kayttoomaisuus=0,00", "vaihtoomaisuus=0,00",
               "varaukset=0,00", "poistoprosentti=0", "alv=0,00"});
    }

    // Revenues 300 and 3000 (each with a standard description), expenses 4000, sales VAT
    // 2930 (22 %) and 2935 (25,5 %), purchase VAT 2940 (22 %).
    void WriteChart() const
    {
        Write(QStringLiteral("tiliryhma.pm3"),
              {"[1]",  "nimi=Liikevaihto", "laji=0",  "lajittelu=010", "tulos=K", "",
               "[5]",  "nimi=Kulut",       "laji=1",  "lajittelu=020", "tulos=K", "",
               "[22]", "nimi=Myynnin ALV", "laji=22", "lajittelu=900", "tulos=",  "",
               "[23]", "nimi=Ostojen ALV", "laji=23", "lajittelu=910", "tulos="});
        // Each account's ryhma names a section of the group file: 2935 has ryhma=22 and so belongs
        // to [22]. Its prosentti uses a decimal comma, which is how 25,5 reaches the statement
        // grid's VAT percent cell.
        Write(QStringLiteral("Tilikartta.pm3"), {"[300]",
                                                 "ryhma=1",
                                                 "nimi=Muu myynti",
                                                 "selite=Muut tuotot",
                                                 "prosentti=0",
                                                 "",
                                                 "[3000]",
                                                 "ryhma=1",
                                                 "nimi=Myynti",
                                                 "selite=Palvelumyynti",
                                                 "prosentti=0",
                                                 "",
                                                 "[4000]",
                                                 "ryhma=5",
                                                 "nimi=Ostot",
                                                 "selite=",
                                                 "prosentti=0",
                                                 "",
                                                 "[2930]",
                                                 "ryhma=22",
                                                 "nimi=Myynnin ALV 22 %",
                                                 "selite=",
                                                 "prosentti=22",
                                                 "",
                                                 "[2935]",
                                                 "ryhma=22",
                                                 "nimi=Myynnin ALV 25,5 %",
                                                 "selite=",
                                                 "prosentti=25,5",
                                                 "",
                                                 "[2940]",
                                                 "ryhma=23",
                                                 "nimi=Ostojen ALV 22 %",
                                                 "selite=",
                                                 "prosentti=22"});
    }
};
