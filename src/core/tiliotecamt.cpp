/*
 * Reads a camt statement or notification XML in one pass with QXmlStreamReader and fills a
 * TTiliote. Run keeps a stack of element ids (m_path) and a count per id (m_depth), so End can
 * test the innermost elements with Tail and any ancestor with Inside. Start tags open a statement,
 * an entry, a TxDtls or a balance. End tags store their trimmed text wherever the path places it.
 * Closing a Ntry hands the gathered raw text to EntryDone, which checks it and appends
 * transactions; every error throws through Fail with a line number.
 */
#include "tiliotecamt.h"

#include "apufunktiot.h"
#include "pm3error.h"
#include "viitenumero.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{

// The element names the reader looks at; every other name is Other.
enum class E : quint8 {
    // Other stands for every name the map lacks; such elements still go on the path, so a Tail
    // that spans them does not match.
    Other,
    Document,
    Stmt,
    Ntfctn,
    Ntry,
    TxDtls,
    Bal,
    Amt,
    CdtDbtInd,
    RvslInd,
    Sts,
    Cd,
    BookgDt,
    Dt,
    DtTm,
    AcctSvcrRef,
    AddtlNtryInf,
    Refs,
    TxAmt,
    RltdPties,
    Dbtr,
    Cdtr,
    UltmtDbtr,
    UltmtCdtr,
    Nm,
    DbtrAcct,
    CdtrAcct,
    Id,
    IBAN,
    CdtrRefInf,
    Ref,
    RmtInf,
    Ustrd,
    Acct,
    Ccy,
    FrToDt,
    FrDtTm,
    ToDtTm,
    FrDt,
    ToDt,
    Tp,
    CdOrPrtry,
    // Count is the number of ids and sizes m_depth.
    Count
};

E NameId(QStringView name)
{
    // Built once on the first call; the keys view string literals, which live for the whole run.
    static const std::unordered_map<std::u16string_view, E> ids = [] {
        std::unordered_map<std::u16string_view, E> map;
        map.emplace(u"Document", E::Document);
        map.emplace(u"Stmt", E::Stmt);
        map.emplace(u"Ntfctn", E::Ntfctn);
        map.emplace(u"Ntry", E::Ntry);
        map.emplace(u"TxDtls", E::TxDtls);
        map.emplace(u"Bal", E::Bal);
        map.emplace(u"Amt", E::Amt);
        map.emplace(u"CdtDbtInd", E::CdtDbtInd);
        map.emplace(u"RvslInd", E::RvslInd);
        map.emplace(u"Sts", E::Sts);
        map.emplace(u"Cd", E::Cd);
        map.emplace(u"BookgDt", E::BookgDt);
        map.emplace(u"Dt", E::Dt);
        map.emplace(u"DtTm", E::DtTm);
        map.emplace(u"AcctSvcrRef", E::AcctSvcrRef);
        map.emplace(u"AddtlNtryInf", E::AddtlNtryInf);
        map.emplace(u"Refs", E::Refs);
        map.emplace(u"TxAmt", E::TxAmt);
        map.emplace(u"RltdPties", E::RltdPties);
        map.emplace(u"Dbtr", E::Dbtr);
        map.emplace(u"Cdtr", E::Cdtr);
        map.emplace(u"UltmtDbtr", E::UltmtDbtr);
        map.emplace(u"UltmtCdtr", E::UltmtCdtr);
        map.emplace(u"Nm", E::Nm);
        map.emplace(u"DbtrAcct", E::DbtrAcct);
        map.emplace(u"CdtrAcct", E::CdtrAcct);
        map.emplace(u"Id", E::Id);
        map.emplace(u"IBAN", E::IBAN);
        map.emplace(u"CdtrRefInf", E::CdtrRefInf);
        map.emplace(u"Ref", E::Ref);
        map.emplace(u"RmtInf", E::RmtInf);
        map.emplace(u"Ustrd", E::Ustrd);
        map.emplace(u"Acct", E::Acct);
        map.emplace(u"Ccy", E::Ccy);
        map.emplace(u"FrToDt", E::FrToDt);
        map.emplace(u"FrDtTm", E::FrDtTm);
        map.emplace(u"ToDtTm", E::ToDtTm);
        map.emplace(u"FrDt", E::FrDt);
        map.emplace(u"ToDt", E::ToDt);
        map.emplace(u"Tp", E::Tp);
        map.emplace(u"CdOrPrtry", E::CdOrPrtry);
        return map;
    }();
    // The lookup views the reader's UTF-16 name without copying it into a QString.
    const auto found = ids.find(std::u16string_view(name.utf16(), size_t(name.size())));
    return found == ids.end() ? E::Other : found->second;
}

