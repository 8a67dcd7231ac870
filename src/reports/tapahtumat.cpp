#include "tapahtumat.h"

#include "core/pm3error.h"
#include "core/tapahtuma.h"
#include "core/tilikartta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

namespace {

const QString kMissingGroupTitle = QStringLiteral("PUUTTUVA TILIRYHMÄ!");
const QString kMissingGroupOrder = QStringLiteral("XXX");

// Pending window messages run between entries, but not more often than the eye can see:
// letting them run after each of 100,000 entries would cost more than the collection.
class TViestienKasittely {
public:
    TViestienKasittely() { m_timer.start(); }
    void Step()
    {
        if (m_timer.elapsed() < 15)
            return;
        QCoreApplication::processEvents();
        m_timer.restart();
    }

private:
    QElapsedTimer m_timer;
};

int ToInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        ThrowConversionError(text);
    return value;
}

QString Pad(int value, int width) { return TApufunktiot::PadNumber(QString::number(value), width); }

QString BuildKey(int order, const TTaprec& rec, const QString& entryKey, const QString& month,
                 const QString& day, int counter)
{
    QString key;
    switch (order) {
    case ByAccountAndKey:
        key = Pad(rec.Account, 6) + entryKey;
        break;
    case ByAccountAndMonth:
        key = Pad(rec.Account, 6) + month;
        break;
    case ByMonthAndAccount:
        key = month + Pad(rec.Account, 6);
        break;
    case ByVoucherAndDate:
        key = rec.VoucherKey + day;
        break;
    case ByDateAndVoucher:
        key = day + rec.VoucherKey;
        break;
    case ByGroupOrder:
        key = rec.GroupOrder;
        break;
    case ByMonthAndKind:
        key = month + Pad(rec.Kind, 6);
        break;
    case ByAccountAndDate:
        key = Pad(rec.Account, 6) + day;
        break;
    case ByGroupAndAccount:
        key = Pad(rec.Group, 6) + Pad(rec.Account, 6);
        break;
    default:
        break;
    }
    return key + Pad(counter, 6);
}

}  // namespace

TTapahtumat::TTapahtumat(const QString& dataRoot, const QString& practitioner, int fiscalYear,
                         int year, int month, int order, int channel,
                         const TReportProgress& progress)
    : DataRoot(dataRoot), Practitioner(practitioner), FiscalYear(fiscalYear), Channel(channel)
{
    TTilikartta chart(dataRoot);
    TTapahtuma entry(dataRoot, fiscalYear, practitioner);
    const int count = entry.LoadKeys();
    if (progress)
        progress(channel, count, QString());

    const bool filtered = month != AllMonths;
    const QString wantedMonth = QString::number(year) + Pad(month, 2);
    TViestienKasittely viestit;
    int counter = 0;
    EntryList.reserve(count);

    for (const QString& entryKey : entry.Keys) {
        if (progress)
            progress(channel, 0, QString());
        viestit.Step();
        // A section without fields is no entry; reading it would leave the previous
        // entry's values in place and collect that entry twice.
        if (!entry.ReadRecord(entryKey))
            continue;
        const QString accountText = entry.GetValue(QStringLiteral("tili"));
        const QString date = entry.GetValue(QStringLiteral("pvm"));
        if (filtered && TApufunktiot::DateInMonth(date, wantedMonth) != 0)
            continue;

        TTaprec rec;
        QString yearMonth, day;
        TApufunktiot::DateToMonth(date, yearMonth);
        TApufunktiot::DateToStored(date, day);
        rec.YearMonth = ToInteger(yearMonth);
        rec.Account = ToInteger(accountText);
        rec.Kind = chart.AccountKind(accountText);
        const bool accountFound = rec.Kind != -1 || chart.HasRecord(accountText);
        if (rec.Kind != -1) {
            rec.AccountTitle = chart.GetValue(QStringLiteral("nimi"));
            bool ok = false;
            rec.Group = chart.GetValue(QStringLiteral("ryhma")).trimmed().toInt(&ok);
            if (!ok)
                rec.Group = -1;
        }
        if (accountFound) {
            // AccountKind left the account as the chart's current record.
            const QString group = chart.GetValue(QStringLiteral("ryhma"));
            rec.GroupTitle = chart.Groups.GroupName(group);
            rec.GroupOrder = chart.Groups.GroupSortKey(group);
        } else {
            rec.GroupTitle = kMissingGroupTitle;
            rec.GroupOrder = kMissingGroupOrder;
        }
        rec.VoucherKey = entry.EntryVoucherNumber();
        rec.Description = entry.GetValue(QStringLiteral("selite"));
        rec.EntryDate = date;
        rec.AmountText = entry.GetValue(QStringLiteral("arvo"));
        try {
            rec.Amount = TApufunktiot::ParseNumber(rec.AmountText);
        } catch (const EPelmaroError&) {
            rec.Amount = 0;  // digits beyond the 64-bit range: counts as unparsable
        }

        ++counter;
        QString key = BuildKey(order, rec, entry.CurrentKey, yearMonth, day, counter);
        EntryList.push_back({std::move(key), std::move(rec)});
    }

    std::stable_sort(EntryList.begin(), EntryList.end(), [](const TEntry& a, const TEntry& b) {
        return CompareTextAZ(a.Key, b.Key) < 0;
    });
}
