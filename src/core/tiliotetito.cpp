/*
 * Reads a TITO statement file of fixed-width records, one per line, each starting "T" with a
 * two-digit type and a three-digit length, decoded as Latin-1 and read at fixed positions through
 * TTietue. T00 gives the period, opening balance, currency and account. T10 gives entries, where a
 * nonzero level itemises the batch entry above. T11 adds detail to the T10 just read, and T40
 * gives the closing balance. After the pass each batch with parts is replaced by its parts once
 * their sum matches.
 */
#include "tiliotetito.h"

#include "apufunktiot.h"
#include "pm3error.h"
#include "viitenumero.h"

#include <QList>

namespace
{

// Fourteen nines of cents.
constexpr qint64 kMaxCents = 99'999'999'999'999; // just under a thousand billion euros

[[noreturn]] void Fail(qint64 line, const QString& what)
{
    throw EPelmaroError(QStringLiteral("TITO-tiliotteen virhe rivillä %1: %2").arg(line).arg(what));
}

// One record: the line padded with blanks to its stated length, read by 0-based positions.
class TTietue
{
public:
    TTietue(const QString& text, qint64 line) : m_text(text), m_line(line) {}
    qint64 Line() const { return m_line; }
    // Positions past the end give an empty string, and padding blanks are trimmed away.
    QString Text(int at, int width) const { return m_text.mid(at, width).trimmed(); }
    // Needs exactly width characters, all digits; a blank in the field fails.
    qint64 Digits(int at, int width, const char* field) const
    {
        const QString t = m_text.mid(at, width);
        bool ok = t.size() == width;
        for (const QChar c : t)
            ok = ok && c >= u'0' && c <= u'9';
        if (!ok)
            Fail(m_line, QStringLiteral("kenttä %1 ei ole numeroita ('%2')")
                             .arg(QString::fromUtf8(field), t.trimmed()));
        return t.toLongLong();
    }
    // A sign character and 18 digits of cents.
    qint64 Amount(int at, const char* field) const
    {
        const QChar sign = m_text.at(at);
        if (sign != u'+' && sign != u'-')
            Fail(
                m_line,
                QStringLiteral("kentän %1 etumerkki ei ole + tai -").arg(QString::fromUtf8(field)));
        // The 18 digits follow the sign directly.
        const qint64 cents = Digits(at + 1, 18, field);
        // A bank account's figures stay far below this; sums of larger ones could overflow.
        if (cents > kMaxCents)
            Fail(
                m_line,
                QStringLiteral("kentän %1 rahamäärä on liian suuri").arg(QString::fromUtf8(field)));
        return sign == u'-' ? -cents : cents;
    }
    QDate Date(int at, const char* field) const
    {
        const qint64 yymmdd = Digits(at, 6, field);
        // yymmdd / 10000 is the year within 2000–2099, / 100 % 100 the month, % 100 the day; an
        // impossible month or day fails.
        const QDate date(2000 + int(yymmdd / 10000), int(yymmdd / 100 % 100), int(yymmdd % 100));
        if (!date.isValid())
            Fail(m_line, QStringLiteral("kentän %1 päiväys %2 ei ole päivä")
                             .arg(QString::fromUtf8(field))
                             .arg(yymmdd, 6, 10, QLatin1Char('0')));
        return date;
    }

private:
    QString m_text;
    qint64 m_line;
};

// The shortest a record may be: up to the last field that must be there.
int MinimumLength(int type)
{
    switch (type) {
    case 0:
        return 96;
    case 10:
    case 80:
        return 106;
    case 11:
    case 81:
        return 8;
    case 40:
        return 31;
    default:
        return 6;
    }
}

struct TTitoEntry {
    TTilitapahtuma Main;
    std::vector<TTilitapahtuma> Parts; // a batch's own transactions
    qint64 Line = 0;
};

// The extra type sits at positions 6–7; only 00 and 11 are used and any other is ignored.
void ApplyExtra(const TTietue& r, TTilitapahtuma& t)
{
    const qint64 kind = r.Digits(6, 2, "lisätiedon tyyppi");
    if (kind == 0) {
        QStringList pieces;
        // Up to twelve 35-character pieces from position 8; blank ones are dropped and the rest
        // appended to any message already there.
        for (int at = 8; at < 8 + 12 * 35; at += 35) {
            const QString piece = r.Text(at, 35);
            if (!piece.isEmpty())
                pieces.append(piece);
        }
        const QString message = pieces.join(u' ');
        t.Message = (t.Message + u' ' + message).trimmed();
    } else if (kind == 11) {
        const QString reference = r.Text(8, 35);
        // A reference from the entry itself keeps precedence over this one.
        if (TViitenumero::IsValid(reference) && t.Reference.isEmpty())
            t.Reference = TViitenumero::Compact(reference);
        const QString iban = r.Text(43, 35);
        // A non-empty IBAN replaces any earlier one.
        if (!iban.isEmpty())
            t.Iban = TViitenumero::Compact(iban);
        // The name is read at 183 for money in and at 113 otherwise.
        const QString name = t.Cents > 0 ? r.Text(183, 70) : r.Text(113, 70);
        if (!name.isEmpty())
            t.Name = name;
        const QString archive = r.Text(288, 35);
        // The entry's own archive ID, when it has one, wins.
        if (t.ArchiveId.isEmpty())
            t.ArchiveId = archive;
    }
}

TTilitapahtuma ReadEntry(const TTietue& r, bool& rejected)
{
    TTilitapahtuma t;
    t.ArchiveId = r.Text(12, 18);
    t.BookingDate = r.Date(30, "kirjauspäivä");
    const QString kind = r.Text(48, 1);
    // Type 9 marks an entry that is dropped; 3 and 4 mark reversals.
    rejected = kind == u"9";
    t.Reversal = kind == u"3" || kind == u"4";
    t.Cents = r.Amount(87, "rahamäärä");
    t.Name = r.Text(108, 35);
    const QString reference = r.Text(159, 20);
    if (TViitenumero::IsValid(reference))
        t.Reference = TViitenumero::Compact(reference);
    else if (!reference.isEmpty())
        t.Message = reference;
    return t;
}

} // namespace

