#include "tiliotehdotus.h"

#include "apufunktiot.h"
#include "cp1252.h"
#include "kirjanpitoarvot.h"

#include <QSet>

#include <cmath>

QString TTiliotehdotus::StatusText() const
{
    switch (Status) {
    case TTuontitila::Uusi:
        return QStringLiteral("uusi");
    case TTuontitila::Kirjattu:
        return QStringLiteral("kirjattu tositteeksi %1").arg(Voucher);
    case TTuontitila::Toistuu:
        return QStringLiteral("sama arkistointitunnus jo ylempänä");
    case TTuontitila::Tilikauden_ulkopuolella:
        break;
    }
    return QStringLiteral("avoimen tilikauden ulkopuolella");
}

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
    flush();
    return words;
}

const TTuontisaanto* TTiliotehdotukset::FindRule(const TTilitapahtuma& tx,
                                                 const std::vector<TTuontisaanto>& rules)
{
    const QString name = UpperAZ(tx.Name.trimmed());
    const QStringList words = Words(tx.Message);
    const TTuontisaanto* byName = nullptr;
    const TTuontisaanto* byWord = nullptr;
    // The latest confirmation wins: walk from the newest.
    for (auto it = rules.rbegin(); it != rules.rend(); ++it) {
        const TTuontisaanto& rule = *it;
        if (rule.MoneyIn != tx.MoneyIn())
            continue;
        switch (rule.Kind) {
        case TTuontisaanto::Laji::Iban:
            if (!tx.Iban.isEmpty() && rule.Value == tx.Iban)
                return &rule;
            break;
        case TTuontisaanto::Laji::Nimi:
            if (!byName && !name.isEmpty() && UpperAZ(rule.Value) == name)
                byName = &rule;
            break;
        case TTuontisaanto::Laji::Sana:
            if (!byWord && words.contains(UpperAZ(rule.Value)))
                byWord = &rule;
            break;
        }
    }
    return byName ? byName : byWord;
}

TTuontisaanto TTiliotehdotukset::Teach(const TTiliotehdotus& row)
{
    TTuontisaanto rule;
    rule.Account = row.Account.trimmed();
    rule.VatAccount = row.VatAccount.trimmed();
    rule.MoneyIn = row.Tx.MoneyIn();
    if (!row.Tx.Iban.isEmpty()) {
        rule.Kind = TTuontisaanto::Laji::Iban;
        rule.Value = row.Tx.Iban;
    } else if (!row.Tx.Name.trimmed().isEmpty()) {
        rule.Kind = TTuontisaanto::Laji::Nimi;
        rule.Value = UpperAZ(row.Tx.Name.trimmed());
    } else {
        // The longest word says most about the payment.
        rule.Kind = TTuontisaanto::Laji::Sana;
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
    for (const TTilitapahtuma& tx : statement.Transactions) {
        TTiliotehdotus row;
        row.Tx = tx;
        const QString id = tx.ArchiveId.trimmed();
        if (!id.isEmpty() && booked.contains(id)) {
            row.Status = TTuontitila::Kirjattu;
            row.Voucher = booked.value(id);
        } else if (!id.isEmpty() && seen.contains(id)) {
            row.Status = TTuontitila::Toistuu;
        } else if (!start.isValid() || !end.isValid() || tx.BookingDate < start ||
                   tx.BookingDate > end) {
            row.Status = TTuontitila::Tilikauden_ulkopuolella;
        }
        if (!id.isEmpty())
            seen.insert(id);
        if (const TTuontisaanto* rule = FindRule(tx, rules)) {
            row.Account = rule->Account;
            row.VatAccount = rule->VatAccount;
            row.Rule = rule->Caption();
        }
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
    if (error || percent.trimmed().isEmpty() || p < 0 || p > 1000)
        return false;
    // In hundredths of a percent, so that 25,5 % and 13,5 % stay whole numbers.
    const qint64 hundredths = std::llround(double(p) * 100.0);
    const qint64 gross = grossCents < 0 ? -grossCents : grossCents;
    const qint64 divisor = 10000 + hundredths;
    const qint64 base = (2 * gross * 10000 + divisor) / (2 * divisor); // half up
    baseCents = grossCents < 0 ? -base : base;
    vatCents = grossCents - baseCents;
    return true;
}

QString TTiliotehdotukset::Description(const TTilitapahtuma& tx, bool* replaced)
{
    QString about = tx.Message.trimmed();
    if (about.isEmpty() && !tx.Reference.isEmpty())
        about = QStringLiteral("viite ") + tx.Reference;
    QString text = tx.Name.trimmed();
    if (!about.isEmpty())
        text = text.isEmpty() ? about : text + QStringLiteral(": ") + about;
    QString out;
    bool any = false;
    for (qsizetype i = 0; i < text.size() && out.size() < DescriptionLength; ++i) {
        QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size()) {
            ++i; // one character the code page cannot hold
            out.append(u'?');
            any = true;
            continue;
        }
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
    const int wanted = row.Tx.MoneyIn() ? 22 : 23;
    if (chart.AccountKind(vat) != wanted)
        return row.Tx.MoneyIn()
                   ? QStringLiteral("Panon ALV-tilin on oltava myynnin ALV-tili: ") + vat
                   : QStringLiteral("Oton ALV-tilin on oltava oston ALV-tili: ") + vat;
    qint64 base = 0;
    qint64 tax = 0;
    if (!SplitVat(row.Tx.Cents, vatAccount->Percent, base, tax))
        return QStringLiteral("ALV-tilin %1 prosentti ei ole luku").arg(vat);
    return {};
}

std::vector<TVoucherRow> TTiliotehdotukset::VoucherRows(const TTiliotehdotus& row,
                                                        const TTilikarttaArvot& chart)
{
    const QString date = row.Tx.BookingDate.toString(QStringLiteral("d.M.yyyy"));
    const QString description = Description(row.Tx);
    // Amounts are stored without sign: the account gives the direction.
    const auto amount = [](qint64 cents) { return CentsText(cents < 0 ? -cents : cents); };
    const QString vat = row.VatAccount.trimmed();
    const TTiliArvo* vatAccount = vat.isEmpty() ? nullptr : chart.Account(vat);
    qint64 base = row.Tx.Cents;
    qint64 tax = 0;
    if (vatAccount && SplitVat(row.Tx.Cents, vatAccount->Percent, base, tax)) {
        return {{date, row.Account.trimmed(), description, amount(base)},
                {date, vat, description, amount(tax)}};
    }
    return {{date, row.Account.trimmed(), description, amount(row.Tx.Cents)}};
}