// Raw text of one TxDtls, kept unparsed until its entry closes; Line is where the TxDtls opened,
// for error messages.
struct TCamtTx {
    QString Amount, Direction, ArchiveId, DebtorName, DebtorIban, CreditorName, CreditorIban,
        Reference;
    QStringList Messages;
    qint64 Line = 0;
};

// Raw text of one Ntry and its TxDtls; Status stays empty unless the file gives one.
struct TCamtEntry {
    QString Amount, Direction, Reversal, Status, BookingDate, ArchiveId, Info;
    std::vector<TCamtTx> Txs;
    qint64 Line = 0;
};

struct TCamtBalance {
    QString Code, Amount, Direction;
    qint64 Line = 0;
};

// Its state belongs to a single pass over one byte array.
class TCamtWalk
{
public:
    explicit TCamtWalk(const QByteArray& bytes) : m_xml(bytes) {}
    TTiliote Run();

private:
    [[noreturn]] void Fail(const QString& what, qint64 line) const
    {
        throw EPelmaroError(
            QStringLiteral("Tiliotetiedoston virhe rivillä %1: %2").arg(line).arg(what));
    }
    // The innermost elements are these, innermost last.
    bool Tail(std::initializer_list<E> names) const;
    // Matches an ancestor at any depth, unlike Tail, which needs the exact innermost run.
    bool Inside(E name) const { return m_depth[size_t(name)] > 0; }
    qint64 Cents(const QString& text, const char* element, qint64 line) const;
    qint64 Signed(const QString& amount, const QString& direction, qint64 line) const;
    QDate Date(const QString& text, const char* element, qint64 line) const;
    void End(const QString& text);
    void EntryDone();

    QXmlStreamReader m_xml;
    std::vector<E> m_path;
    // Kept in step with m_path on every push and pop, so Inside costs one array read.
    int m_depth[size_t(E::Count)] = {}; // how many of each name the path holds
    TTiliote m_statement;
    // True between a Stmt or Ntfctn start and its end; End ignores everything outside.
    bool m_inStatement = false;
    // Set by the first Stmt or Ntfctn; Run fails without one.
    bool m_sawStatement = false;
    TCamtEntry m_entry;
    TCamtBalance m_balance;
    // True from a Ntry start until its end tag is handled.
    bool m_inEntry = false;
};

// Compares the last names.size() path entries in order. With path Document, Stmt, Ntry, Amt,
// Tail({Ntry, Amt}) is true and Tail({TxAmt, Amt}) is false.
bool TCamtWalk::Tail(std::initializer_list<E> names) const
{
    if (names.size() > m_path.size())
        return false;
    size_t i = m_path.size() - names.size();
    for (const E name : names)
        if (m_path[i++] != name)
            return false;
    return true;
}

// Accepts only digits with an optional dot and at most two decimals, with no sign or comma. "12.5"
// gives whole 12 and part "5", padded to "50", so 1250; "3" gives 300; ".5" fails for its empty
// whole part.
qint64 TCamtWalk::Cents(const QString& text, const char* element, qint64 line) const
{
    const QString t = text.trimmed();
    const qsizetype dot = t.indexOf(u'.');
    const QString whole = dot < 0 ? t : t.left(dot);
    const QString part = dot < 0 ? QString() : t.mid(dot + 1);
    // Up to a thousand billion euros: sums of many stay far from overflowing.
    bool ok = !whole.isEmpty() && whole.size() <= 12 && part.size() <= 2;
    for (const QChar c : whole + part)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        Fail(QStringLiteral("virheellinen summa '%1' elementissä %2")
                 .arg(t, QString::fromUtf8(element)),
             line);
    return whole.toLongLong() * 100 + (part + QStringLiteral("00")).left(2).toLongLong();
}

