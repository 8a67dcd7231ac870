#include "paakirjaviennit.h"

#include "jarjestys.h"
#include "keruuapu.h"
#include "lokerot.h"
#include "tapahtumat.h"

#include "core/kirjalahde.h"
#include "core/tekstiluku.h"

#include <QHash>

TPaakirjaviennit::TPaakirjaviennit(const TKirjalahde& books, const QString& practitioner,
                                   int fiscalYear, const TReportProgress& progress,
                                   const std::function<void()>& read)
{
    TTilit accounts(books.Chart());
    TPaivat dates(QString::number(0) + QString::number(TTapahtumat::AllMonths));
    TLokerot buckets;
    std::vector<TVienti> stored;
    QHash<int, QString> padded; // accounts come by the thousand
    TViestivali viestit;
    bool plainMonths = true;
    const auto counted = [&](int rows) {
        stored.reserve(size_t(rows));
        if (progress)
            progress(0, rows, QString());
    };
    books.WalkEntries(practitioner, fiscalYear, counted, [&](const ::TVienti& row) {
        if (progress)
            progress(0, 0, QString());
        viestit.Step();
        // The checks of TTapahtumat, in its order.
        const TPaivat::TPaiva& date = dates.Of(row.Date);
        if (date.Day.isEmpty())
            throw EVirheellinenTosite(row.Voucher);
        TVienti entry;
        entry.YearMonth = ToInteger(date.YearMonth);
        entry.Account = AccountNumberOf(row);
        entry.Kind = accounts.Of(row.Account).Kind;
        entry.Voucher = row.Voucher;
        entry.Date = date.Date;
        entry.Description = row.Description;
        entry.AmountText = row.Amount;
        entry.Amount = AmountOf(row);
        // The month as a number names its bucket only while it is written in six digits.
        plainMonths = plainMonths && date.YearMonth.size() == 6 && entry.YearMonth >= 0;
        const quint64 id = (quint64(quint32(entry.YearMonth)) << 32) | quint32(entry.Account);
        buckets.Add(id, [&] {
            auto number = padded.constFind(entry.Account);
            if (number == padded.cend())
                number = padded.insert(entry.Account,
                                       TApufunktiot::PadNumber(QString::number(entry.Account), 6));
            return date.YearMonth + *number;
        });
        stored.push_back(std::move(entry));
    });
    if (read)
        read();

    const std::optional<std::vector<int>> order =
        plainMonths ? buckets.Order() : std::optional<std::vector<int>>();
    if (!order) {
        // Keys that a plain bucket order would not match: the whole collection sorts them.
        stored = {};
        TTapahtumat all(books.Chart(), books.Entries(practitioner, fiscalYear), practitioner,
                        fiscalYear, 0, TTapahtumat::AllMonths, ByMonthAndAccount, 0);
        EntryList.reserve(all.EntryList.size());
        for (TTapahtumat::TEntry& e : all.EntryList) {
            TTaprec& rec = e.Rec;
            EntryList.push_back({rec.Amount, TextToInt(rec.VoucherKey), rec.Account, rec.Kind,
                                 rec.YearMonth, std::move(rec.EntryDate),
                                 std::move(rec.Description), std::move(rec.AmountText)});
        }
        return;
    }
    MoveIntoOrder(stored, std::move(*order));
    EntryList = std::move(stored);
}
