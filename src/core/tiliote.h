#pragma once
// A bank statement as the program reads it, whatever the bank's format: the account, the
// period, the booked balances and the booked transactions (a batch entry split into its
// own transactions). Amounts are whole cents, money in positive and money out negative.
#include <QDate>
#include <QString>

#include <vector>

struct TTilitapahtuma {
    QDate BookingDate;
    qint64 Cents = 0;  // signed: + money in, - money out
    QString Name;      // the counterparty: the payer of money in, the payee of money out
    QString Iban;      // the counterparty's account
    QString Reference; // a checked Finnish or RF reference, as the bank gave it
    QString Message;
    QString ArchiveId; // the bank's archive ID (arkistointitunnus)
    bool Reversal = false;

    bool MoneyIn() const { return Cents > 0; }
};

struct TTiliote {
    QString Iban;
    QString Currency;
    QDate From, To;
    qint64 OpeningCents = 0;
    qint64 ClosingCents = 0;
    bool HasOpening = false;
    bool HasClosing = false;
    std::vector<TTilitapahtuma> Transactions;

    qint64 MoneyInCents() const;
    qint64 MoneyOutCents() const; // positive
    // Opening + money in - money out = closing; true when a balance is missing (nothing to
    // check against).
    bool BalancesAgree() const;
    // "Saldot eivät täsmää: …" naming the figures; empty when they agree.
    QString BalanceMessage() const;
};

// Statement files as the user chooses them: the format is told by the content.
class TTiliotelukija
{
public:
    // Throws EPelmaroError with a Finnish message naming the line or element of the fault.
    static TTiliote Read(const QByteArray& bytes);
    static TTiliote ReadFile(const QString& path);
};