// CRDT keeps the amount, DBIT negates it; any other indicator, empty included, fails.
qint64 TCamtWalk::Signed(const QString& amount, const QString& direction, qint64 line) const
{
    const qint64 cents = Cents(amount, "Amt", line);
    if (direction == u"CRDT")
        return cents;
    if (direction == u"DBIT")
        return -cents;
    Fail(QStringLiteral("CdtDbtInd '%1' ei ole CRDT eikä DBIT").arg(direction), line);
}

QDate TCamtWalk::Date(const QString& text, const char* element, qint64 line) const
{
    // left(10) keeps the date part of an ISO date-time, so DtTm and FrDtTm values read as their
    // date.
    const QDate date = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
    if (!date.isValid())
        Fail(QStringLiteral("virheellinen päiväys '%1' elementissä %2")
                 .arg(text.trimmed(), QString::fromUtf8(element)),
             line);
    return date;
}

TTiliote TCamtWalk::Run()
{
    // Holds the character data since the last start or end tag; for a leaf element that is its
    // whole content.
    QString text;
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const E name = NameId(m_xml.name());
            // The first element must be Document, whatever its namespace.
            if (m_path.empty() && name != E::Document)
                Fail(QStringLiteral("tiedosto ei ole camt-tiliote (juurena %1)")
                         .arg(m_xml.name().toString()),
                     m_xml.lineNumber());
            m_path.push_back(name);
            ++m_depth[size_t(name)];
            text.clear();
            const qint64 line = m_xml.lineNumber();
            if (name == E::Stmt || name == E::Ntfctn) {
                m_inStatement = true;
                m_sawStatement = true;
            } else if (m_inStatement && name == E::Ntry && !m_inEntry) {
                m_entry = TCamtEntry();
                m_entry.Line = line;
                m_inEntry = true;
            } else if (m_inEntry && name == E::TxDtls) {
                m_entry.Txs.emplace_back();
                m_entry.Txs.back().Line = line;
            } else if (m_inStatement && !m_inEntry && name == E::Bal) {
                m_balance = TCamtBalance();
                m_balance.Line = line;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            text += m_xml.text();
            break;
        case QXmlStreamReader::EndElement:
            // End runs before the pop, so the closing element is still innermost and Tail({Ntry})
            // can see a Ntry closing.
            End(text);
            text.clear();
            --m_depth[size_t(m_path.back())];
            m_path.pop_back();
            break;
        default:
            break;
        }
    }
    // Covers malformed XML and a file that ends before its elements close.
    if (m_xml.hasError())
        Fail(m_xml.name().isEmpty()
                 ? QStringLiteral("XML ei ole ehjä")
                 : QStringLiteral("XML ei ole ehjä (%1)").arg(m_xml.name().toString()),
             m_xml.lineNumber());
    if (!m_sawStatement)
        Fail(QStringLiteral("tiedostossa ei ole Stmt-elementtiä"), m_xml.lineNumber());
    return std::move(m_statement);
}

