/*
 * Writes, through TTositeFixture's Write, a group file and an account chart for the chart tests,
 * and lets each test add its own entries and a previous year on top. Each group row becomes a
 * section with key, name, laji and lajittelu lines, and each account row names its group.
 * WriteEntries numbers the given entries from 1 and writes a voucher file and a row file under
 * YearPath(), with keys tying each voucher to its row. WritePreviousYear writes the year before
 * Year under Practitioner with two asset values.
 */
#pragma once
// Books for the chart tests: groups of every kind the curves and bars tell apart, and one
// voucher per entry written before the books are opened.
#include "bookkeeping/tosite_fixture.h"

#include <QStringList>

#include <vector>

struct TKaavioFixture : TTositeFixture {
    struct Entry {
        const char* Date; // yyyymmdd
        const char* Account;
        // Written as it stands, with a decimal comma such as 10,00; an empty string is allowed and
        // the data tests expect it to read as 0.
        const char* Amount;
    };

    TKaavioFixture()
    {
        QStringList groups;
        // Columns are group key, name, laji and lajittelu; the data tests read the laji back as
        // each entry's Kind, so group 6 gives Kind 2.
        const char* rows[][4] = {
            {"1", "Liikevaihto", "0", "010"},        {"5", "Kulut", "1", "020"},
            {"6", "Ainekset", "2", "030"},           {"13", "Poistot", "5", "040"},
            {"18", "Lisäykset", "4", "050"},         {"21", "Myydyt", "8", "060"},
            {"22", "Myynnin ALV", "22", "900"},      {"30", "Varausten lisäys", "7", "070"},
            {"31", "Varausten vähennys", "6", "080"}};
        for (const auto& row : rows)
            groups << QStringLiteral("[%1]").arg(QLatin1String(row[0]))
                   << QStringLiteral("nimi=") + QString::fromUtf8(row[1])
                   << QStringLiteral("laji=%1").arg(QLatin1String(row[2]))
                   << QStringLiteral("lajittelu=%1").arg(QLatin1String(row[3])) << "tulos=K"
                   << "";
        Write(QStringLiteral("tiliryhma.pm3"), groups);
        QStringList accounts;
        // Account key and group key; 9999 refers to group 77, absent from the groups above, which
        // the data tests expect back as Kind and Group -1.
        const char* chart[][2] = {{"3000", "1"},  {"4000", "5"},  {"4100", "6"},  {"6800", "13"},
                                  {"1100", "18"}, {"1200", "21"}, {"2930", "22"}, {"8000", "30"},
                                  {"8100", "31"}, {"9999", "77"}};
        for (const auto& row : chart)
            accounts << QStringLiteral("[%1]").arg(QLatin1String(row[0]))
                     << QStringLiteral("ryhma=%1").arg(QLatin1String(row[1]))
                     << QStringLiteral("nimi=Tili %1").arg(QLatin1String(row[0])) << "selite="
                     << "prosentti=0"
                     << "";
        Write(QStringLiteral("Tilikartta.pm3"), accounts);
    }

    void WriteEntries(const std::vector<Entry>& entries) const
    {
        QStringList vouchers;
        QStringList rows;
        int number = 0;
        for (const Entry& entry : entries) {
            // Keys run 00001, 00002 and on in the order given; the padding to five digits keeps
            // text order equal to number order up to 99999.
            const QString key = QStringLiteral("%1").arg(++number, 5, 10, QLatin1Char('0'));
            // The voucher's tapahtumat line and the row section below are built from the same
            // template and key, so each voucher points at its own row.
            vouchers << QStringLiteral("[%1]").arg(key)
                     << QStringLiteral("tapahtumat=%101;").arg(key) << "";
            rows << QStringLiteral("[%101]").arg(key)
                 << QStringLiteral("tili=%1").arg(QLatin1String(entry.Account))
                 << QStringLiteral("pvm=%1").arg(QLatin1String(entry.Date))
                 << QStringLiteral("arvo=%1").arg(QLatin1String(entry.Amount)) << "selite=Koe"
                 << "";
        }
        Write(YearPath() + QStringLiteral("tosite.pm3"), vouchers);
        Write(YearPath() + QStringLiteral("tapahtuma.pm3"), rows);
    }

    void WritePreviousYear(const char* fixedAssets, const char* inventory) const
    {
        // The two values are added up by the data tests as the opening assets, an empty one
        // counting as 0.
        Write(Practitioner + QStringLiteral("/%1/tilikausi.pm3").arg(Year - 1),
              {"[TILIKAUSI]", "alkupvm=20240101", "loppupvm=20241231",
               QStringLiteral("kayttoomaisuus=") + fixedAssets,
               QStringLiteral("vaihtoomaisuus=") + inventory});
    }
};
