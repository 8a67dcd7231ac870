/*
 * Builds one report's form from a TRaporttipyynto and hands it to the caller as an owned
 * TRaportti. Each builder first checks the options its report can use and throws TArgumentError
 * with a Finnish message when it cannot use them. It then gathers what the form needs from the
 * books and has the form prepare or build its bands. The journal, ledger, ledger by month and
 * voucher list share JournalRun, which turns "--kuukaudet" or the record's months into
 * TRaporttiajo choices. A nonzero count of invalid entries becomes EVirheellinenTosite, or
 * TRunFault for the combined statement.
 */
#include "raporttilaatijat.h"

#include "alvlaskenta.h"
#include "formalv.h"
#include "formkayttoomaisuus.h"
#include "formmatriisi.h"
#include "formpkirja.h"
#include "formpoistolaskelma.h"
#include "formtilikartta.h"
#include "formtilinakyma.h"
#include "formtiliryhma.h"
#include "formtulos.h"
#include "formvaihtoomaisuus.h"
#include "keruuapu.h"
#include "poistolaskelma.h"
#include "raporttiajo.h"
#include "tilinakyma.h"

#include "core/pm3error.h"

namespace
{

// Journal, ledger and voucher list share one run; months come from --kuukaudet.
std::unique_ptr<TRaportti> JournalRun(const TRaporttipyynto& request, int code, bool byMonths)
{
    TRaporttiajo::TValinnat choices;
    choices.Code = code;
    choices.Progress = request.progress;
    choices.MonthDone = request.monthDone;
    const QString monthsText = request.Option("--kuukaudet");
    // WholePeriod holds only when no month list was given and the run is not by months. Ledger
    // without "--kuukaudet" covers the whole period, while LedgerByMonth without it takes every
    // month of the record.
    choices.WholePeriod = !byMonths && monthsText.isEmpty();
    if (!monthsText.isEmpty()) {
        // Empty parts such as those from "202403,,202404" are skipped and each part is trimmed. A
        // single part that is not six characters or that MonthIndex rejects stops the run before
        // any form is made.
        for (const QString& part : monthsText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString month = part.trimmed();
            // Both this branch and the byMonths branch dereference request.record, so either needs
            // a non-null record.
            if (month.size() != 6 || request.record->MonthIndex(month.toInt()) < 0)
                throw TArgumentError{
                    QStringLiteral("Kuukausi %1 ei kuulu tilikauteen.").arg(month)};
            choices.Months.append(month.toInt());
        }
    } else if (byMonths) {
        // The months come in the record's own order; each one must convert with toInt.
        for (const QString& month : request.record->Months)
            choices.Months.append(month.toInt());
    }
    // The unique_ptr owns the form, and the reference configures it before ownership passes to the
    // caller.
    auto made = std::make_unique<TfrmPkirja>();
    TfrmPkirja& form = *made;
    // A run by several months reads the year again for each month: the parsed files stay.
    if (choices.Months.size() <= 1)
        form.EntriesRead = request.rowsCollected;
    // The pages and the CSV take the rows as they print; nothing looks at them whole.
    form.RowsWhilePrinting = true;
    const int invalid =
        TRaporttiajo::Build(form, *request.books, request.year, request.practitioner, choices);
    // The call comes after Build but before the check on invalid entries, so the caller can
    // release the parsed books even when the run then throws.
    if (request.rowsCollected)
        request.rowsCollected();
    if (invalid != 0)
        throw EVirheellinenTosite(invalid);
    return made;
}

// Used by reports that take no months: a non-empty "--kuukaudet" stops them, and the report's code
// is named in the message.
void RefuseMonths(const TRaporttipyynto& request, const QString& code)
{
    if (!request.Option("--kuukaudet").isEmpty())
        throw TArgumentError{QStringLiteral("Raportille %1 ei anneta kuukausia.").arg(code)};
}

} // namespace

