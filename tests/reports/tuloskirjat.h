/*
 * Writes the books that the income-statement tests read. WriteChart puts the group file and the
 * chart at the root, and WriteYear puts one company's year under "company/year/". Tests call
 * WriteChart first and then WriteYear for each company and year. TVuosi carries the record's
 * fields, with defaults for a full, unlocked 2025, and TVienti carries one entry. Both functions
 * return false at the first failing WriteTestFile; files written before it stay.
 */
#pragma once
// Small books for the income statement: a group file with one group of every line kind, a
// chart with one account per entry group, and fiscal years written with their balances and
// entries (one voucher per entry).
#include "testfiles.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace tulos
{

struct TVienti {
    const char* account;
    QString amount; // as stored, "900,00"
};

// The defaults give a 2025 year with no stock and no reserves. The start date is also the date of
// every entry.
struct TVuosi {
    QString start = QStringLiteral("20250101"), end = QStringLiteral("20251231");
    // "0" is an open year; the reserves test writes "1" to lock it.
    QString locked = QStringLiteral("0");
    QString inventory = QStringLiteral("0,00"), reserves = QStringLiteral("0,00");
    std::vector<TVienti> entries;
};

// Revenues 3000, purchases 4000, expenses 5000, reserves up 8900 and down 3500, fixed asset
// additions 1100 (a "K" group of kind 4), VAT on sales 2930 (no statement line).
inline bool WriteChart(const QString& root, const QStringList& extraGroups = {})
{
    // Each group is a section with name, kind (laji), sort key (lajittelu) and statement flag
    // (tulos). The sort keys are all different, because two groups on one key make the statement
    // refuse to print. Group 7's empty tulos keeps it off the statement.
    QStringList groups{"[1]",
                       "nimi=Liikevaihto",
                       "laji=0",
                       "lajittelu=10",
                       "tulos=K",
                       "[2]",
                       "nimi=Ostot",
                       "laji=2",
                       "lajittelu=30",
                       "tulos=K",
                       "[3]",
                       "nimi=Kulut",
                       "laji=1",
                       "lajittelu=50",
                       "tulos=K",
                       "[4]",
                       "nimi=Varausten lisäys",
                       "laji=7",
                       "lajittelu=55",
                       "tulos=K",
                       "[5]",
                       "nimi=Varausten vähennys",
                       "laji=6",
                       "lajittelu=15",
                       "tulos=K",
                       "[6]",
                       "nimi=Koneet",
                       "laji=4",
                       "lajittelu=57",
                       "tulos=K",
                       "[7]",
                       "nimi=ALV myynneistä",
                       "laji=22",
                       "lajittelu=70",
                       "tulos=",
                       "[90]",
                       "nimi=TUOTOT",
                       "laji=100",
                       "lajittelu=05",
                       "tulos=K",
                       "[91]",
                       "nimi=Tuotot yhteensä",
                       "laji=10",
                       "lajittelu=20",
                       "tulos=K",
                       "[92]",
                       "nimi=Varasto alussa",
                       "laji=91",
                       "lajittelu=25",
                       "tulos=K",
                       "[93]",
                       "nimi=Varasto lopussa",
                       "laji=92",
                       "lajittelu=35",
                       "tulos=K",
                       "[94]",
                       "nimi=Kulut yhteensä",
                       "laji=11",
                       "lajittelu=60",
                       "tulos=K",
                       "[99]",
                       "nimi=Tilikauden tulos",
                       "laji=999",
                       "lajittelu=90",
                       "tulos=K"};
    // Extra groups come after the standard ones, so a test can add one that clashes with them,
    // such as group 8 on sort key 10.
    groups += extraGroups;
    // The chart ties each account to its group through ryhma; an account missing from it makes its
    // voucher invalid in the tests.
    return WriteTestFile(root, QStringLiteral("tiliryhma.pm3"), TestFileLines(groups)) &&
           WriteTestFile(root, QStringLiteral("Tilikartta.pm3"),
                         TestFileLines({"[1100]", "ryhma=6", "nimi=Koneet",
                                        "[2930]", "ryhma=7", "nimi=ALV",
                                        "[3000]", "ryhma=1", "nimi=Myynti",
                                        "[3500]", "ryhma=5", "nimi=Varausten vähennys",
                                        "[4000]", "ryhma=2", "nimi=Ostot",
                                        "[5000]", "ryhma=3", "nimi=Kulut",
                                        "[8900]", "ryhma=4", "nimi=Varausten lisäys"}));
}

inline bool WriteYear(const QString& root, const QString& company, int year, const TVuosi& y)
{
    // The folder is relative to root, as in "Aputoiminimi A/2025/".
    const QString folder = company + QLatin1Char('/') + QString::number(year) + QLatin1Char('/');
    QStringList entries, vouchers;
    int number = 0;
    for (const TVienti& e : y.entries) {
        // Vouchers are numbered from 00001 in entry order, so the n-th entry is voucher n; the
        // tests rely on this for the invalid voucher 2.
        const QString voucher = QStringLiteral("%1").arg(++number, 5, 10, QLatin1Char('0'));
        // Each voucher holds one event, keyed by the voucher number plus "01" and dated on the
        // year's start.
        entries << QLatin1Char('[') + voucher + QStringLiteral("01]")
                << QStringLiteral("tili=") + QLatin1String(e.account)
                << QStringLiteral("pvm=%1").arg(y.start) << QStringLiteral("arvo=") + e.amount
                << QStringLiteral("selite=Vienti %1").arg(number);
        vouchers << QStringLiteral("[%1]").arg(voucher)
                 << QStringLiteral("tapahtumat=") + voucher + QStringLiteral("01;");
    }
    // The fixed asset value, depreciation percentage and VAT fields are always the same; only
    // dates, lock, stock and reserves vary.
    const QStringList record{"[TILIKAUSI]",
                             QStringLiteral("alkupvm=") + y.start,
                             QStringLiteral("loppupvm=") + y.end,
                             QStringLiteral("lukitus=") + y.locked,
                             "kayttoomaisuus=0,00",
                             QStringLiteral("vaihtoomaisuus=") + y.inventory,
                             QStringLiteral("varaukset=") + y.reserves,
                             "poistoprosentti=25",
                             "alv=0,00"};
    // A year without entries gets no event or voucher file at all, only its record.
    return WriteTestFile(root, folder + QStringLiteral("tilikausi.pm3"), TestFileLines(record)) &&
           (entries.isEmpty() ||
            (WriteTestFile(root, folder + QStringLiteral("tapahtuma.pm3"),
                           TestFileLines(entries)) &&
             WriteTestFile(root, folder + QStringLiteral("tosite.pm3"), TestFileLines(vouchers))));
}

} // namespace tulos
