/*
 * Builds the rows of the journal, the ledger or the voucher list on the report form, either for
 * the whole period or month by month, and gives back 0 or the number of the first invalid voucher.
 * Build wraps BuildRows so that an EVirheellinenTosite thrown while the rows are collected becomes
 * that same voucher number. MonthChoices turns the year's "yyyymm" texts into captions and tags,
 * at most MonthBoxes of them.
 */
#include "raporttiajo.h"

#include "formpkirja.h"
#include "keruuapu.h"
#include "tapahtumat.h"

std::vector<TKuukausivalinta> TRaporttiajo::MonthChoices(const QStringList& months)
{
    std::vector<TKuukausivalinta> choices;
    for (const QString& month : months) {
        if (int(choices.size()) >= MonthBoxes)
            break;
        const QString t = month.trimmed();
        // For example, "202503" gives mid(4, 2) "03" and left(4) "2025", so the caption is "03 /
        // 2025" and the tag is 202503; a text that is not a number gets tag 0.
        choices.push_back({t.mid(4, 2) + QStringLiteral(" / ") + t.left(4), t.toInt()});
    }
    return choices;
}

const QString TRaporttiajo::NoticeText =
    QStringLiteral("Tositteen tiedot on korjattava, jotta tulosteelle saataisiin oikeat tiedot!");

QString TRaporttiajo::InvalidVoucherMessage(int voucher)
{
    return QStringLiteral("Raporttiajo löysi virheen tositteelta: ") + QString::number(voucher);
}

QString TRaporttiajo::NoticeCaption(int voucher)
{
    return QStringLiteral("Virheellinen tosite ") + QString::number(voucher);
}

int TRaporttiajo::Build(TfrmPkirja& form, const TKirjalahde& books, int fiscalYear,
                        const QString& practitioner, const TValinnat& choices)
{
    try {
        return BuildRows(form, books, fiscalYear, practitioner, choices);
    } catch (const EVirheellinenTosite& e) {
        return e.Voucher; // an entry the collection could not read
    }
}

int TRaporttiajo::BuildRows(TfrmPkirja& form, const TKirjalahde& books, int fiscalYear,
                            const QString& practitioner, const TValinnat& choices)
{
    // The voucher list has no month run, so it always counts as whole.
    const bool whole = choices.WholePeriod || choices.Code == VoucherList;
    int invalid = 0;
    switch (choices.Code) {
    case Journal:
        form.PrepareReport(TfrmPkirja::Journal, books, fiscalYear, practitioner);
        // Outside a whole run the journal is only prepared here; its months are built in the loop
        // below.
        if (whole) {
            form.Progress = choices.Progress;
            invalid = form.BuildJournal(0, TTapahtumat::AllMonths);
        }
        break;
    case Ledger:
        form.PrepareReport(TfrmPkirja::Ledger, books, fiscalYear, practitioner);
        if (whole) {
            form.Progress = choices.Progress;
            invalid = form.BuildLedger();
        }
        break;
    case VoucherList:
        form.Progress = choices.Progress;
        form.PrepareReport(TfrmPkirja::VoucherList, books, fiscalYear, practitioner);
        invalid = form.BuildVoucherList();
        break;
    // An unknown code builds nothing and reads as success.
    default:
        return 0;
    }
    if (whole)
        return invalid;
    // A run by months clears the form's progress; MonthDone reports progress after each month
    // instead.
    form.Progress = {};
    for (const int tag : choices.Months) {
        // A tag of 202503 gives year 2025 and month 3.
        const int year = tag / 100, month = tag % 100;
        // Only the journal and the ledger get here, because the voucher list is whole and returned
        // above.
        invalid = choices.Code == Journal ? form.BuildJournal(year, month)
                                          : form.BuildLedgerMonth(year, month);
        // The first month with an invalid voucher stops the run: later months are not built, and
        // MonthDone is not called for that month.
        if (invalid != 0)
            return invalid;
        if (choices.MonthDone)
            choices.MonthDone();
    }
    return 0;
}
