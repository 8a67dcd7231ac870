#pragma once
// What the entry collections take of an entry's account and date, read once per account
// and per date: a year has thousands of entries on a few dozen accounts and a few hundred
// dates.
#include "core/apufunktiot.h"
#include "core/kirjanpitoarvot.h"
#include "core/pm3error.h"

#include <QHash>
#include <QString>

#include <array>
#include <deque>
#include <memory>

// An account's kind, name and group; a missing account has kind -1 and the group title
// "PUUTTUVA TILIRYHMÄ!" with the sort key "XXX".
struct TTilinTiedot {
    int Kind = -1;
    int Group = -1;
    QString Title;
    QString GroupTitle;
    QString GroupOrder;
};

class TTilit
{
public:
    explicit TTilit(std::shared_ptr<const TTilikarttaArvot> chart) : m_chart(std::move(chart)) {}
    // Throws EPelmaroError for a group kind that is not an integer.
    const TTilinTiedot& Of(const QString& account);

private:
    TTilinTiedot Read(const QString& account);

    std::shared_ptr<const TTilikarttaArvot> m_chart;
    std::deque<TTilinTiedot> m_infos; // stays where it is while more are added
    QHash<QString, const TTilinTiedot*> m_known;
    // Rows read from one file share one text per account, so the text's buffer names the
    // account and most rows need no hash of the text. A slot holds its text, so the buffer
    // cannot be freed and reused for another text while it is remembered.
    struct TMuistettu {
        QString Text;
        const TTilinTiedot* Info = nullptr;
    };
    std::array<TMuistettu, 64> m_byBuffer;
};

// A stored date (yyyymmdd) as the collections use it. Entries in key order come a voucher
// at a time, with few dates, so the last one is kept rather than converted again.
class TPaivat
{
public:
    // wantedMonth: yyyymm of the month kept when a month is asked for.
    explicit TPaivat(const QString& wantedMonth) : m_wantedMonth(wantedMonth) {}
    struct TPaiva {
        QString Date;      // d.m.yyyy, as the entry shows it
        QString Day;       // yyyymmdd, or empty when the date is not valid
        QString YearMonth; // the first six characters of Day
        bool InMonth = false;
    };
    const TPaiva& Of(const QString& stored);

private:
    QString m_wantedMonth;
    QString m_stored;
    TPaiva m_last;
    bool m_valid = false;
};

// An entry the reports cannot take as it stands: its date is not a date, or its amount is
// neither empty nor a number (a hand-edited "-30,00"). Leaving it out or counting it as
// nothing would make a line and its total disagree, so a run stops on its voucher with the
// text of every report's stop.
class EVirheellinenTosite : public EPelmaroError
{
public:
    explicit EVirheellinenTosite(int voucher);
    const int Voucher;
};

// The amount of an entry; throws EVirheellinenTosite for the voucher. A stored amount that
// is empty is no amount (0), as the books have always read it.
Extended AmountOf(const TVienti& entry);
// The row's account number; throws EPelmaroError("'x' is not a valid integer value").
int AccountNumberOf(const TVienti& entry);
// Whether the entry's stored date and amount can be read, for a run that completes its list
// before it stops.
bool ReadableEntry(const TVienti& entry);
