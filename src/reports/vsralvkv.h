#pragma once
// The periodic VAT return as the file the tax service's e-filing takes (record description
// VSRALVKV): one `code:value` a line, ISO-8859-1, CR LF, from `000:VSRALVKV` to `999:1`.
#include "alvilmoitus.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <utility>
#include <vector>

class TVsralvkv
{
public:
    using TKentat = std::vector<std::pair<QString, QString>>;

    static const QString Ohjelma;  // field 048
    static const QString Tunniste; // the two characters after the business ID in field 014

    // The fields in file order: amounts of the boxes that hold anything, 308 always, 305 and
    // 306 beside 313 and 314; a nil return has 056:1 and no amounts.
    static TKentat Kentat(const TAlvIlmoitus& ilmoitus, const QString& ytunnus,
                          const QString& puhelin, const QDateTime& made);
    // Throws EPelmaroError naming the box: a business ID without its check digit, 308 that is
    // not its formula, 313 without 305, 314 without 306, a character ISO-8859-1 lacks.
    static void Tarkista(const TKentat& kentat);
    // Checked, then the bytes of the file.
    static QByteArray Tiedosto(const TAlvIlmoitus& ilmoitus, const QString& ytunnus,
                               const QString& puhelin, const QDateTime& made);
    // "ALV_1234567-1_2026Q1.txt"
    static QString TiedostoNimi(const TAlvIlmoitus& ilmoitus, const QString& ytunnus);
};
