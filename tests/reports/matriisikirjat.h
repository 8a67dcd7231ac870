#pragma once
// A small fixture year for the account matrix: fiscal year 2025 of "Toiminimi Ääkkönen",
// twelve months or eighteen (to June 2026). Account 3000 has entries in the first and third
// months, 4000 a zero amount in February, 7000 a missing group, and the last account, 9999,
// is missing from the chart and has one entry in the first month only.
#include "pkirjakirjat.h"

namespace matriisi
{

inline const QString Practitioner = pkirja::Practitioner;
constexpr int Year = 2025;

// root: the data folder, ending with "/". Returns false when a file could not be written.
inline bool WriteBooks(const QString& root, bool eighteenMonths = false)
{
    using pkirja::Entry;
    const QString year = Practitioner + QStringLiteral("/2025/");
    QStringList entries;
    entries += Entry("0000101", "3000", "20250115", "1200,00", QStringLiteral("Myynti"));
    entries += Entry("0000102", "4000", "20250205", "0,00", QStringLiteral("Nolla"));
    entries += Entry("0000103", "3000", "20250120", "300,50", QStringLiteral("Myynti"));
    entries += Entry("0000201", "3000", "20250310", "800,00", QStringLiteral("Myynti"));
    entries += Entry("0000202", "6000", "20250415", "45,50", QStringLiteral("Paperi"));
    entries += Entry("0000301", "4000", "20250601", "250,00", QStringLiteral("Vuokra"));
    entries += Entry("0000302", "7000", "20250910", "12,00", QStringLiteral("Pankki"));
    entries += Entry("0000401", "9999", "20250102", "5,00", QStringLiteral("Poistettu tili"));
    QStringList vouchers;
    vouchers += pkirja::Voucher("00001", {"0000101", "0000102", "0000103"});
    vouchers += pkirja::Voucher("00002", {"0000201", "0000202"});
    vouchers += pkirja::Voucher("00003", {"0000301", "0000302"});
    vouchers += pkirja::Voucher("00004", {"0000401"});
    if (eighteenMonths) {
        vouchers += pkirja::Voucher("00005", {"0000501", "0000502", "0000503"});
        entries += Entry("0000501", "6000", "20260105", "100,00", QStringLiteral("Kuukausi 13"));
        entries += Entry("0000502", "6000", "20260310", "33,33", QStringLiteral("Kuukausi 15"));
        entries += Entry("0000503", "3000", "20260630", "10,00", QStringLiteral("Kuukausi 18"));
    }
    return WriteTestFile(root, QStringLiteral("tiliryhma.pm3"),
                         TestFileLines({"[1]", "nimi=Liikevaihto", "laji=0", "lajittelu=A10", "[5]",
                                        "nimi=Kulut", "laji=1", "lajittelu=B10"})) &&
           WriteTestFile(
               root, QStringLiteral("Tilikartta.pm3"),
               TestFileLines({"[3000]", "ryhma=1", "nimi=Myynti", "[4000]", "ryhma=5",
                              "nimi=Ostot ja vuokrat", "[6000]", "ryhma=5",
                              QStringLiteral("nimi=Toimistotarvikkeet, ATK-pienhankinnat ja "
                                             "ohjelmistolisenssit yhteensä"),
                              "[7000]", "ryhma=8", "nimi=Pankkikulut"})) &&
           WriteTestFile(root, year + QStringLiteral("tilikausi.pm3"),
                         TestFileLines({"[TILIKAUSI]", "alkupvm=20250101",
                                        eighteenMonths ? "loppupvm=20260630" : "loppupvm=20251231",
                                        "lukitus=0"})) &&
           WriteTestFile(root, year + QStringLiteral("tapahtuma.pm3"), TestFileLines(entries)) &&
           WriteTestFile(root, year + QStringLiteral("tosite.pm3"), TestFileLines(vouchers));
}

} // namespace matriisi
