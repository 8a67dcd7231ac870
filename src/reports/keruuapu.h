#pragma once
// What the entry collections take of an entry's account and date, read once per account
// and per date: a year has thousands of entries on a few dozen accounts and a few hundred
// dates.
#include "core/tilikartta.h"

#include <QHash>
#include <QString>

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
    explicit TTilit(const QString& dataRoot) : m_chart(dataRoot) {}
    // Throws EPelmaroError for a group kind that is not an integer.
    const TTilinTiedot& Of(const QString& account);

private:
    TTilinTiedot Read(const QString& account);

    TTilikartta m_chart;
    QHash<QString, TTilinTiedot> m_known;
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

// The integer of a text; throws EPelmaroError("'x' is not a valid integer value").
int ToInteger(const QString& text);
