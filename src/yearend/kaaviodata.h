#pragma once
// What the two charts draw, computed from the books' values: the year's entries joined with
// the chart of accounts, the cumulative result and asset curves per month, and the totals
// per account group.
#include "kayra.h"
#include "pylvas.h"

#include "core/apufunktiot.h"
#include "core/kirjanpitoarvot.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TKirjalahde;
class TNayttoasetukset;

// (channel, count, text): a count above zero resets the channel's bar, zero steps it.
using TKaavioEdistyminen = std::function<void(int channel, int count, const QString& text)>;

struct TKaavioVienti {
    int YearMonth = 0; // yyyymm
    int Kind = -1;     // -1: account or group missing
    int Group = -1;    // -1: account or group missing, or a group that is not an integer
    QString GroupTitle;
    Extended Amount = 0;
};

// The year's entry rows joined with the chart, in key order (voucher, then row). Steps the
// progress once per entry. Throws EPelmaroError("'x' is not a valid integer value") for a
// date that is not valid, an account that is not an integer, or a group kind that is not an
// integer.
std::vector<TKaavioVienti> KaavioViennit(const TTilikarttaArvot& chart, const TViennit& rows,
                                         int channel, const TKaavioEdistyminen& progress);

struct TTuloskayrat {
    QStringList Months;           // 'yyyymm'
    std::vector<Extended> Result; // cumulative result at the end of each month
    std::vector<Extended> Assets; // asset value at the end of each month
    Extended Opening = 0;         // the assets the year starts with
    QString Stop;                 // the month of the last counted entry
    int LeftOut = 0;              // entries dated outside the year's months
};

// The previous fiscal year's fixed assets plus inventory; 0 when there is no such year.
Extended AloitusOmaisuus(const TKirjalahde& books, const QString& practitioner, int year);

// Counts the entries month by month in month, then kind, order; an entry of a month outside
// the year is left out.
TTuloskayrat LaskeTuloskayrat(const QStringList& months, std::vector<TKaavioVienti> entries,
                              Extended opening);

// Said under the curves when entries were left out; empty for none.
QString LeftOutMessage(int count);

inline const QColor KaavioAkseli{128, 128, 128};
inline const QColor TulosVari{255, 0, 0};
inline const QColor OmaisuusVari{0, 115, 165};

// The chart of the curves: the assets first, the result on top; a locked year draws every
// month, an open one ends the curves at the stop month.
TKayra PiirraTuloskayrat(const TTuloskayrat& curves, bool locked, QSize size,
                         const QColor& buttonFace);

struct TRyhmapylvaat {
    QStringList Names;
    std::vector<Extended> Totals;
    std::vector<QColor> Colours;
};

// One bar per group key (ascending numbers), coloured by its entries' kind.
TRyhmapylvaat LaskeRyhmapylvaat(const QStringList& groupKeys,
                                const std::vector<TKaavioVienti>& entries,
                                const std::function<QColor(int kind)>& kindColour);
// The colour the settings give the kind; a kind set to black (colour value 0), or to a
// system colour that is black on this desktop, draws grey.
QColor PylvaanVari(const TNayttoasetukset& settings, int kind);
// The chart's group keys in ascending number order.
QStringList RyhmaAvaimet(const TTilikarttaArvot& chart);

TPylvas PiirraRyhmapylvaat(const TRyhmapylvaat& bars, QSize size, const QColor& buttonFace);

// The button face colour of the desktop the charts stand on.
QColor KaavioPohja();
