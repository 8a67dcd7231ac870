/*
 * Turns the books' entry rows into chart figures and hands them to the two charts. KaavioViennit
 * joins each entry with its account's kind and group from the chart of accounts. LaskeTuloskayrat
 * folds those rows into running result and asset totals per month, and LaskeRyhmapylvaat sums them
 * per account group. Both calculations skip rows whose group is -1. The Piirra functions give the
 * figures to TKayra or TPylvas, which draw them only when their Scale succeeds.
 */
#include "kaaviodata.h"

#include "core/kirjalahde.h"
#include "core/nayttoasetukset.h"
#include "core/pm3error.h"
#include "reports/raportinedistyminen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPalette>

#include <algorithm>

namespace
{

// What the charts take of an account, read once per account of the run.
struct TTilinLaji {
    int Kind = -1;
    int Group = -1;
    QString GroupTitle;
};

// A kind of -1 means the chart does not know the account; the group then stays -1, so both
// calculations skip the entry. A group text that does not read as an integer also gives -1, but
// its title is still read.
TTilinLaji ReadAccount(const TTilikarttaArvot& chart, const QString& account)
{
    TTilinLaji info;
    info.Kind = chart.AccountKind(account);
    if (info.Kind == -1)
        return info;
    const QString& group = chart.Account(account)->Group;
    bool ok = false;
    info.Group = group.trimmed().toInt(&ok);
    if (!ok)
        info.Group = -1;
    info.GroupTitle = chart.GroupName(group);
    return info;
}

} // namespace

// Resets the channel's bar to the row count, then steps it once per row. Each account is read from
// the chart only the first time it appears and is kept in accounts, so 500 rows over 40 accounts
// make 40 chart lookups.
std::vector<TKaavioVienti> KaavioViennit(const TTilikarttaArvot& chart, const TViennit& rows,
                                         int channel, const TKaavioEdistyminen& progress)
{
    std::vector<TKaavioVienti> entries;
    const int count = int(rows.size());
    if (progress)
        progress(channel, count, QString());
    entries.reserve(size_t(count));

    QHash<QString, TTilinLaji> accounts;
    TViestivali messages;
    for (const TVienti& entry : rows) {
        if (progress)
            progress(channel, 0, QString());
        messages.Step();
        // A date that is no date reads as an empty month, which is no integer.
        if (entry.Day == 0)
            ThrowConversionError(QString());
        TKaavioVienti row;
        // Day holds yyyymmdd, so 20240315 / 100 gives 202403.
        row.YearMonth = entry.Day / 100;
        // An account that did not read stops the whole run, with its text in the error.
        if (!entry.AccountValid)
            ThrowConversionError(entry.Account);
        auto known = accounts.constFind(entry.Account);
        if (known == accounts.cend())
            known = accounts.insert(entry.Account, ReadAccount(chart, entry.Account));
        row.Kind = known->Kind;
        row.Group = known->Group;
        row.GroupTitle = known->GroupTitle;
        // An amount that does not read (or has digits beyond the 64-bit range) counts as 0.
        row.Amount = entry.Value;
        entries.push_back(std::move(row));
    }
    return entries;
}

// A blank field adds nothing, so a previous year with only inventory filled in opens with the
// inventory alone.
Extended AloitusOmaisuus(const TKirjalahde& books, const QString& practitioner, int year)
{
    const std::optional<TTilikaudenTiedot> previous = books.FiscalYear(practitioner, year - 1);
    if (!previous)
        return 0;
    Extended opening = 0;
    for (const QString* text : {&previous->FixedAssets, &previous->Inventory}) {
        if (!text->trimmed().isEmpty())
            opening += TApufunktiot::ParseNumber(*text);
    }
    return opening;
}

TTuloskayrat LaskeTuloskayrat(const QStringList& months, std::vector<TKaavioVienti> entries,
                              Extended opening)
{
    TTuloskayrat curves;
    curves.Months = months;
    curves.Opening = opening;
    if (months.isEmpty())
        return curves;
    // Stop starts at the first month, so when no entry is counted an open year's curves end there.
    curves.Stop = months.first();
    const size_t count = size_t(months.size());
    curves.Result.assign(count, 0);
    curves.Assets.assign(count, 0);

    std::stable_sort(
        entries.begin(), entries.end(), [](const TKaavioVienti& a, const TKaavioVienti& b) {
            return a.YearMonth != b.YearMonth ? a.YearMonth < b.YearMonth : a.Kind < b.Kind;
        });
    std::vector<int> monthNumbers;
    for (const QString& month : months)
        monthNumbers.push_back(month.toInt());
    // slot only moves when an entry's month differs from it; entries of the same month reuse it
    // without a search.
    size_t slot = 0;
    for (const TKaavioVienti& entry : entries) {
        if (entry.Group == -1)
            continue;
        // After the sort by month the last change made here is to the latest month holding a
        // counted entry, and Stop records it.
        if (entry.YearMonth != monthNumbers[slot]) {
            // An entry outside the year's months (a hand-edited date) is left out; the
            // entries of the year are drawn all the same.
            const auto found = std::find(monthNumbers.begin(), monthNumbers.end(), entry.YearMonth);
            if (found == monthNumbers.end()) {
                ++curves.LeftOut;
                continue;
            }
            curves.Stop = QString::number(entry.YearMonth);
            slot = size_t(found - monthNumbers.begin());
        }
        // Kinds 0 and 6 raise the result, 1, 2 and 7 lower it; 4 raises the assets, 5 and 8 lower
        // them; any other kind counts in neither curve.
        switch (entry.Kind) {
        case 0:
        case 6:
            curves.Result[slot] += entry.Amount;
            break;
        case 1:
        case 2:
        case 7:
            curves.Result[slot] -= entry.Amount;
            break;
        case 4:
            curves.Assets[slot] += entry.Amount;
            break;
        case 5:
        case 8:
            curves.Assets[slot] -= entry.Amount;
            break;
        default:
            break;
        }
    }
    // Turns the monthly sums into running totals: with opening 1000 and monthly asset changes 200,
    // -50 and 0, the assets read 1200, 1150 and 1150.
    Extended result = 0;
    Extended assets = opening;
    for (size_t m = 0; m < count; ++m) {
        curves.Result[m] += result;
        curves.Assets[m] += assets;
        result = curves.Result[m];
        assets = curves.Assets[m];
    }
    return curves;
}

