#pragma once
// A small eighteen-month year for the account view: fiscal year 2025 of "Toiminimi
// Ääkkönen", 1.1.2025 - 30.6.2026. Account 3000 has entries in January and March, four of
// them on one day in January written to the file out of order and one amount stored with a
// single decimal; 4000 has one entry in January 2025 and one in January 2026; 6000 none.
#include "pkirjakirjat.h"

namespace tilinakyma
{

inline const QString Practitioner = pkirja::Practitioner;
constexpr int Year = 2025;

// root: the data folder, ending with "/". Returns false when a file could not be written.
inline bool WriteBooks(const QString& root)
{
    using pkirja::Entry;
    const QString year = Practitioner + QStringLiteral("/2025/");
    QStringList entries;
    entries += Entry("0000202", "3000", "20250115", "0,5", QStringLiteral("Myynti C"));
    entries += Entry("0000301", "3000", "20250310", "800,00", QStringLiteral("Myynti maaliskuu"));
    entries += Entry("0000101", "3000", "20250115", "1200,00", QStringLiteral("Myynti A"));
    entries += Entry("0000102", "4000", "20250120", "300,00", QStringLiteral("Ostot 2025"));
    entries += Entry("0000201", "3000", "20250115", "34,50", QStringLiteral("Myynti B"));
    entries += Entry("0000401", "3000", "20250105", "10,00", QStringLiteral("Myynti alku"));
    entries += Entry("0000501", "4000", "20260112", "99,90", QStringLiteral("Ostot 2026"));
    QStringList vouchers;
    vouchers += pkirja::Voucher("00001", {"0000101", "0000102"});
    vouchers += pkirja::Voucher("00002", {"0000201", "0000202"});
    vouchers += pkirja::Voucher("00003", {"0000301"});
    vouchers += pkirja::Voucher("00004", {"0000401"});
    vouchers += pkirja::Voucher("00005", {"0000501"});
    return WriteTestFile(root, QStringLiteral("tiliryhma.pm3"),
                         TestFileLines({"[1]", "nimi=Liikevaihto", "laji=0", "lajittelu=A10", "[5]",
                                        "nimi=Kulut", "laji=1", "lajittelu=B10"})) &&
           WriteTestFile(root, QStringLiteral("Tilikartta.pm3"),
                         TestFileLines({"[4000]", "ryhma=5", "nimi=Ostot", "[3000]", "ryhma=1",
                                        "nimi=Myynti", "[6000]", "ryhma=5", "nimi=Pankkikulut"})) &&
           WriteTestFile(root, year + QStringLiteral("tilikausi.pm3"),
                         TestFileLines({"[TILIKAUSI]", "alkupvm=20250101", "loppupvm=20260630",
                                        "lukitus=0"})) &&
           WriteTestFile(root, year + QStringLiteral("tapahtuma.pm3"), TestFileLines(entries)) &&
           WriteTestFile(root, year + QStringLiteral("tosite.pm3"), TestFileLines(vouchers));
}

// The view of account 3000 as its grid holds it below the header.
inline QList<QStringList> Account3000()
{
    return {
        {QStringLiteral("#Tammikuu"), "", "", "", "", "K"},
        {"5.1.2025", "4", "10,00", "", "Myynti alku", ""},
        {"15.1.2025", "1", "1200,00", "", "Myynti A", ""},
        {"15.1.2025", "2", "34,50", "", "Myynti B", ""},
        {"15.1.2025", "2", "0,5", "", "Myynti C", ""},
        {QStringLiteral("$yhteensä"), "", "#1245,00", "", "", "Y"},
        {"", "", "", "", "", ""},
        {QStringLiteral("#Maaliskuu"), "", "", "", "", "K"},
        {"10.3.2025", "3", "800,00", "", "Myynti maaliskuu", ""},
        {QStringLiteral("$yhteensä"), "", "#800,00", "", "", "Y"},
        {"", "", "", "", "", ""},
        {QStringLiteral("#YHTEENSÄ"), "", "#2045,00", "", "", "T"},
    };
}

} // namespace tilinakyma
