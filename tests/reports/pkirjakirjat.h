/*
 * Writes a small set of sectioned key=value files into a data folder so that report tests can read
 * a whole fiscal year from disk. Entry and Voucher each build the lines of one section: an entry
 * with its account, date, amount and description, or a voucher that lists the keys of its entries.
 * WriteBooks collects every entry and voucher, then writes the group file, the chart of accounts
 * and the year's three files, all through WriteTestFile and TestFileLines. The writes are chained
 * with &&, so the first file that fails stops the rest and the call returns false.
 */
#pragma once
// A small fixture year for the journal, ledger and voucher list: fiscal year 2025 of
// "Toiminimi Ääkkönen" with entries in March and May, a three-row voucher, an account name
// too long for its column, and on request a voucher on an account missing from the chart.
#include "testfiles.h"

#include <QString>
#include <QStringList>

namespace pkirja
{

// Also names the folder that holds the year's files, so the same text appears both as a report
// heading and as a path.
inline const QString Practitioner = QStringLiteral("Toiminimi Ääkkönen");
constexpr int Year = 2025;
// The number of the voucher that WriteBooks adds only when missingAccount is true; it matches the
// "00005" section written there.
constexpr int MissingAccountVoucher = 5;

// Returns five lines: a section header with the key in brackets, then four key=value lines. The
// amount is passed as text and written as given, comma decimal included.
inline QStringList Entry(const char* key, const char* account, const char* date, const char* amount,
                         const QString& description)
{
    return {QStringLiteral("[%1]").arg(QLatin1String(key)),
            QStringLiteral("tili=") + QLatin1String(account),
            QStringLiteral("pvm=") + QLatin1String(date),
            QStringLiteral("arvo=") + QLatin1String(amount),
            QStringLiteral("selite=") + description};
}

// Example: Voucher("00002", {"0000201"}) gives "[00002]" and "tapahtumat=0000201;". A separator
// also follows the last key.
inline QStringList Voucher(const char* number, const QStringList& keys)
{
    return {QStringLiteral("[%1]").arg(QLatin1String(number)),
            QStringLiteral("tapahtumat=") + keys.join(QLatin1Char(';')) + QLatin1Char(';')};
}

// root: the data folder, ending with "/". Returns false when a file could not be written.
inline bool WriteBooks(const QString& root, bool missingAccount = false)
{
    const QString year = Practitioner + QStringLiteral("/2025/");
    QStringList entries;
    // The first three entries share voucher 00001 below; this gives the three-row voucher.
    entries += Entry("0000101", "3000", "20250303", "1200,00", QStringLiteral("Myynti maaliskuu"));
    entries += Entry("0000102", "4000", "20250303", "300,00", QStringLiteral("Ostot"));
    entries += Entry("0000103", "6000", "20250303", "45,50",
                     QStringLiteral("Näppäimistö ja hiiri työpisteeseen, kuitti 17"));
    entries += Entry("0000201", "4000", "20250315", "500,00", QStringLiteral("Vuokra"));
    entries += Entry("0000301", "3000", "20250502", "800,00", QStringLiteral("Myynti toukokuu"));
    entries += Entry("0000401", "6000", "20250520", "12,90", QStringLiteral("Tulostinpaperi"));
    QStringList vouchers;
    vouchers += Voucher("00001", {"0000101", "0000102", "0000103"});
    vouchers += Voucher("00002", {"0000201"});
    vouchers += Voucher("00003", {"0000301"});
    vouchers += Voucher("00004", {"0000401"});
    // Account 9999 is not among the 3000, 4000 and 6000 sections of the chart written below, so
    // its entry refers to an account the chart lacks.
    if (missingAccount) {
        entries += Entry("0000501", "9999", "20250525", "10,00", QStringLiteral("Poistettu tili"));
        vouchers += Voucher("00005", {"0000501"});
    }
    // A write that fails leaves the files written before it on disk.
    return WriteTestFile(root, QStringLiteral("tiliryhma.pm3"),
                         TestFileLines({"[1]", "nimi=Liikevaihto", "laji=0", "lajittelu=A10", "[5]",
                                        "nimi=Kulut", "laji=1", "lajittelu=B10"})) &&
           WriteTestFile(
               root, QStringLiteral("Tilikartta.pm3"),
               TestFileLines({"[3000]", "ryhma=1", "nimi=Myynti", "[4000]", "ryhma=5",
                              "nimi=Ostot ja vuokrat", "[6000]", "ryhma=5",
                              QStringLiteral("nimi=Toimistotarvikkeet, ATK-pienhankinnat ja "
                                             "ohjelmistolisenssit yhteensä")})) &&
           WriteTestFile(root, year + QStringLiteral("tilikausi.pm3"),
                         TestFileLines({"[TILIKAUSI]", "alkupvm=20250101", "loppupvm=20251231",
                                        "lukitus=0"})) &&
           WriteTestFile(root, year + QStringLiteral("tapahtuma.pm3"), TestFileLines(entries)) &&
           WriteTestFile(root, year + QStringLiteral("tosite.pm3"), TestFileLines(vouchers));
}

} // namespace pkirja
