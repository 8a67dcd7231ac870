/*
 * Turns a read statement into booking proposals and voucher rows. Propose gives each transaction a
 * status from the booked archive IDs, repeats within the file and the open year's dates, and an
 * account from the learned rules through a TSaantohakemisto index built once. Teach makes a new
 * rule from a confirmed row. Problem checks a row's accounts against the chart, and VoucherRows
 * splits the amount with SplitVat by the VAT account's percentage into the rows to book, with
 * Description as their text.
 */
#include "tiliotehdotus.h"

#include "apufunktiot.h"
#include "cp1252.h"
#include "kirjanpitoarvot.h"

#include <QSet>

#include <algorithm>
#include <cmath>

// TilikaudenUlkopuolella leaves the switch and takes the final return.
QString TTiliotehdotus::StatusText() const
{
    switch (Status) {
    case TTuontitila::Uusi:
        return QStringLiteral("uusi");
    case TTuontitila::Kirjattu:
        return QStringLiteral("kirjattu tositteeksi %1").arg(Voucher);
    case TTuontitila::Toistuu:
        return QStringLiteral("sama arkistointitunnus jo ylempänä");
    case TTuontitila::TilikaudenUlkopuolella:
        break;
    }
    return QStringLiteral("avoimen tilikauden ulkopuolella");
}

// Splits at every non-letter and keeps runs of three letters or more, each passed through UpperAZ;
// "Vuokra 05/24 ok" keeps only "Vuokra". Digits never form part of a word.
QStringList TTiliotehdotukset::Words(const QString& message)
{
    QStringList words;
    QString word;
    const auto flush = [&] {
        if (word.size() >= 3)
            words.append(UpperAZ(word));
        word.clear();
    };
    for (const QChar c : message) {
        if (c.isLetter())
            word.append(c);
        else
            flush();
    }
    // Flushes the last run when the message ends in a letter.
    flush();
    return words;
}

TSaantohakemisto::TSaantohakemisto(const std::vector<TTuontisaanto>& rules) : m_rules(rules)
{
    // Oldest first: a later confirmation of the same value takes its place.
    for (int i = 0; i < int(rules.size()); ++i) {
        const TTuontisaanto& rule = rules[size_t(i)];
        // Slot 1 holds money-in rules, slot 0 money-out rules.
        const int way = rule.MoneyIn ? 1 : 0;
        switch (rule.Kind) {
        case TTuontisaanto::Laji::Iban:
            m_iban[way].insert(rule.Value, i);
            break;
        case TTuontisaanto::Laji::Nimi:
            m_name[way].insert(UpperAZ(rule.Value), i);
            break;
        case TTuontisaanto::Laji::Sana:
            m_word[way].insert(UpperAZ(rule.Value), i);
            break;
        }
    }
}

const TTuontisaanto* TSaantohakemisto::Find(const TTilitapahtuma& tx) const
{
    const int way = tx.MoneyIn() ? 1 : 0;
    // IBAN comes before name and name before words; a match at an earlier step wins even when a
    // later step has a newer rule.
    if (!tx.Iban.isEmpty())
        if (const auto it = m_iban[way].constFind(tx.Iban); it != m_iban[way].constEnd())
            return &m_rules[size_t(*it)];
    // Names compare after trimming and UpperAZ, the form Teach stores.
    if (!m_name[way].isEmpty() && !tx.Name.trimmed().isEmpty())
        if (const auto it = m_name[way].constFind(UpperAZ(tx.Name.trimmed()));
            it != m_name[way].constEnd())
            return &m_rules[size_t(*it)];
    if (m_word[way].isEmpty())
        return nullptr;
    // Among all matching words the rule at the highest position wins: words matching rules 3 and 7
    // give rule 7.
    int latest = -1;
    for (const QString& word : TTiliotehdotukset::Words(tx.Message))
        if (const auto it = m_word[way].constFind(word); it != m_word[way].constEnd())
            latest = std::max(latest, *it);
    return latest < 0 ? nullptr : &m_rules[size_t(latest)];
}