void TCamtWalk::End(const QString& text)
{
    const qint64 line = m_xml.lineNumber();
    const QString value = text.trimmed();
    if (!m_inStatement)
        return;
    if (m_inEntry) {
        // Fields go to the latest TxDtls only while a TxDtls is open; entry-level elements after
        // it reach the entry code below.
        TCamtTx* tx = m_entry.Txs.empty() || !Inside(E::TxDtls) ? nullptr : &m_entry.Txs.back();
        if (tx) {
            if (Tail({E::Refs, E::AcctSvcrRef}))
                tx->ArchiveId = value;
            else if (Tail({E::TxAmt, E::Amt}) || Tail({E::TxDtls, E::Amt}))
                tx->Amount = value;
            else if (Tail({E::TxDtls, E::CdtDbtInd}))
                tx->Direction = value;
            else if (Inside(E::RltdPties) && Inside(E::Dbtr) && Tail({E::Nm}) &&
                     !Inside(E::UltmtDbtr))
                tx->DebtorName = value;
            else if (Inside(E::RltdPties) && Inside(E::Cdtr) && Tail({E::Nm}) &&
                     !Inside(E::UltmtCdtr))
                tx->CreditorName = value;
            else if (Tail({E::DbtrAcct, E::Id, E::IBAN}))
                tx->DebtorIban = value;
            else if (Tail({E::CdtrAcct, E::Id, E::IBAN}))
                tx->CreditorIban = value;
            else if (Tail({E::CdtrRefInf, E::Ref}))
                tx->Reference = value;
            else if (Tail({E::RmtInf, E::Ustrd}) && !value.isEmpty())
                tx->Messages.append(value);
            // Inside a TxDtls nothing falls through to the entry fields.
            return;
        }
        if (Tail({E::Ntry, E::Amt}))
            m_entry.Amount = value;
        else if (Tail({E::Ntry, E::CdtDbtInd}))
            m_entry.Direction = value;
        else if (Tail({E::Ntry, E::RvslInd}))
            m_entry.Reversal = value;
        else if (Tail({E::Ntry, E::Sts}) || Tail({E::Ntry, E::Sts, E::Cd})) {
            if (!value.isEmpty())
                m_entry.Status = value;
        } else if (Tail({E::BookgDt, E::Dt}) || Tail({E::BookgDt, E::DtTm}))
            m_entry.BookingDate = value;
        else if (Tail({E::Ntry, E::AcctSvcrRef}))
            m_entry.ArchiveId = value;
        else if (Tail({E::Ntry, E::AddtlNtryInf}))
            m_entry.Info = value;
        else if (Tail({E::Ntry})) {
            // The closing Ntry is itself innermost here, so this matches only the entry's end tag.
            m_inEntry = false;
            EntryDone();
        }
        return;
    }
    // The account IBAN is read from either a Stmt or an Ntfctn.
    if (Tail({E::Stmt, E::Acct, E::Id, E::IBAN}) || Tail({E::Ntfctn, E::Acct, E::Id, E::IBAN}))
        m_statement.Iban = value;
    else if (Tail({E::Acct, E::Ccy})) {
        m_statement.Currency = value;
        // Any currency but EUR stops the read at this line.
        if (value != u"EUR")
            Fail(QStringLiteral("tilin valuutta %1 ei ole euro").arg(value), line);
    } else if (Tail({E::FrToDt, E::FrDtTm}) || Tail({E::FrToDt, E::FrDt})) {
        // Over several statements the earliest start is kept; FrDt and FrDtTm both land here.
        const QDate from = Date(value, "FrDtTm", line);
        if (!m_statement.From.isValid() || from < m_statement.From)
            m_statement.From = from;
    } else if (Tail({E::FrToDt, E::ToDtTm}) || Tail({E::FrToDt, E::ToDt})) {
        // The latest end over all statements is kept.
        const QDate to = Date(value, "ToDtTm", line);
        if (!m_statement.To.isValid() || to > m_statement.To)
            m_statement.To = to;
    } else if (Tail({E::Bal, E::Tp, E::CdOrPrtry, E::Cd}))
        m_balance.Code = value;
    else if (Tail({E::Bal, E::Amt}))
        m_balance.Amount = value;
    else if (Tail({E::Bal, E::CdtDbtInd}))
        m_balance.Direction = value;
    else if (Tail({E::Stmt, E::Bal})) {
        // The balance needs a CRDT or DBIT indicator and is reported at the line where its Bal
        // opened. Only balances directly inside a Stmt are used.
        const qint64 cents = Signed(m_balance.Amount, m_balance.Direction, m_balance.Line);
        // Several statements in one file run on from each other: the first opens, the
        // last closes.
        if (m_balance.Code == u"OPBD" && !m_statement.HasOpening) {
            m_statement.OpeningCents = cents;
            m_statement.HasOpening = true;
        } else if (m_balance.Code == u"CLBD") {
            m_statement.ClosingCents = cents;
            m_statement.HasClosing = true;
        }
    } else if (Tail({E::Stmt}) || Tail({E::Ntfctn})) {
        // A following Stmt sets the flag again.
        m_inStatement = false;
    }
}

