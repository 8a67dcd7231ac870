#pragma once
// What statement imports have learned, per practitioner ("tuontisaannot.pm3" in the
// practitioner folder): a confirmed row teaches its counterparty's IBAN, else its name, else
// a word of its message, the account and VAT account it was booked on, for its direction. Each rule
// is one record under a running number; confirming a rule again moves it to the end, so the key
// order is the order of confirmation and the latest wins.
#include "dob.h"

#include <vector>

struct TTuontisaanto {
    enum class Laji { Iban, Nimi, Sana };
    Laji Kind = Laji::Iban;
    QString Value; // as compared: IBAN compact, name and word a-z folded
    QString Account;
    QString VatAccount;
    // Rules of money in and money out are apart: a VAT account fits one direction only, and
    // a supplier that refunds is still a supplier.
    bool MoneyIn = true;

    // "IBAN FI…", "nimi …", "sana …": what the page tells the rule by.
    QString Caption() const;
    static QString KindText(Laji kind);
};

class TTuontisaannot : public TDob
{
public:
    TTuontisaannot(const QString& dataRoot, const QString& practitioner);
    static const QString FileName; // "tuontisaannot.pm3"

    // In order of confirmation, oldest first; records that do not read are passed over.
    std::vector<TTuontisaanto> ReadAll();
    // Each rule replaces the one of the same kind and value and goes to the end.
    void Learn(const std::vector<TTuontisaanto>& rules);
};