TTiliote TTitolukija::Read(const QByteArray& bytes)
{
    TTiliote statement;
    std::vector<TTitoEntry> entries;
    // Cleared before each T10 is stored and set only after the push, so it points at the newest
    // element.
    TTilitapahtuma* last = nullptr; // the entry the next T11 belongs to
    bool header = false;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray raw = lines[i];
        // CRLF line ends are accepted.
        if (raw.endsWith('\r'))
            raw.chop(1);
        const qint64 lineNo = i + 1;
        if (raw.trimmed().isEmpty())
            continue;
        const QString text = QString::fromLatin1(raw);
        if (text.size() < 6 || text[0] != u'T')
            Fail(lineNo, QStringLiteral("tietue ei ala T-kirjaimella ja tunnuksella"));
        const TTietue head(text, lineNo);
        const int type = int(head.Digits(1, 2, "tietuetunnus"));
        const int length = int(head.Digits(3, 3, "tietueen pituus"));
        const int minimum = MinimumLength(type);
        // Both the actual text and the stated length must reach the type's minimum.
        if (text.size() < minimum || length < minimum)
            Fail(lineNo, QStringLiteral("tietue T%1 on katkennut (%2 merkkiä)")
                             .arg(type, 2, 10, QLatin1Char('0'))
                             .arg(text.size()));
        // Padding to at least 400 characters keeps every field read below, the last ending at
        // position 322, inside the text.
        const TTietue r(text.leftJustified(std::max<qsizetype>(length, 400), u' '), lineNo);
        if (!header && type != 0)
            Fail(lineNo, QStringLiteral("tiedosto ei ala T00-tietueella"));
        switch (type) {
        case 0: {
            // Only the first T00 is read, so the period and opening balance are the first
            // statement's.
            if (header)
                break; // a later statement of the same file: its entries follow
            header = true;
            statement.From = r.Date(26, "kauden alku");
            statement.To = r.Date(32, "kauden loppu");
            statement.OpeningCents = r.Amount(71, "alkusaldo");
            statement.HasOpening = true;
            statement.Currency = r.Text(96, 3) == u"1" ? QStringLiteral("EUR") : r.Text(96, 3);
            const QString ibanAndBic = r.Text(292, 30);
            statement.Iban = ibanAndBic.isEmpty() ? r.Text(9, 14) : ibanAndBic.section(u' ', 0, 0);
            break;
        }
        case 10: {
            bool rejected = false;
            TTilitapahtuma t = ReadEntry(r, rejected);
            const QString level = r.Text(187, 1);
            // A rejected T10 also leaves its T11 records unused.
            last = nullptr;
            if (rejected)
                break;
            // A blank or zero level is an entry of the account; other levels itemise the
            // batch entry above them.
            if (level.isEmpty() || level == u"0") {
                entries.push_back({std::move(t), {}, lineNo});
                last = &entries.back().Main;
            } else {
                // A part with no entry before it fails.
                if (entries.empty())
                    Fail(lineNo, QStringLiteral("erittelytapahtuma ilman kirjausta"));
                entries.back().Parts.push_back(std::move(t));
                last = &entries.back().Parts.back();
            }
            break;
        }
        case 11:
            if (last)
                ApplyExtra(r, *last);
            break;
        case 40:
            // Each T40 overwrites the previous one, so the last statement's closing balance stays.
            statement.ClosingCents = r.Amount(12, "loppusaldo");
            statement.HasClosing = true;
            break;
        default: // T50/T51 sums, T60/T70 the bank's own records, T80/T81 notices
            // A T11 after any other record is ignored.
            last = nullptr;
            break;
        }
    }
    // Reached only when every line is blank, since any other first record fails above.
    if (!header)
        Fail(1, QStringLiteral("tiedostossa ei ole T00-tietuetta"));
    if (!statement.HasClosing)
        Fail(lines.size(), QStringLiteral("tiedostosta puuttuu loppusaldo (T40)"));
    for (TTitoEntry& e : entries) {
        // An entry without parts is kept as it is.
        if (e.Parts.empty()) {
            statement.Transactions.push_back(std::move(e.Main));
            continue;
        }
        qint64 sum = 0;
        for (size_t p = 0; p < e.Parts.size(); ++p) {
            TTilitapahtuma& part = e.Parts[p];
            sum += part.Cents;
            // Example: batch "B7" with parts lacking their own IDs gives "B7/1" and "B7/2".
            if (part.ArchiveId.isEmpty() || part.ArchiveId == e.Main.ArchiveId)
                part.ArchiveId = e.Main.ArchiveId + QStringLiteral("/%1").arg(p + 1);
        }
        // The batch entry itself is dropped once its parts sum to it.
        if (sum != e.Main.Cents)
            Fail(e.Line, QStringLiteral("erän %1 eritelty summa %2 ei ole erän summa %3")
                             .arg(e.Main.ArchiveId, TApufunktiot::FormatCents(sum),
                                  TApufunktiot::FormatCents(e.Main.Cents)));
        for (TTilitapahtuma& part : e.Parts)
            statement.Transactions.push_back(std::move(part));
    }
    return statement;
}
