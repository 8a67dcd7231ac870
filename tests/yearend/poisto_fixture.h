#pragma once
// Books for the fixed asset tests: the chart tests' books with the disposal group 20 and a
// fixed asset addition account of kind 4, so saved vouchers write register rows.
#include "yearend/kaavio_fixture.h"

#include "core/tilikausi.h"

struct TPoistoFixture : TKaavioFixture {
    explicit TPoistoFixture(bool depreciationAccount = true)
    {
        QStringList groups;
        const char* rows[][3] = {{"1", "Liikevaihto", "0"}, {"13", "Poistot", "5"},
                                 {"18", "Lisäykset", "4"},  {"20", "Hävitetty", "8"},
                                 {"21", "Myydyt", "8"},     {"5", "Kulut", "1"}};
        for (const auto& row : rows)
            groups << QStringLiteral("[%1]").arg(QLatin1String(row[0]))
                   << QStringLiteral("nimi=") + QString::fromUtf8(row[1])
                   << QStringLiteral("laji=%1").arg(QLatin1String(row[2])) << "lajittelu=100"
                   << "tulos="
                   << "";
        Write(QStringLiteral("tiliryhma.pm3"), groups);
        // Not in number order: the posting account is the lowest of group 13, not the first.
        QStringList chart;
        const char* accounts[][2] = {{"3000", "1"},  {"6900", "13"}, {"6800", "13"},
                                     {"1100", "18"}, {"1150", "20"}, {"1200", "21"},
                                     {"4000", "5"},  {"7777", "77"}};
        for (const auto& row : accounts) {
            if (!depreciationAccount && QLatin1String(row[1]) == QLatin1String("13"))
                continue;
            chart << QStringLiteral("[%1]").arg(QLatin1String(row[0]))
                  << QStringLiteral("ryhma=%1").arg(QLatin1String(row[1]))
                  << QStringLiteral("nimi=Tili %1").arg(QLatin1String(row[0])) << "selite="
                  << "prosentti=0"
                  << "";
        }
        Write(QStringLiteral("Tilikartta.pm3"), chart);
    }

    // The year with the percentage and the lock.
    void WriteYearWith(const char* percentage, const char* locked = "0") const
    {
        Write(YearPath() + QStringLiteral("tilikausi.pm3"),
              {"[TILIKAUSI]", "alkupvm=20250101", "loppupvm=20251231",
               QStringLiteral("lukitus=") + locked, "kayttoomaisuus=0,00", "vaihtoomaisuus=0,00",
               "varaukset=0,00", QStringLiteral("poistoprosentti=") + percentage, "alv=0,00"});
    }

    // The worked example: S 10000, A 2000, D 500, M 1500, K as given.
    void WriteExample(const char* booked = nullptr) const
    {
        WritePreviousYear("10000,00", "0,00");
        std::vector<Entry> entries = {{"20250301", "1100", "2000,00"},
                                      {"20250401", "1150", "500,00"},
                                      {"20250501", "1200", "1500,00"},
                                      {"20250601", "3000", "9999,00"},
                                      {"20250602", "7777", "8888,00"}};
        if (booked)
            entries.push_back({"20251231", "6900", booked});
        WriteEntries(entries);
    }

    QString Field(int year, const char* name) const
    {
        TTilikausi record(Root, year, Practitioner);
        record.LoadFiscalYear();
        return record.GetValue(QLatin1String(name));
    }
};
