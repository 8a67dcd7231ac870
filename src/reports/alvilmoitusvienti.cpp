/*
 * Implements the VAT return export. Write checks the period against the fiscal year, computes the
 * return, and writes exactly one output, chosen in the order e-filing file, CSV, PDF. The first
 * two outputs go through QSaveFile, so a failed write leaves any existing file at the path
 * unchanged.
 */
#include "alvilmoitusvienti.h"

#include "alvilmoitus.h"
#include "formalvilmoitus.h"
#include "raporttipiirto.h"
#include "vsralvkv.h"

#include "core/alvkentat.h"
#include "core/alvperustiedot.h"
#include "core/apufunktiot.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>

namespace
{

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // A short write or a failed commit throws TRunFault, naming the path with native separators,
    // and nothing is committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw TRunFault{QStringLiteral("Tiedostoa ei voitu kirjoittaa: %1")
                            .arg(QDir::toNativeSeparators(path))};
}

} // namespace

QByteArray TAlvilmoitusvienti::Csv(const TAlvIlmoitus& ilmoitus)
{
    // Starts with the UTF-8 byte order mark. Each box then gives one line, in the order TAlvKentat
    // lists the boxes.
    QByteArray bytes = "\xEF\xBB\xBF";
    for (const TAlvKentta& box : TAlvKentat::Kentat())
        bytes += (QString::number(box.Koodi) + QLatin1Char(';') + TAlvKentat::Otsikko(box.Koodi) +
                  QLatin1Char(';') + TApufunktiot::FormatCents(ilmoitus.Kentta(box.Koodi)))
                     .toUtf8() +
                 "\r\n";
    return bytes;
}

void TAlvilmoitusvienti::Write(const TRaporttipyynto& request, const QString& dataRoot,
                               const QString& pdf, const QString& csv, const QString& vero)
{
    const QString periodText = request.Option("--kausi");
    const std::optional<TAlvKausi> period = TAlvKausi::Lue(periodText);
    // A period text that does not parse ends with a usage error before anything is computed.
    if (!period)
        throw TArgumentError{
            QStringLiteral("Anna ALV-ilmoituksen kausi: --kausi vvvvkk, vvvvQn tai vvvv.")};
    // A period that shares no month with the fiscal year is an argument error, which the help text
    // gives as exit code 2.
    if (!TAlvIlmoituslaskenta::Osuu(*request.record, *period))
        throw TArgumentError{
            QStringLiteral("Kausi %1 ei kuulu tilikauteen %2.").arg(periodText).arg(request.year)};
    const QString who = request.practitioner.trimmed();
    const TAlvIlmoitus ilmoitus = TAlvIlmoituslaskenta::Laske(
        *request.books, TAlvKentat::Lue(dataRoot), who, request.year, *period);
    const TAlvPerustiedot details = TAlvPerustiedot::Lue(dataRoot, who);
    // The option wins whenever it is present, even with an empty value.
    const QString id = request.options.contains(QStringLiteral("--y-tunnus"))
                           ? request.Option("--y-tunnus")
                           : details.Ytunnus;
    // Only the first non-empty output name is written. The PDF is the fallback when neither file
    // name is given.
    if (!vero.isEmpty()) {
        WriteBytes(
            vero, TVsralvkv::Tiedosto(ilmoitus, id, details.Puhelin, QDateTime::currentDateTime()));
    } else if (!csv.isEmpty()) {
        WriteBytes(csv, Csv(ilmoitus));
    } else {
        TfrmAlvilmoitus form;
        form.PrepareReturn(who, id, ilmoitus);
        TRaporttiPiirto::WritePdf(form.Generate(), pdf);
    }
}

QString TAlvilmoitusvienti::HelpText()
{
    return QStringLiteral(
        "ALV-ilmoitus: pelmaro3 --raportti alvilmoitus --ammatinharjoittaja NIMI --tilikausi "
        "VUOSI\n"
        "                --kausi vvvvkk|vvvvQn|vvvv [--y-tunnus 1234567-8] [--data KANSIO]\n"
        "                (--pdf TIEDOSTO | --csv TIEDOSTO | --vero TIEDOSTO)\n"
        "--vero kirjoittaa verohallinnon ilmoitustiedoston (VSRALVKV); --y-tunnus korvaa "
        "ammatinharjoittajan tallennetun Y-tunnuksen. Kausi tilikauden ulkopuolella: "
        "paluuarvo 2; tiedoston tarkistus epäonnistui: paluuarvo 1.\n");
}