void TCamtWalk::EntryDone()
{
    // Turns the finished m_entry into one transaction per TxDtls, or one for an entry without any.
    const TCamtEntry& e = m_entry;
    // Only booked entries change the balance; pending ones come again once booked.
    if (!e.Status.isEmpty() && e.Status != u"BOOK")
        return;
    // Both checks come after the status test, so pending entries may lack these fields.
    if (e.Amount.isEmpty())
        Fail(QStringLiteral("kirjaukselta (Ntry) puuttuu Amt"), e.Line);
    if (e.BookingDate.isEmpty())
        Fail(QStringLiteral("kirjaukselta (Ntry) puuttuu BookgDt"), e.Line);
    // The entry's own indicator must be valid even for a batch whose parts carry their own.
    const qint64 entryCents = Signed(e.Amount, e.Direction, e.Line);
    const QDate date = Date(e.BookingDate, "BookgDt", e.Line);
    // "true" in any letter case marks a reversal; anything else, empty included, does not.
    const bool reversal = e.Reversal.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    // A single TxDtls is not a batch: the entry's amount is used and the TxDtls only adds details.
    const bool batch = e.Txs.size() > 1;
    std::vector<TTilitapahtuma> made;
    qint64 sum = 0;
    // An entry without TxDtls loops once over one empty detail, so name, IBAN and reference stay
    // empty and the message falls back to Info.
    const std::vector<TCamtTx> single(e.Txs.empty() ? 1 : 0);
    const std::vector<TCamtTx>& txs = e.Txs.empty() ? single : e.Txs;
    for (size_t i = 0; i < txs.size(); ++i) {
        const TCamtTx& tx = txs[i];
        TTilitapahtuma t;
        t.BookingDate = date;
        t.Reversal = reversal;
        if (batch) {
            if (tx.Amount.isEmpty())
                Fail(QStringLiteral("erän tapahtumalta (TxDtls) puuttuu oma summa"), tx.Line);
            // A part without its own indicator takes the entry's.
            const QString direction = tx.Direction.isEmpty() ? e.Direction : tx.Direction;
            t.Cents = Signed(tx.Amount, direction, tx.Line);
        } else {
            t.Cents = entryCents;
        }
        sum += t.Cents;
        // Example: entry ID "A1" split into three parts without IDs gives "A1/1", "A1/2" and
        // "A1/3".
        t.ArchiveId = !tx.ArchiveId.isEmpty() ? tx.ArchiveId
                      : batch && !e.ArchiveId.isEmpty()
                          ? e.ArchiveId + QStringLiteral("/%1").arg(i + 1)
                          : e.ArchiveId;
        // The counterparty is the payer for money in and the payee otherwise; zero cents counts as
        // money out.
        t.Name = t.Cents > 0 ? tx.DebtorName : tx.CreditorName;
        t.Iban = TViitenumero::Compact(t.Cents > 0 ? tx.DebtorIban : tx.CreditorIban);
        QString message = tx.Messages.join(u' ');
        // An unchecked reference is kept in the message, never trusted as a reference.
        if (TViitenumero::IsValid(tx.Reference))
            t.Reference = TViitenumero::Compact(tx.Reference);
        else if (!tx.Reference.isEmpty())
            message = (tx.Reference + u' ' + message).trimmed();
        // Info stands in only when neither Ustrd nor a reference that did not check gave any text.
        t.Message = message.isEmpty() ? e.Info : message;
        made.push_back(std::move(t));
    }
    // Example: an entry of 100.00 CRDT with parts of 60.00 and 40.00 CRDT sums to 10000 and
    // passes; were the 40.00 DBIT, the sum 2000 would fail.
    if (batch && sum != entryCents)
        Fail(QStringLiteral("erän tapahtumien summa %1 ei ole kirjauksen summa %2")
                 .arg(TApufunktiot::FormatCents(sum), TApufunktiot::FormatCents(entryCents)),
             e.Line);
    // Transactions are appended only after the sum check.
    for (TTilitapahtuma& t : made)
        m_statement.Transactions.push_back(std::move(t));
}

} // namespace

// A fresh walker per call, so no state carries over between files.
TTiliote TCamtlukija::Read(const QByteArray& bytes)
{
    return TCamtWalk(bytes).Run();
}
