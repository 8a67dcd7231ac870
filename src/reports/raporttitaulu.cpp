#include "raporttitaulu.h"

#include <algorithm>

namespace
{

using V = TRaportinValinnat;
using L = TRaportinLaatijat;

// The reports page's bar; the combined statement also writes its lines to the memo.
const TProgressChannel kReportBar{0, "pbarRaportti", false, false};
const TProgressChannel kStatementMemo{3, "pbarRaportti", false, true};

// Pages other than the reports page, by their numbers in the window.
constexpr int kInventoryPage = 7, kAssetPage = 8, kDepreciationPage = 9, kAccountPage = 11,
              kVatPage = 14;

} // namespace

// The export command's --help lists the codes in this order.
const std::vector<TRaporttirivi>& TRaporttitaulu::Rows()
{
    // clang-format off
    static const std::vector<TRaporttirivi> rows = {
        // item, section, item name, caption, picture, page title, page, choices,
        // export code, needs a year, many practitioners, progress, builder
        {101, Raportit, "lblPaivakirja", "Päiväkirja", nullptr, "PÄIVÄKIRJA",
         ReportPage, V::Months, "paivakirja", true, false, {kReportBar}, L::Journal},
        {102, Raportit, "lblPaakirja", "Pääkirja", nullptr, "PÄÄKIRJA",
         ReportPage, V::Months, "paakirja", true, false, {kReportBar}, L::Ledger},
        // The ledger of every month of the year: the page's ledger with all months checked.
        {0, Raportit, nullptr, nullptr, nullptr, nullptr,
         ReportPage, V::Months, "paakirja-kk", true, false, {kReportBar}, L::LedgerByMonth},
        {103, Raportit, "lblTositeluettelo", "Tositeluettelo", nullptr, "TOSITELUETTELO",
         ReportPage, V::None, "tositeluettelo", true, false, {kReportBar}, L::VoucherList},
        {105, Raportit, "lblPrintTilikartta", "Tilikartta", nullptr, "TILIKARTTA",
         ReportPage, V::None, "tilikartta", false, false, {}, L::Chart},
        {107, Raportit, "lblTiliryhma", "Tiliryhmä", nullptr, "TILIRYHMÄRAPORTTI",
         ReportPage, V::Group, "ryhmaraportti", true, false, {kReportBar}, L::GroupReport},
        {0, Kirjaus, nullptr, nullptr, nullptr, nullptr,
         kAccountPage, V::None, "tilinviennit", true, false,
         {{4, "pBarTilinakyma", false, false}}, L::AccountEntries},
        {104, Raportit, "lblTilimatriisi", "Tilimatriisi", nullptr, "TILIMATRIISI",
         ReportPage, V::None, "matriisi", true, false, {kReportBar}, L::Matrix},
        {106, Tilinpaatos, "cmdTuloslaskelma", "Tuloslaskelma", ":/kuvat/tuloslaskelma.svg",
         "TULOSLASKELMA", ReportPage, V::Practitioners, "tuloslaskelma", true, true,
         {kReportBar, kStatementMemo}, L::Statement},
        {0, Alv, nullptr, nullptr, nullptr, nullptr,
         kVatPage, V::None, "alv", true, false,
         {{8, "pBarALV", false, false}, {9, "pBarALV", true, false}}, L::VatStatement},
        {0, Tilinpaatos, nullptr, nullptr, nullptr, nullptr,
         kInventoryPage, V::None, "inventaario", true, false, {}, L::InventoryCount},
        {0, Tilinpaatos, nullptr, nullptr, nullptr, nullptr,
         kAssetPage, V::None, "kayttoomaisuus", true, false, {}, L::AssetRegister},
        {0, Tilinpaatos, nullptr, nullptr, nullptr, nullptr,
         kDepreciationPage, V::None, "poistolaskelma", true, false,
         {{7, "pBarPoistolaskelma", false, false}}, L::DepreciationStatement},
    };
    // clang-format on
    return rows;
}

const TRaporttirivi* TRaporttitaulu::ByCode(int code)
{
    if (code <= 0)
        return nullptr;
    for (const TRaporttirivi& row : Rows())
        if (row.Code == code)
            return &row;
    return nullptr;
}

const TRaporttirivi* TRaporttitaulu::ByExportCode(const QString& code)
{
    for (const TRaporttirivi& row : Rows())
        if (code == QLatin1String(row.ExportCode))
            return &row;
    return nullptr;
}

std::vector<const TRaporttirivi*> TRaporttitaulu::MenuRows()
{
    std::vector<const TRaporttirivi*> rows;
    for (const TRaporttirivi& row : Rows())
        if (row.ItemName)
            rows.push_back(&row);
    // Within a section the items stand in the order of their numbers.
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
        return a->Section != b->Section ? a->Section < b->Section : a->Code < b->Code;
    });
    return rows;
}
