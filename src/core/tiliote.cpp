/*
 * Sums a bank statement's transactions in whole cents and checks the sums against the statement's
 * opening and closing balances. It reads a statement file by looking at its first bytes to choose
 * the TITO or camt.053 reader. The sums are qint64 cents, so they are exact.
 */
#include "tiliote.h"

#include "apufunktiot.h"
#include "pm3error.h"
#include "tiliotecamt.h"
#include "tiliotetito.h"

#include <QDir>
#include <QFile>

qint64 TTiliote::MoneyInCents() const
{
    qint64 sum = 0;
    // Positive Cents are money in and negative Cents are money out; zero counts in neither sum.
    for (const TTilitapahtuma& t : Transactions)
        if (t.Cents > 0)
            sum += t.Cents;
    return sum;
}

qint64 TTiliote::MoneyOutCents() const
{
    qint64 sum = 0;
    for (const TTilitapahtuma& t : Transactions)
        if (t.Cents < 0)
            sum -= t.Cents;
    return sum;
}

bool TTiliote::BalancesAgree() const
{
    // A statement missing either balance cannot be checked, so it counts as agreeing.
    if (!HasOpening || !HasClosing)
        return true;
    // For example, opening 10000 plus 5000 in minus 1550 out must equal a closing balance of
    // 13450.
    return OpeningCents + MoneyInCents() - MoneyOutCents() == ClosingCents;
}

QString TTiliote::BalanceMessage() const
{
    // An empty text means agreement, including when a balance is missing.
    if (BalancesAgree())
        return {};
    return QStringLiteral("Saldot eivät täsmää: alkusaldo %1 + panot %2 - otot %3 = %4, "
                          "tiliotteen loppusaldo %5")
        .arg(TApufunktiot::FormatCents(OpeningCents), TApufunktiot::FormatCents(MoneyInCents()),
             TApufunktiot::FormatCents(MoneyOutCents()),
             TApufunktiot::FormatCents(OpeningCents + MoneyInCents() - MoneyOutCents()),
             TApufunktiot::FormatCents(ClosingCents));
}

TTiliote TTiliotelukija::Read(const QByteArray& bytes)
{
    qsizetype start = 0;
    // The UTF-8 byte order mark and leading spaces, tabs and line breaks are skipped only to
    // choose the reader. The chosen reader still gets the whole file unchanged.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        start = 3;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\r' ||
                                    bytes[start] == '\n' || bytes[start] == '\t'))
        ++start;
    // TITO begins with record type T00. Anything else that begins with '<' goes to the camt
    // reader.
    if (bytes.mid(start, 3) == "T00")
        return TTitolukija::Read(bytes);
    if (start < bytes.size() && bytes[start] == '<')
        return TCamtlukija::Read(bytes);
    throw EPelmaroError(QStringLiteral("Tiedosto ei ole tunnettu tiliote (camt.053 tai TITO)."));
}

TTiliote TTiliotelukija::ReadFile(const QString& path)
{
    QFile file(path);
    // The message shows the path with the platform's own separators.
    if (!file.open(QIODevice::ReadOnly))
        throw EPelmaroError(QStringLiteral("Tiliotetiedostoa %1 ei voi lukea.")
                                .arg(QDir::toNativeSeparators(path)));
    return Read(file.readAll());
}