// Builds a throwaway index; the pointer returned points into rules, not into the index.
const TTuontisaanto* TTiliotehdotukset::FindRule(const TTilitapahtuma& tx,
                                                 const std::vector<TTuontisaanto>& rules)
{
    return TSaantohakemisto(rules).Find(tx);
}

TTuontisaanto TTiliotehdotukset::Teach(const TTiliotehdotus& row)
{
    TTuontisaanto rule;
    rule.Account = row.Account.trimmed();
    rule.VatAccount = row.VatAccount.trimmed();
    rule.MoneyIn = row.Tx.MoneyIn();
    // Follows Find's order: an IBAN rule where the transaction has one, else a name, else a word.
    if (!row.Tx.Iban.isEmpty()) {
        rule.Kind = TTuontisaanto::Laji::Iban;
        rule.Value = row.Tx.Iban;
    } else if (!row.Tx.Name.trimmed().isEmpty()) {
        rule.Kind = TTuontisaanto::Laji::Nimi;
        rule.Value = UpperAZ(row.Tx.Name.trimmed());
    } else {
        // The longest word says most about the payment.
        rule.Kind = TTuontisaanto::Laji::Sana;
        // Only a strictly longer word replaces, so the first of equal-length words is kept; with
        // no word the value stays empty.
        for (const QString& word : Words(row.Tx.Message))
            if (word.size() > rule.Value.size())
                rule.Value = word;
    }
    return rule;
}

std::vector<TTiliotehdotus> TTiliotehdotukset::Propose(const TTiliote& statement,
                                                       const std::vector<TTuontisaanto>& rules,
                                                       const QHash<QString, int>& booked,
                                                       const QDate& start, const QDate& end)
{
    std::vector<TTiliotehdotus> rows;
    rows.reserve(statement.Transactions.size());
    QSet<QString> seen;
    const TSaantohakemisto index(rules);
    for (const TTilitapahtuma& tx : statement.Transactions) {
        TTiliotehdotus row;
        row.Tx = tx;
        const QString id = tx.ArchiveId.trimmed();
        // Already booked outranks a repeat, and a repeat outranks the date test.
        if (!id.isEmpty() && booked.contains(id)) {
            row.Status = TTuontitila::Kirjattu;
            row.Voucher = booked.value(id);
        } else if (!id.isEmpty() && seen.contains(id)) {
            row.Status = TTuontitila::Toistuu;
        } else if (!start.isValid() || !end.isValid() || tx.BookingDate < start ||
                   tx.BookingDate > end) {
            // Without valid year dates every remaining row counts as outside the year.
            row.Status = TTuontitila::TilikaudenUlkopuolella;
        }
        // The ID is recorded whatever the status, so its next occurrence, unless booked, is
        // Toistuu.
        if (!id.isEmpty())
            seen.insert(id);
        // Rules are looked up for every row, so rows that cannot be booked still show a proposed
        // account.
        if (const TTuontisaanto* rule = index.Find(tx)) {
            row.Account = rule->Account;
            row.VatAccount = rule->VatAccount;
            row.Rule = rule->Caption();
        }
        // Accepted starts true only for a new row that got an account.
        row.Accepted = row.Bookable() && !row.Account.isEmpty();
        rows.push_back(std::move(row));
    }
    return rows;
}

bool TTiliotehdotukset::SplitVat(qint64 grossCents, const QString& percent, qint64& baseCents,
                                 qint64& vatCents)
{
    bool error = false;
    const Extended p = TApufunktiot::ParseNumber(percent.trimmed(), error);
    // Percentages from 0 to 1000 pass; empty or unparseable text returns false and leaves the
    // outputs untouched.
    if (error || percent.trimmed().isEmpty() || p < 0 || p > 1000)
        return false;
    // In hundredths of a percent, so that 25,5 % and 13,5 % stay whole numbers.
    const qint64 hundredths = std::llround(double(p) * 100.0);
    const qint64 gross = grossCents < 0 ? -grossCents : grossCents;
    const qint64 divisor = 10000 + hundredths;
    // Rounds gross / (1 + p) half up as floor(x + 0.5). At 25,5 % and gross 12550: divisor 12550,
    // base (251000000 + 12550) / 25100 = 10000, VAT 2550.
    const qint64 base = (2 * gross * 10000 + divisor) / (2 * divisor); // half up
    // The split works on the magnitude and restores the sign, so -12550 gives -10000 and -2550.
    baseCents = grossCents < 0 ? -base : base;
    vatCents = grossCents - baseCents;
    return true;
}

