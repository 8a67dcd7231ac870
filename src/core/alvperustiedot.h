#pragma once
// A practitioner's VAT details: business ID (Y-tunnus), the length of the VAT period and the
// contact phone of the return. Kept in "alvtiedot.pm3" in the practitioner's folder, one
// record "ALV", so that no existing file changes its fields.
#include "alvkausi.h"

#include <QString>

struct TAlvPerustiedot {
    QString Ytunnus;
    TAlvKausi::TPituus Kausi = TAlvKausi::Kuukausi;
    QString Puhelin;

    // Read from the folder; defaults (month, no ID) when there is no record.
    static TAlvPerustiedot Lue(const QString& dataRoot, const QString& practitioner);
    // Why the details cannot be saved; empty when they can.
    QString Virhe() const;
    // Checks (Virhe thrown as EPelmaroError) and writes.
    void Kirjoita(const QString& dataRoot, const QString& practitioner) const;
};

class TYtunnus
{
public:
    // "NNNNNNN-N" with its check digit: weights 7, 9, 10, 5, 8, 4, 2; remainder 0 gives 0,
    // 1 is never issued, else 11 - remainder.
    static bool Kelvollinen(const QString& ytunnus);
    // The check digit of seven digits; -1 when none exists.
    static int Tarkiste(const QString& seitseman);
    // Why the text is no business ID (empty when it is one).
    static QString Virhe(const QString& ytunnus);
};