// Journal, Ledger and VoucherList cover the whole period unless "--kuukaudet" names months.
// LedgerByMonth differs only in asking for months even when none are named.
std::unique_ptr<TRaportti> TRaportinLaatijat::Journal(const TRaporttipyynto& r)
{
    return JournalRun(r, TRaporttiajo::Journal, false);
}
std::unique_ptr<TRaportti> TRaportinLaatijat::Ledger(const TRaporttipyynto& r)
{
    return JournalRun(r, TRaporttiajo::Ledger, false);
}
std::unique_ptr<TRaportti> TRaportinLaatijat::LedgerByMonth(const TRaporttipyynto& r)
{
    return JournalRun(r, TRaporttiajo::Ledger, true);
}
std::unique_ptr<TRaportti> TRaportinLaatijat::VoucherList(const TRaporttipyynto& r)
{
    return JournalRun(r, TRaporttiajo::VoucherList, false);
}

// The chart is shared by all years: the practitioner only titles its pages.
std::unique_ptr<TRaportti> TRaportinLaatijat::Chart(const TRaporttipyynto& request)
{
    auto made = std::make_unique<TfrmTilikartta>();
    TfrmTilikartta& form = *made;
    form.PrepareChartPrint(*request.books, request.practitioner);
    return made;
}

std::unique_ptr<TRaportti> TRaportinLaatijat::GroupReport(const TRaporttipyynto& request)
{
    // A missing option gives empty text, which fails toInt. The message then shows an empty group.
    const QString groupText = request.Option("--ryhma");
    bool groupOk = false;
    const int group = groupText.toInt(&groupOk);
    // Negative numbers are refused as well, so "--ryhma -1" gets the same message as text that is
    // not a number.
    if (!groupOk || group < 0)
        throw TArgumentError{QStringLiteral("Tiliryhmä ei ole numero: %1").arg(groupText)};
    auto made = std::make_unique<TfrmTiliryhma>(request.progress);
    TfrmTiliryhma& form = *made;
    // The form is prepared with the books, practitioner and year before BuildGroupReport lays out
    // the chosen group.
    form.PrepareGroupReport(*request.books, request.practitioner, request.year);
    form.BuildGroupReport(group);
    return made;
}

std::unique_ptr<TRaportti> TRaportinLaatijat::Matrix(const TRaporttipyynto& request)
{
    // The matrix refuses months with its own message rather than through RefuseMonths.
    if (!request.Option("--kuukaudet").isEmpty())
        throw TArgumentError{QStringLiteral("Tilimatriisi tulostuu aina koko tilikaudelta.")};
    auto made = std::make_unique<TfrmMatriisi>(request.progress);
    TfrmMatriisi& form = *made;
    form.PrepareMatrix(*request.books, request.practitioner, request.year);
    form.BuildMatrix();
    return made;
}

// The monthly VAT statement of one month; never stores the year-end balance.
std::unique_ptr<TRaportti> TRaportinLaatijat::VatStatement(const TRaporttipyynto& request)
{
    const QString monthText = request.Option("--kuukausi");
    if (monthText.isEmpty())
        throw TArgumentError{QStringLiteral("Anna ALV-ilmoituksen kuukausi: --kuukausi vvvvkk.")};
    // Text of any length other than six gives -1 without a lookup. For example, "20243" fails here
    // in the same way as a six-digit month outside the year. k is the month's index in the record,
    // not the month number.
    const int k = monthText.size() == 6 ? request.record->MonthIndex(monthText.toInt()) : -1;
    if (k < 0)
        throw TArgumentError{QStringLiteral("Kuukausi %1 ei kuulu tilikauteen.").arg(monthText)};
    // The practitioner is trimmed before the VAT figures are collected from the books.
    TAlvlaskenta vat(request.practitioner.trimmed(), request.year);
    vat.CollectVatFigures(*request.books);
    auto made = std::make_unique<TfrmAlv>();
    TfrmAlv& form = *made;
    form.PrepareVatPrint(vat, k);
    return made;
}

// The statement of the practitioners together, as the combined statement prints it; the
// reserves are computed but not stored.
std::unique_ptr<TRaportti> TRaportinLaatijat::Statement(const TRaporttipyynto& request)
{
    auto made = std::make_unique<TfrmTulos>();
    TfrmTulos& form = *made;
    // This report uses request.practitioners, the list of companies; request.practitioner is not
    // read.
    form.PrepareStatement(*request.books, TTuloslaskelma::CombinedHeading(request.practitioners),
                          request.year);
    const int invalid = form.BuildStatement(request.practitioners);
    // The text of the fault is the lines from OtherCompanyErrorLines without their first two,
    // joined by line breaks.
    if (invalid != 0)
        throw TRunFault{TTuloslaskelma::OtherCompanyErrorLines(form.FailingCompany(), invalid)
                            .mid(2)
                            .join(QLatin1Char('\n'))};
    return made;
}