QString TTiliotehdotukset::Description(const TTilitapahtuma& tx, bool* replaced)
{
    QString about = tx.Message.trimmed();
    // The reference stands in only when there is no message.
    if (about.isEmpty() && !tx.Reference.isEmpty())
        about = QStringLiteral("viite ") + tx.Reference;
    QString text = tx.Name.trimmed();
    if (!about.isEmpty())
        text = text.isEmpty() ? about : text + QStringLiteral(": ") + about;
    QString out;
    bool any = false;
    // Stops at DescriptionLength characters of output; the final trim may leave fewer.
    for (qsizetype i = 0; i < text.size() && out.size() < DescriptionLength; ++i) {
        QChar c = text[i];
        // A surrogate pair becomes one "?" and counts as one character.
        if (c.isHighSurrogate() && i + 1 < text.size()) {
            ++i; // one character the code page cannot hold
            out.append(u'?');
            any = true;
            continue;
        }
        // Control characters become spaces, which may then be trimmed at the ends.
        if (c.category() == QChar::Other_Control)
            c = u' ';
        if (!TCp1252::UnencodableCharacter(QStringView(&c, 1)).isEmpty()) {
            c = u'?';
            any = true;
        }
        out.append(c);
    }
    if (replaced)
        *replaced = any;
    return out.trimmed();
}

QString TTiliotehdotukset::Problem(const TTiliotehdotus& row, const TTilikarttaArvot& chart)
{
    const QString account = row.Account.trimmed();
    if (account.isEmpty())
        return QStringLiteral("Valitse tili");
    if (!chart.Account(account))
        return QStringLiteral("Tilikartasta puuttuva tili: ") + account;
    const QString vat = row.VatAccount.trimmed();
    if (vat.isEmpty())
        return {};
    const TTiliArvo* vatAccount = chart.Account(vat);
    if (!vatAccount)
        return QStringLiteral("Tilikartasta puuttuva tili: ") + vat;
    // Money in needs a VAT account of kind 22 and money out one of kind 23.
    const int wanted = row.Tx.MoneyIn() ? 22 : 23;
    if (chart.AccountKind(vat) != wanted)
        return row.Tx.MoneyIn()
                   ? QStringLiteral("Panon ALV-tilin on oltava myynnin ALV-tili: ") + vat
                   : QStringLiteral("Oton ALV-tilin on oltava oston ALV-tili: ") + vat;
    qint64 base = 0;
    qint64 tax = 0;
    // Base and tax are discarded; the call only tests that the percentage parses.
    if (!SplitVat(row.Tx.Cents, vatAccount->Percent, base, tax))
        return QStringLiteral("ALV-tilin %1 prosentti ei ole luku").arg(vat);
    return {};
}

std::vector<TVoucherRow> TTiliotehdotukset::VoucherRows(const TTiliotehdotus& row,
                                                        const TTilikarttaArvot& chart)
{
    const QString date = TApufunktiot::FormatDate(row.Tx.BookingDate);
    const QString description = Description(row.Tx);
    // Amounts are stored without sign: the account gives the direction.
    const auto amount = [](qint64 cents) {
        return TApufunktiot::FormatCents(cents < 0 ? -cents : cents);
    };
    const QString vat = row.VatAccount.trimmed();
    const TTiliArvo* vatAccount = vat.isEmpty() ? nullptr : chart.Account(vat);
    qint64 base = row.Tx.Cents;
    qint64 tax = 0;
    // An unparseable percentage falls back to one row of the whole amount. With VAT the two rows
    // add up to the gross, since the tax is the remainder after the base.
    if (vatAccount && SplitVat(row.Tx.Cents, vatAccount->Percent, base, tax)) {
        return {{date, row.Account.trimmed(), description, amount(base)},
                {date, vat, description, amount(tax)}};
    }
    return {{date, row.Account.trimmed(), description, amount(row.Tx.Cents)}};
}
