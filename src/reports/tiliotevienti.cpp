/*
 * Runs the statement check from the command line and answers with an exit code. Run first checks
 * that every argument is a known option. It then takes each option's value, checks the year and
 * that the practitioner has the year file, reads the statement, gets its proposals against the
 * books and writes them through Csv. Wrong arguments give 2, errors of the statement or books give
 * 1, and unequal balances give 3 after the file is written.
 */
#include "tiliotevienti.h"

#include "raportticsv.h"

#include "core/apufunktiot.h"
#include "core/ledgerpaths.h"
#include "core/levykirjat.h"
#include "core/levypolku.h"
#include "core/pm3error.h"
#include "core/tiliote.h"
#include "core/tiliotetuonti.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace
{

// Kept apart from EPelmaroError so that Run can tell wrong arguments (code 2, with the help hint)
// from a bad statement or bad books (code 1).
struct TUsageError {
    QString text;
};

// The options that take a value; --kayttajakohtainen takes none and CheckKnown lets it through on
// its own.
const char* const kOptions[] = {"--tiliote", "--ammatinharjoittaja", "--tilikausi", "--data",
                                "--csv"};

// The argument after the first occurrence of name, or empty when name is absent. For "--csv
// out.csv" the result is "out.csv"; a lone trailing "--csv" is a usage error.
QString Option(const QStringList& arguments, const char* name)
{
    const qsizetype at = arguments.indexOf(QLatin1String(name));
    if (at < 0)
        return {};
    if (at + 1 >= arguments.size())
        throw TUsageError{QStringLiteral("Valitsimelta %1 puuttuu arvo.").arg(QLatin1String(name))};
    return arguments[at + 1];
}

void CheckKnown(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--kayttajakohtainen")
            continue;
        bool known = false;
        for (const char* option : kOptions)
            known = known || arguments[i] == QLatin1String(option);
        if (!known)
            throw TUsageError{QStringLiteral("Tuntematon valitsin: %1").arg(arguments[i])};
        // Steps over the option's value, so a value is never taken for an option; the value itself
        // is not checked here.
        ++i;
    }
}

} // namespace

const QString TTiliotevienti::Usage = QStringLiteral(
    "Käyttö: pelmaro3 --tiliote TIEDOSTO --ammatinharjoittaja NIMI --tilikausi VUOSI\n"
    "                [--data KANSIO] --csv TULOS\n"
    "Kirjoittaa tiliotteen (camt.053 tai TITO) kirjausehdotukset CSV-tiedostoon "
    "tallentamatta mitään.\n"
    "Paluuarvo 3: tiliotteen saldot eivät täsmää (tiedosto kirjoitetaan silti).\n");

bool TTiliotevienti::Requested(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--tiliote"));
}

QByteArray TTiliotevienti::Csv(const std::vector<TTiliotehdotus>& rows)
{
    QString text =
        QStringLiteral("päivä;summa;vastapuoli;viite;viesti;arkistointitunnus;tili;tila\r\n");
    for (const TTiliotehdotus& row : rows) {
        const TTilitapahtuma& t = row.Tx;
        const QStringList cells = {TApufunktiot::FormatDate(t.BookingDate),
                                   TApufunktiot::FormatCents(t.Cents),
                                   t.Name,
                                   t.Reference,
                                   t.Message,
                                   t.ArchiveId,
                                   row.Account,
                                   row.StatusText()};
        QStringList quoted;
        for (const QString& cell : cells)
            quoted.append(TRaporttiCsv::Cell(cell));
        text += quoted.join(u';') + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

int TTiliotevienti::Run(const QStringList& arguments, const QString& programFolder,
                        QTextStream& err)
{
    int code = 0;
    try {
        CheckKnown(arguments);
        const QString file = Option(arguments, "--tiliote");
        const QString practitioner = Option(arguments, "--ammatinharjoittaja").trimmed();
        const QString yearText = Option(arguments, "--tilikausi");
        const QString csv = Option(arguments, "--csv");
        // --tilikausi is left out of this test because an empty year fails toInt below and is
        // reported as not a year.
        if (file.isEmpty() || practitioner.isEmpty() || csv.isEmpty())
            throw TUsageError{QStringLiteral(
                "Anna --tiliote, --ammatinharjoittaja, --tilikausi ja --csv arvoineen.")};
        bool yearOk = false;
        const int year = yearText.toInt(&yearOk);
        if (!yearOk)
            throw TUsageError{QStringLiteral("Tilikausi ei ole vuosiluku: %1").arg(yearText)};
        // Without --data the books are looked for in pm3data under the program's folder.
        QString root = QDir::fromNativeSeparators(Option(arguments, "--data"));
        if (root.isEmpty())
            root =
                TLevypolku::InFolder(QDir(programFolder).absolutePath(), QStringLiteral("pm3data"));
        if (!root.endsWith(u'/'))
            root += u'/';
        // The year must have its tilikausi.pm3 before the statement is even read; its absence is a
        // usage error, code 2, not 1.
        if (!QFileInfo(TLedgerPaths::YearFolder(root, year, practitioner) +
                       QStringLiteral("tilikausi.pm3"))
                 .isFile())
            throw TUsageError{QStringLiteral("Ammatinharjoittajalla %1 ei ole tilikautta %2.")
                                  .arg(practitioner)
                                  .arg(year)};

        const TTiliote statement = TTiliotelukija::ReadFile(file);
        const TLevykirjat books(root);
        const std::vector<TTiliotehdotus> rows =
            TTiliotetuonti::Propose(books, root, practitioner, year, statement);
        // QSaveFile replaces the target only on commit, so a failed write leaves no half-written
        // CSV in its place.
        QSaveFile out(csv);
        const QByteArray bytes = Csv(rows);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            ThrowWriteError(csv);
        // Checked only after the file is written, so code 3 still leaves the proposals on disk, as
        // Usage tells.
        if (!statement.BalancesAgree()) {
            err << statement.BalanceMessage() << '\n';
            code = 3;
        }
    } catch (const TUsageError& e) {
        err << e.text << '\n' << QStringLiteral("Ohje: pelmaro3 --help") << '\n';
        code = 2;
    } catch (const EPelmaroError& e) {
        err << e.Text() << '\n';
        code = 1;
    }
    // Flushed so the messages reach err before the code is returned.
    err.flush();
    return code;
}