std::unique_ptr<TRaportti> TRaportinLaatijat::AssetRegister(const TRaporttipyynto& request)
{
    RefuseMonths(request, QStringLiteral("kayttoomaisuus"));
    auto made = std::make_unique<TfrmKayttoomaisuus>();
    TfrmKayttoomaisuus& form = *made;
    form.PrepareAssetPrint(*request.books, request.practitioner, request.year);
    // The asset rows are read by practitioner alone; the year only reaches the form's preparation.
    form.AddAssetGrid(request.books->AssetRows(request.practitioner));
    return made;
}

// Computed with the year's stored percentage; never posts or stores anything.
std::unique_ptr<TRaportti> TRaportinLaatijat::DepreciationStatement(const TRaporttipyynto& request)
{
    RefuseMonths(request, QStringLiteral("poistolaskelma"));
    const TTilikaudenTiedot& record = *request.record;
    // The percentage stays the year's stored text. When Compute finds nothing to compute with it,
    // the error message quotes that text.
    const QString percentage = record.Percentage;
    const auto statement = TPoistolaskelma::Compute(
        TPoistolaskelma::Gather(*request.books, request.practitioner, request.year), percentage,
        record.Locked());
    if (!statement)
        throw EPelmaroError(
            QStringLiteral("Tilikauden poistoprosentti ei ole kokonaisluku: %1").arg(percentage));
    auto made = std::make_unique<TfrmPoistolaskelma>();
    TfrmPoistolaskelma& form = *made;
    form.PrepareStatementPrint(*request.books, request.practitioner, request.year, *statement,
                               *TPoistolaskelma::Percentage(percentage));
    return made;
}

// The stored inventory count with its total, as saved.
std::unique_ptr<TRaportti> TRaportinLaatijat::InventoryCount(const TRaporttipyynto& request)
{
    auto made = std::make_unique<TfrmVaihtoomaisuus>();
    TfrmVaihtoomaisuus& form = *made;
    form.PrepareInventoryPrint(*request.books, request.practitioner, request.year);
    form.AddInventoryRows(request.books->InventoryRows(request.practitioner, request.year));
    return made;
}

// The account view's print of one account of the chart, as its page prints it.
std::unique_ptr<TRaportti> TRaportinLaatijat::AccountEntries(const TRaporttipyynto& request)
{
    if (!request.Option("--kuukaudet").isEmpty())
        throw TArgumentError{QStringLiteral("Tilin viennit tulostuvat aina koko tilikaudelta.")};
    const QString accountText = request.Option("--tili");
    if (accountText.isEmpty())
        throw TArgumentError{QStringLiteral("Tilin numero puuttuu (--tili).")};
    bool ok = false;
    // The option is already trimmed. The account is looked up by the number's decimal form, so
    // "--tili 0123" looks up account "123".
    const int account = accountText.toInt(&ok);
    const std::shared_ptr<const TTilikarttaArvot> chart = request.books->Chart();
    // Text that is not a number gives no account, and so gets the same message as a number missing
    // from the chart.
    const TTiliArvo* chartAccount = ok ? chart->Account(QString::number(account)) : nullptr;
    if (!chartAccount)
        throw TArgumentError{QStringLiteral("Tiliä %1 ei ole tilikartassa.").arg(accountText)};
    // The entries cover the whole year across all months, ordered by account and date, and
    // TTilinakyma::AccountRows then keeps those of the one account.
    const TTapahtumat entries(*request.books, request.practitioner, request.year, 0,
                              TTapahtumat::AllMonths, ByAccountAndDate, 4);
    const QList<QStringList> rows = TTilinakyma::AccountRows(entries, account);
    auto made = std::make_unique<TfrmTilinakyma>();
    TfrmTilinakyma& form = *made;
    form.PrepareAccountPrint(*request.books, request.practitioner, chartAccount->Name,
                             QString::number(account), request.year);
    // Without entries the form is returned with no grid added.
    if (TTilinakyma::HasEntries(rows))
        form.AddAccountViewGrid(rows);
    return made;
}
