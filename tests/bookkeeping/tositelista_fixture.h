/*
 * Sets up a temporary program folder whose data root gets a small chart at construction but no
 * fiscal year. WriteYear then writes the year file together with its voucher and entry files, and
 * Open reads them through TTositteet, so tests must call WriteYear before Open. Vouchers are given
 * as lists of TListaVienti rows. ThreeAndTwo supplies a ready set that includes an account whose
 * group is missing and an account absent from the chart.
 */
#pragma once
// A throw-away program folder with a small chart and one fiscal year whose vouchers are
// written as record files (CR LF, Windows-1252), for the voucher list tests.
#include "core/tilikartta.h"
#include "core/tositteet.h"
#include "testfiles.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Holds plain C strings that WriteYear turns into file lines, so they only need to live until that
// call; ThreeAndTwo uses string literals.
struct TListaVienti {
    const char* Date; // stored, yyyymmdd
    const char* Account;
    const char* Amount; // as stored
    const char* Description;
};
using TListaTosite = std::vector<TListaVienti>;

struct TTositelistaFixture {
    static constexpr int Year = 2025;
    static inline const QString Practitioner = QStringLiteral("Koe Oy");

    QTemporaryDir Dir;
    QString Folder; // program folder, ends with "/"
    QString Root;   // data root

    TTositelistaFixture()
        : Folder(Dir.path() + QStringLiteral("/")), Root(Folder + QStringLiteral("pm3data/"))
    {
        QDir().mkpath(Root);
        WriteChart();
    }

    void Write(const QString& relPath, const QStringList& lines) const
    {
        WriteTestFile(Root, relPath, TestFileLines(lines));
    }

    QString YearPath() const { return Practitioner + QStringLiteral("/%1/").arg(Year); }

    // Revenues (3000, 3010), expenses (4000), fixed asset additions (1100); 7777 sits in a
    // group the file lacks.
    void WriteChart() const
    {
        Write(QStringLiteral("tiliryhma.pm3"),
              {"[1]", "nimi=Liikevaihto", "laji=0", "lajittelu=010", "tulos=", "", "[5]",
               "nimi=Kulut", "laji=1", "lajittelu=020", "tulos=", "", "[18]",
               "nimi=Käyttöomaisuuden lisäykset", "laji=4", "lajittelu=500", "tulos="});
        Write(QStringLiteral("Tilikartta.pm3"), {"[3000]",  "ryhma=1",     "nimi=Myynti",
                                                 "selite=", "prosentti=0", "",
                                                 "[3010]",  "ryhma=1",     "nimi=Vuokratuotot",
                                                 "selite=", "prosentti=0", "",
                                                 "[4000]",  "ryhma=5",     "nimi=Ostot",
                                                 "selite=", "prosentti=0", "",
                                                 "[1100]",  "ryhma=18",    "nimi=Koneet ja kalusto",
                                                 "selite=", "prosentti=0", "",
                                                 "[7777]",  "ryhma=77",    "nimi=Orpo tili",
                                                 "selite=", "prosentti=0"});
    }

    // Vouchers numbered from 1 in the order given; numbers lists their keys when they
    // should differ (a gap), otherwise 1, 2, 3 ….
    void WriteYear(const std::vector<TListaTosite>& vouchers, std::vector<int> numbers = {}) const
    {
        // When numbers is given it needs at least one element per voucher, since numbers[v] is
        // read without a check.
        if (numbers.empty())
            for (std::size_t i = 0; i < vouchers.size(); ++i)
                numbers.push_back(static_cast<int>(i) + 1);
        Write(YearPath() + QStringLiteral("tilikausi.pm3"),
              {"[TILIKAUSI]", QStringLiteral("alkupvm=") + QString::number(Year) + "0101",
               QStringLiteral("loppupvm=") + QString::number(Year) + "1231", "lukitus=0"});
        QStringList tosite;
        QStringList tapahtuma;
        for (std::size_t v = 0; v < vouchers.size(); ++v) {
            // Voucher keys are five digits with leading zeros: 12 becomes "00012".
            const QString key = QStringLiteral("%1").arg(numbers[v], 5, 10, QLatin1Char('0'));
            QString keys;
            for (std::size_t r = 0; r < vouchers[v].size(); ++r) {
                const TListaVienti& e = vouchers[v][r];
                // An entry key appends the row, counted from 1, as two digits: voucher 2's third
                // entry is "0000203", and that voucher's keys string grows to
                // "0000201;0000202;0000203;".
                const QString entryKey =
                    key + QStringLiteral("%1").arg(int(r) + 1, 2, 10, QLatin1Char('0'));
                keys += entryKey + QLatin1Char(';');
                tapahtuma << "[" + entryKey + "]" << QStringLiteral("tili=") + e.Account
                          << QStringLiteral("pvm=") + e.Date << QStringLiteral("arvo=") + e.Amount
                          << QStringLiteral("selite=") + QString::fromUtf8(e.Description) << "";
            }
            tosite << "[" + key + "]"
                   << "tapahtumat=" + keys << "";
        }
        // Both files are written even when vouchers is empty; they then get no lines.
        Write(YearPath() + QStringLiteral("tosite.pm3"), tosite);
        Write(YearPath() + QStringLiteral("tapahtuma.pm3"), tapahtuma);
    }

    // Each call builds a separate TTositteet over Root and loads it; the caller owns the result.
    std::unique_ptr<TTositteet> Open() const
    {
        auto list = std::make_unique<TTositteet>(Root, Year, Practitioner);
        list->LoadVouchers();
        return list;
    }

    // Two vouchers of three and two entries.
    static std::vector<TListaTosite> ThreeAndTwo()
    {
        // 7777 is in the chart, but its group 77 is not in the group file, and 9999 is not in the
        // chart at all; expense amounts are stored as negative values.
        return {{{"20250105", "3000", "100,00", "Myynti A"},
                 {"20250105", "4000", "-40,00", "Ostot A"},
                 {"20250106", "7777", "5,00", "Orpo"}},
                {{"20250210", "3010", "500,00", "VUOKRA helmikuu"},
                 {"20250210", "9999", "12,50", "Vuokra ilman tiliä"}}};
    }
};
