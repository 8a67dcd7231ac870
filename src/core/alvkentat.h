#pragma once
// The boxes of the periodic VAT return with their captions, in the tax service's order, and
// the box code an account may carry (kept in "alvkoodit.pm3" beside the chart, a record per
// account with its field `koodi`) for the boxes no rate gives: EU, import, zero rate and
// reverse charge.
#include <QHash>
#include <QString>

#include <vector>

struct TAlvKentta {
    int Koodi;
    const char* Otsikko;   // null: made from the rate table (301-303)
    bool TililleValittava; // an account may be marked for it
};

class TAlvKentat
{
public:
    // 301-320 as the tax service shows them.
    static const std::vector<TAlvKentta>& Kentat();
    static QString Otsikko(int koodi); // empty for another code; 301: "... 25,5 % / 24 %"
    static bool TililleValittava(int koodi);

    // Account number (trimmed) -> box code. Codes that no account may carry are left out.
    static QHash<QString, int> Lue(const QString& dataRoot);
    // Marks the account for the box; 0 takes the mark away.
    static void Aseta(const QString& dataRoot, const QString& account, int koodi);
};
