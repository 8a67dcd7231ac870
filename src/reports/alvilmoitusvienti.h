#pragma once
// The export command's VAT return: `--raportti alvilmoitus --kausi yyyymm|yyyyQn|yyyy` as a
// PDF, as CSV (one line per box: code;caption;amount) or as the e-filing file (`--vero`),
// with `--y-tunnus` in place of the stored business ID.
#include "alvilmoitus.h"
#include "raporttilaatijat.h"

class TAlvilmoitusvienti
{
public:
    static bool IsCode(const QString& code) { return code == u"alvilmoitus"; }
    // Throws TArgumentError (a period outside the year: exit 2), EPelmaroError (a check of the
    // file failed, naming the box: exit 1) or TRunFault.
    static void Write(const TRaporttipyynto& request, const QString& dataRoot, const QString& pdf,
                      const QString& csv, const QString& vero);
    // The CSV's text: UTF-8 with BOM, CR LF.
    static QByteArray Csv(const TAlvIlmoitus& ilmoitus);
    static QString HelpText();
};
