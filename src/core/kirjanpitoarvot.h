#pragma once
// What the books hold, as plain values: the chart of accounts with its groups, a fiscal
// year's record and the year's entry rows. Pages and reports read these and never a record
// cursor, so a page cannot move a cursor another one relies on, and a report can be built
// from books made in memory as well as from the disk.
#include "core/apufunktiot.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// An account group of "tiliryhma.pm3", its fields as stored.
struct TTiliryhmaArvo {
    QString Key;
    QString Name;     // nimi
    QString KindText; // laji
    QString SortKey;  // lajittelu
    QString Result;   // tulos: "K" marks a line of the income statement
    // `laji` as an integer; throws EPelmaroError("'x' is not a valid integer value").
    int Kind() const;
    bool IsResultLine() const;
};

// An account of "Tilikartta.pm3", its fields as stored.
struct TTiliArvo {
    QString Number;
    QString Group;       // ryhma
    QString Name;        // nimi
    QString Description; // selite
    QString Percent;     // prosentti (VAT %)
};

// The chart and the groups, looked up as the record files look a key up: trimmed, a-z
// folded, and only records with a field line count.
class TTilikarttaArvot
{
public:
    TTilikarttaArvot() = default;
    TTilikarttaArvot(std::vector<TTiliArvo> accounts, std::vector<TTiliryhmaArvo> groups);

    static const QString VatGroupKey;          // "22"
    static const QString DepreciationGroupKey; // "13"
    static const QString AdditionsGroupKey;    // "18"
    static const QString DisposedGroupKey;     // "20"
    static const QString SoldGroupKey;         // "21"
    static const QString MissingAccountName;   // "TILIKARTASTA PUUTTUVA TILI!"
    static const QString MissingGroupName;     // "PUUTTUVA TILIRYHMÄ!"
    static const QString MissingGroupSortKey;  // "XXX"

    // In key order (the a-z folded order of the keys, as a key listing gives them).
    const std::vector<TTiliArvo>& Accounts() const { return m_accounts; }
    const std::vector<TTiliryhmaArvo>& Groups() const { return m_groups; }

    const TTiliArvo* Account(const QString& number) const;
    const TTiliryhmaArvo* Group(const QString& key) const;
    // The group of an account; null when the account or its group is absent.
    const TTiliryhmaArvo* GroupOf(const QString& number) const;

    // `nimi`, or "TILIKARTASTA PUUTTUVA TILI!".
    QString AccountName(const QString& number) const;
    // The group's `laji`; -1 when the account or its group is absent. Throws for a `laji`
    // that is not an integer.
    int AccountKind(const QString& number) const;
    // The group's `nimi`; empty when the account or its group is absent.
    QString AccountGroupName(const QString& number) const;
    // `nimi` of a group, or "PUUTTUVA TILIRYHMÄ!".
    QString GroupName(const QString& key) const;
    // `lajittelu` of a group, or "XXX".
    QString GroupSortKey(const QString& key) const;
    // The "K" groups in `lajittelu` order (a-z folded); groups of one sort key keep their key
    // order. Throws for a listed group whose `laji` is not an integer.
    std::vector<const TTiliryhmaArvo*> ResultGroups() const;
    // VAT bookkeeping is on for the installation when group "22" exists.
    bool HasVatGroup() const { return Group(VatGroupKey) != nullptr; }
    // The account numbers rising by value, as a numeric key listing gives them (two keys of
    // one number leave empty texts at the end). Throws EPelmaroError for a key that is not a
    // number.
    QStringList AccountNumbersByValue() const;
    QStringList GroupKeysByValue() const;

private:
    std::vector<TTiliArvo> m_accounts;
    std::vector<TTiliryhmaArvo> m_groups;
    QHash<QString, int> m_accountIndex; // folded key -> position
    QHash<QString, int> m_groupIndex;
};

// The record "TILIKAUSI" of a fiscal year, its fields as stored (dates as yyyymmdd).
struct TTilikaudenTiedot {
    QString Start;       // alkupvm
    QString End;         // loppupvm
    QString Lock;        // lukitus
    QString FixedAssets; // kayttoomaisuus
    QString Inventory;   // vaihtoomaisuus
    QString Reserves;    // varaukset
    QString Percentage;  // poistoprosentti
    QString Vat;         // alv
    // The months from the start's month to the end's as "yyyymm"; empty when a date is
    // missing or invalid, or when the end lies before the start.
    QStringList Months;

    bool Locked() const { return IsLock(Lock); }
    // The one reading of the lock: `lukitus` is "1".
    static bool IsLock(const QString& lukitus) { return lukitus.trimmed() == u"1"; }
    int MonthCount() const { return int(Months.size()); }
    // Position of the month (yyyymm as an integer) in Months, or -1.
    int MonthIndex(int month) const { return MonthIndexIn(Months, month); }
    static int MonthIndexIn(const QStringList& months, int month);
    // Months from two stored dates.
    static QStringList MonthsBetween(const QString& start, const QString& end);
};

// One entry row of "tapahtuma.pm3": the stored texts, and what they read as. A text that
// does not read leaves its flag false, so each report meets it where it always has.
struct TVienti {
    QString Key;     // voucher padded to 5 + row padded to 2, "0001202"
    QString Account; // as stored
    QString Date;    // as stored, yyyymmdd
    QString Amount;  // as stored
    QString Description;
    Extended Value = 0; // the amount; 0 when empty
    int Voucher = 0;    // the key's first five characters
    int Row = 0;
    int AccountNumber = 0;
    int Day = 0;               // yyyymmdd; 0 when the date is not a date
    bool AccountValid = false; // the account text is an integer
    bool ValueValid = false;   // empty or a number

    QString VoucherKey() const { return Key.left(5); }
};

// A row of a fiscal year's inventory count.
struct TInventaariorivi {
    int Row;
    QString Article;
    QString Value; // as stored: two decimals, decimal comma
};

// The entry rows of one fiscal year in key order.
using TViennit = std::vector<TVienti>;

// Reads a row's texts into its typed fields. A year has thousands of rows on a few dozen
// accounts and a few hundred dates: each account and date text is kept once and shared by
// its rows, and a date is read once.
class TVienninLukija
{
public:
    // Sets the texts and reads them; account and date texts are the ones kept. Without
    // `amountText` the amount's text is kept only when it does not read (for the message).
    void Take(TVienti& entry, const QString& account, const QString& date, const QString& amount,
              bool amountText = true);
    // Reads the texts the row holds already.
    void Read(TVienti& entry) { Read(entry, entry.Amount); }

private:
    struct TPaiva {
        QString Text;
        int Day = 0;
    };
    const TPaiva& DateOf(const QString& date);
    void Read(TVienti& entry, const QString& amount);
    const QString& AccountText(const QString& account);
    // Plain account numbers (every one the program writes) by value: one text per account
    // for the whole year, so later steps can tell accounts apart by the text's buffer.
    std::unordered_map<int, QString> m_accounts;
    QString m_recent[8]; // the other texts: the last few met
    int m_next = 0;
    QHash<QString, TPaiva> m_days;
    const TPaiva* m_lastDay = nullptr;
};
