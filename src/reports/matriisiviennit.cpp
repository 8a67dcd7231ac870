#include "matriisiviennit.h"

#include "jarjestys.h"
#include "keruuapu.h"
#include "lokerot.h"
#include "tapahtumat.h"

#include "core/kirjalahde.h"

#include <QHash>

TMatriisiviennit::TMatriisiviennit(const TKirjalahde& books, const QString& practitioner,
                                   int fiscalYear, int channel, const TReportProgress& progress)
{
    TTilit accounts(books.Chart());
    TPaivat dates(QString::number(0) + QString::number(TTapahtumat::AllMonths));
    TLokerot buckets;
    QHash<int, QString> padded; // accounts come by the thousand
    TViestivali viestit;
    bool plainMonths = true;
    const auto counted = [&](int rows) {
        EntryList.reserve(size_t(rows));
        if (progress)
            progress(channel, rows, QString());
    };
    books.WalkEntryAmounts(practitioner, fiscalYear, counted, [&](const ::TVienti& row) {
        if (progress)
            progress(channel, 0, QString());
        viestit.Step();
        // The checks of TTapahtumat, in its order.
        const TPaivat::TPaiva& date = dates.Of(row.Date);
        if (date.Day.isEmpty())
            throw EVirheellinenTosite(row.Voucher);
        TVienti entry;
        entry.Account = AccountNumberOf(row);
        accounts.Of(row.Account);
        entry.YearMonth = ToInteger(date.YearMonth);
        entry.Amount = AmountOf(row);
        // The month as a number names its bucket only while it is written in six digits.
        plainMonths = plainMonths && date.YearMonth.size() == 6;
        const quint64 id = (quint64(quint32(entry.Account)) << 32) | quint32(entry.YearMonth);
        buckets.Add(id, [&] {
            auto number = padded.constFind(entry.Account);
            if (number == padded.cend())
                number = padded.insert(entry.Account,
                                       TApufunktiot::PadNumber(QString::number(entry.Account), 6));
            return *number + date.YearMonth;
        });
        EntryList.push_back(entry);
    });

    const std::optional<std::vector<int>> order =
        plainMonths ? buckets.Order() : std::optional<std::vector<int>>();
    if (!order) {
        // Keys that a plain bucket order would not match: the whole collection sorts them.
        const TTapahtumat all(books.Chart(), books.EntryAmounts(practitioner, fiscalYear),
                              practitioner, fiscalYear, 0, TTapahtumat::AllMonths,
                              ByAccountAndMonth, channel);
        EntryList.clear();
        EntryList.reserve(all.EntryList.size());
        for (const TTapahtumat::TEntry& e : all.EntryList)
            EntryList.push_back({e.Rec.Amount, e.Rec.Account, e.Rec.YearMonth});
        return;
    }
    MoveIntoOrder(EntryList, std::move(*order));
}