QString LeftOutMessage(int count)
{
    if (count <= 0)
        return {};
    return QStringLiteral("Käyristä puuttuu %1 vientiä, joiden päivämäärä ei ole tilikaudella.")
        .arg(count);
}

// Both series are given to the chart before Scale; they are drawn only when Scale returns true,
// assets first so the result is drawn over them.
TKayra PiirraTuloskayrat(const TTuloskayrat& curves, bool locked, QSize size,
                         const QColor& buttonFace)
{
    TKayra chart(size, buttonFace);
    chart.AxisColour = KaavioAkseli;
    chart.GridColour = buttonFace;
    chart.SetMonths(curves.Months);
    chart.AddSeries(curves.Result);
    chart.AddSeries(curves.Assets);
    // Only an open year ends the curves at its stop month.
    if (!locked)
        chart.StopMonth = curves.Stop;
    if (chart.Scale()) {
        chart.DrawSeries(curves.Assets, OmaisuusVari, curves.Opening);
        chart.DrawSeries(curves.Result, TulosVari, 0);
    }
    return chart;
}

// A bar takes its name and colour from the first entry of its group in the entries' order; later
// entries only add to its total. A group with no entry keeps an empty name, a zero total and the
// axis grey.
TRyhmapylvaat LaskeRyhmapylvaat(const QStringList& groupKeys,
                                const std::vector<TKaavioVienti>& entries,
                                const std::function<QColor(int kind)>& kindColour)
{
    TRyhmapylvaat bars;
    const size_t count = size_t(groupKeys.size());
    bars.Names = QStringList(qsizetype(count), QString());
    bars.Totals.assign(count, 0);
    bars.Colours.assign(count, KaavioAkseli);
    // Maps each key's integer to its bar; keys "10" and "010" both read 10, and the backward loop
    // leaves index 0 for it.
    QHash<int, size_t> position;
    // Searched from the start: the first of equal keys wins.
    for (size_t i = count; i-- > 0;)
        position[groupKeys[qsizetype(i)].toInt()] = i;

    for (const TKaavioVienti& entry : entries) {
        if (entry.Group == -1)
            continue;
        const auto found = position.constFind(entry.Group);
        if (found == position.cend())
            continue; // a group that is not in the key list is not counted
        const size_t index = *found;
        if (bars.Names[qsizetype(index)].isEmpty()) {
            bars.Names[qsizetype(index)] = entry.GroupTitle;
            bars.Colours[index] = kindColour(entry.Kind);
        }
        bars.Totals[index] += entry.Amount;
    }
    return bars;
}

QColor PylvaanVari(const TNayttoasetukset& settings, int kind)
{
    // The design colour is the system's window text, black on most desktops: bars in it
    // would hide the black texts drawn on them as much as a colour set to black.
    const QColor colour = settings.KindColour(kind);
    // Only the RGB bits are compared, so black with any alpha still counts as black.
    const bool black = settings.KindColourValue(kind) == 0 || (colour.rgb() & 0xFFFFFF) == 0;
    return black ? KaavioAkseli : colour;
}

QStringList RyhmaAvaimet(const TTilikarttaArvot& chart)
{
    return chart.GroupKeysByValue();
}

TPylvas PiirraRyhmapylvaat(const TRyhmapylvaat& bars, QSize size, const QColor& buttonFace)
{
    TPylvas chart(size, buttonFace);
    chart.AxisColour = KaavioAkseli;
    chart.GridColour = buttonFace;
    chart.AddSeries(bars.Totals);
    // When Scale fails the chart is returned without bars.
    if (chart.Scale())
        chart.DrawBars(bars.Names, bars.Totals, bars.Colours);
    return chart;
}

QColor KaavioPohja()
{
    return QGuiApplication::palette().color(QPalette::Button);
}
