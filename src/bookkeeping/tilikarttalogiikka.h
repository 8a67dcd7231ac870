#pragma once
// The rules of the chart of accounts page without its widgets: which groups an account may
// be put in, what the buttons allow for a typed number, and how many entries of the open
// year use an account.
#include <QList>
#include <QString>

#include <functional>

class TTilikarttaArvot;
class TTositteet;

// Which of the three buttons a typed number allows.
struct TTilinappaimet {
    bool Add = false;
    bool Delete = false;
    bool Save = false;
    bool operator==(const TTilinappaimet&) const = default;
};

class TTilikarttaLogiikka
{
public:
    // The buttons for the trimmed number and name: an existing account may be saved or
    // deleted; a new all-digit number with a name may be added; nothing else.
    // A number with a leading zero is offered nothing but the deletion of such an account
    // already stored.
    static TTilinappaimet Buttons(const TTilikarttaArvot& chart, const QString& number,
                                  const QString& name);
    static bool IsAccount(const TTilikarttaArvot& chart, const QString& number);
    // "0400" would be stored as typed, but every report and list reads it as 400, which
    // the chart then lacks.
    static bool HasLeadingZero(const QString& number);
    static const QString LeadingZeroMessage;
    // Shown with an account whose group the list does not offer.
    static const QString GroupKeptMessage;

    // Entries of the year whose account is `account` (compared as integers); step(done,
    // total) after every voucher, so a bar can follow.
    static int CountEntries(const TTositteet& vouchers, int account,
                            const std::function<void(int done, int total)>& step = {});

    // "Poistettavaan tiliin kohdistuu tilikaudella 1 vienti!" / "… 3 vientiä!"
    static QString UsedMessage(int count);
};
