#pragma once
// What the import proposes for each transaction of a statement: an account (and a VAT
// account where VAT applies) from the practitioner's learned rules, its status against the
// open year and the archive IDs booked already, and the voucher rows it becomes.
#include "tiliote.h"
#include "tositerivi.h"
#include "tuontisaannot.h"

#include <QHash>

#include <vector>

class TTilikarttaArvot;

// The rules looked up by what they match, per direction: built once for a statement, so
// that each transaction costs a few lookups, not a walk over every rule.
class TSaantohakemisto
{
public:
    explicit TSaantohakemisto(const std::vector<TTuontisaanto>& rules);
    // The latest rule of the transaction's direction: its IBAN, else its name, else a word
    // of its message; nullptr when none fits. The rules given must outlive the index.
    const TTuontisaanto* Find(const TTilitapahtuma& tx) const;

private:
    // By direction (0 money out, 1 money in): value -> position of the latest rule.
    QHash<QString, int> m_iban[2], m_name[2], m_word[2];
    const std::vector<TTuontisaanto>& m_rules;
};

enum class TTuontitila {
    Uusi,                   // new: may be booked
    Kirjattu,               // booked already as voucher `Voucher`
    Toistuu,                // the same archive ID stands higher up in the file
    TilikaudenUlkopuolella, // outside the open fiscal year
};

struct TTiliotehdotus {
    TTilitapahtuma Tx;
    QString Account;
    QString VatAccount;
    QString Rule; // which rule proposed the account; empty without one
    TTuontitila Status = TTuontitila::Uusi;
    int Voucher = 0;
    bool Accepted = false; // the user books the row

    bool Bookable() const { return Status == TTuontitila::Uusi; }
    // "uusi", "kirjattu tositteeksi N", …
    QString StatusText() const;
};

class TTiliotehdotukset
{
public:
    static constexpr int DescriptionLength = 100;

    // One proposal per transaction in statement order. `booked`: archive ID -> voucher of the
    // IDs whose voucher is still there; `start`, `end`: the open year's dates.
    static std::vector<TTiliotehdotus> Propose(const TTiliote& statement,
                                               const std::vector<TTuontisaanto>& rules,
                                               const QHash<QString, int>& booked,
                                               const QDate& start, const QDate& end);
    // The latest rule of the transaction's direction: its IBAN, else its name, else a word of its
    // message; nullptr when none fits.
    static const TTuontisaanto* FindRule(const TTilitapahtuma& tx,
                                         const std::vector<TTuontisaanto>& rules);
    // What a confirmed row teaches.
    static TTuontisaanto Teach(const TTiliotehdotus& row);
    // The words of a message a rule may be made of (letters only, at least three).
    static QStringList Words(const QString& message);

    // Gross cents split by a VAT percentage ("25,5"): base rounded to the cent, VAT the rest.
    // False when the percentage is not a number.
    static bool SplitVat(qint64 grossCents, const QString& percent, qint64& baseCents,
                         qint64& vatCents);
    // Counterparty and message (or reference), at most DescriptionLength characters, every
    // character Windows-1252 cannot hold replaced by "?"; `replaced` tells whether one was.
    static QString Description(const TTilitapahtuma& tx, bool* replaced = nullptr);
    // Empty when the row may be booked with its accounts; else the Finnish reason.
    static QString Problem(const TTiliotehdotus& row, const TTilikarttaArvot& chart);
    // The voucher's rows: the account with the base (or the whole amount) and the VAT row.
    static std::vector<TVoucherRow> VoucherRows(const TTiliotehdotus& row,
                                                const TTilikarttaArvot& chart);
};
