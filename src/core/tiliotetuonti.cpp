/*
 * Builds booking proposals for a bank statement and books the accepted ones. Propose reads the
 * fiscal year's date range, the learned import rules and the archive IDs still booked, then leaves
 * the matching to TTiliotehdotukset. Book checks that the year is open and unlocked, skips rows
 * already booked, and validates every remaining row against the chart before anything is saved. It
 * then hands the voucher rows to SaveNewVouchers, whose callback records the archive IDs and
 * learned rules under the new voucher numbers. Proposing and booking both use BookedIds, so they
 * see the same booked IDs.
 */
#include "tiliotetuonti.h"

#include "arkistotunnukset.h"
#include "avoimetkirjat.h"
#include "kirjalahde.h"
#include "pm3error.h"

#include <algorithm>

QHash<QString, int> TTiliotetuonti::BookedIds(const TKirjalahde& source, const QString& dataRoot,
                                              const QString& practitioner, int year)
{
    QHash<QString, int> ids = TArkistotunnukset(dataRoot, year, practitioner).ReadAll();
    // binary_search needs these numbers in rising order; an ID stays only when its voucher number
    // is among them.
    const std::vector<int> vouchers = source.VoucherNumbers(practitioner, year);
    // An ID whose voucher is gone (deleted, or the year's vouchers replaced) is free again.
    for (auto it = ids.begin(); it != ids.end();) {
        if (std::binary_search(vouchers.begin(), vouchers.end(), it.value()))
            ++it;
        else
            it = ids.erase(it);
    }
    return ids;
}

std::vector<TTiliotehdotus> TTiliotetuonti::Propose(const TKirjalahde& source,
                                                    const QString& dataRoot,
                                                    const QString& practitioner, int year,
                                                    const TTiliote& statement)
{
    QDate start, end;
    // Without a fiscal year record, start and end stay null QDates, as does a field that does not
    // parse as yyyyMMdd.
    if (const auto record = source.FiscalYear(practitioner, year)) {
        start = QDate::fromString(record->Start.trimmed(), QStringLiteral("yyyyMMdd"));
        end = QDate::fromString(record->End.trimmed(), QStringLiteral("yyyyMMdd"));
    }
    const std::vector<TTuontisaanto> rules = TTuontisaannot(dataRoot, practitioner).ReadAll();
    return TTiliotehdotukset::Propose(statement, rules,
                                      BookedIds(source, dataRoot, practitioner, year), start, end);
}

std::vector<int> TTiliotetuonti::Book(TAvoimetKirjat& books,
                                      const std::vector<TTiliotehdotus>& rows)
{
    if (!books.YearOpen())
        throw EPelmaroError(QStringLiteral("Avaa ensin tilikausi."));
    if (books.YearLocked())
        throw EPelmaroError(QStringLiteral(
            "Tilikausi on lukittu. Avaa lukitus perustiedoista, jos haluat päivittää tositteita."));
    const std::shared_ptr<const TTilikarttaArvot> chart = books.Chart();
    // A row booked meanwhile (by another import of the same file) is not booked twice.
    const QHash<QString, int> booked =
        BookedIds(books, books.DataRoot(), books.CurrentPractitioner(), books.CurrentYear());
    std::vector<std::vector<TVoucherRow>> vouchers;
    std::vector<const TTiliotehdotus*> taken;
    // vouchers and taken grow together, so index i of each names the same row; the callback relies
    // on that pairing.
    for (size_t i = 0; i < rows.size(); ++i) {
        const TTiliotehdotus& row = rows[i];
        if (!row.Accepted || !row.Bookable())
            continue;
        // The lookup uses the trimmed ID, matching how the callback below adds IDs; a row with an
        // empty ID is never treated as booked.
        if (!row.Tx.ArchiveId.isEmpty() && booked.contains(row.Tx.ArchiveId.trimmed()))
            continue;
        // Every row is validated before anything is saved, and the error names its 1-based
        // position in rows, counting skipped rows too.
        const QString problem = TTiliotehdotukset::Problem(row, *chart);
        if (!problem.isEmpty())
            throw EPelmaroError(QStringLiteral("Rivi %1: %2").arg(i + 1).arg(problem));
        vouchers.push_back(TTiliotehdotukset::VoucherRows(row, *chart));
        taken.push_back(&row);
    }
    if (vouchers.empty())
        return {};
    const QString root = books.DataRoot();
    const QString practitioner = books.CurrentPractitioner();
    const int year = books.CurrentYear();
    // numbers[i] is the voucher number given to taken[i]; a row without an archive ID adds no ID
    // record but can still teach a rule.
    return books.SaveNewVouchers(vouchers, [&](const std::vector<int>& numbers) {
        std::vector<std::pair<QString, int>> ids;
        std::vector<TTuontisaanto> lessons;
        for (size_t i = 0; i < taken.size(); ++i) {
            if (!taken[i]->Tx.ArchiveId.trimmed().isEmpty())
                ids.emplace_back(taken[i]->Tx.ArchiveId.trimmed(), numbers[i]);
            TTuontisaanto rule = TTiliotehdotukset::Teach(*taken[i]);
            if (!rule.Value.isEmpty())
                lessons.push_back(std::move(rule));
        }
        TArkistotunnukset(root, year, practitioner).Add(ids);
        TTuontisaannot(root, practitioner).Learn(lessons);
    });
}
