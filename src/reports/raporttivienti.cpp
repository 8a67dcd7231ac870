/*
 * Writes a report to a PDF or CSV file from the command line, without the window. Run parses the
 * options, finds the report's row by its export code, and checks the practitioners, the output
 * choice, the data folder and, where needed, the fiscal year. It then builds the report with the
 * row's builder and writes it out. The VAT return code borrows the "alv" row for these checks and
 * is then written by TAlvilmoitusvienti. Argument errors end with exit code 2 and a pointer to
 * --help; run faults, unreadable vouchers and other program errors end with 1.
 */
#include "raporttivienti.h"

#include "alvilmoitusvienti.h"
#include "keruuapu.h"
#include "raportti.h"
#include "raporttiajo.h"
#include "raportticsv.h"
#include "raporttipiirto.h"
#include "raporttitaulu.h"
#include "tuloslaskelma.h"

#include "core/ledgerpaths.h"
#include "core/levykirjat.h"
#include "core/levypolku.h"
#include "core/pm3error.h"
#include "core/recordfilecache.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTextStream>

#include <optional>

namespace
{

// Options that take a value; each code reads the ones it needs.
const char* const kOptions[] = {"--raportti",  "--ammatinharjoittaja",
                                "--tilikausi", "--kuukaudet",
                                "--kuukausi",  "--ryhma",
                                "--tili",      "--data",
                                "--pdf",       "--csv",
                                "--kausi",     "--vero",
                                "--y-tunnus"};

// Options without a value. The start-up reads "--kayttajakohtainen" (the books in the user's
// own folders) before the command runs; the command only lets it pass.
const char* const kFlags[] = {"--kayttajakohtainen"};

bool IsFlag(const QString& argument)
{
    // Only an exact match counts; a flag never takes a value.
    for (const char* flag : kFlags)
        if (argument == QLatin1String(flag))
            return true;
    return false;
}

// A CSV takes the rows as they print; only paper needs the pages laid out.
void WriteReport(TRaportti& form, const QString& pdf, const QString& csv)
{
    // With a PDF name the form is laid out into pages; for CSV the form is passed as it is. Run
    // has already made sure that only one of the two names is set.
    if (!pdf.isEmpty())
        TRaporttiPiirto::WritePdf(form.Generate(), pdf);
    else
        TRaporttiCsv::Write(form, csv);
}

// The company's fiscal year as stored; nothing when its record file or record is missing.
// The file is looked for first: the command reads the books only.
std::optional<TTilikaudenTiedot> StoredYear(const QString& root, int year, const QString& name)
{
    // A missing record file gives nothing without calling ReadFiscalYear.
    if (!QFileInfo(TLedgerPaths::YearFolder(root, year, name) + QStringLiteral("tilikausi.pm3"))
             .isFile())
        return std::nullopt;
    return TLevykirjat::ReadFiscalYear(root, name, year);
}

QMap<QString, QString> ReadOptions(const QStringList& arguments, QStringList& practitioners)
{
    QMap<QString, QString> options;
    // Starts at 1 because the first argument is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (IsFlag(arguments[i]))
            continue;
        bool known = false;
        for (const char* option : kOptions) {
            if (arguments[i] != QLatin1String(option))
                continue;
            // An option as the last argument throws. Otherwise whatever follows is taken as its
            // value, even another option.
            if (i + 1 >= arguments.size())
                throw TArgumentError{
                    QStringLiteral("Valitsimelta %1 puuttuu arvo.").arg(QLatin1String(option))};
            // A repeated option keeps its last value. For "--ammatinharjoittaja A
            // --ammatinharjoittaja B" the map holds B while practitioners holds A, B in order.
            options.insert(arguments[i], arguments[i + 1]);
            if (arguments[i] == QLatin1String("--ammatinharjoittaja"))
                practitioners.append(arguments[i + 1]);
            // Skips the value just consumed.
            ++i;
            known = true;
            break;
        }
        // Any argument that is neither a flag nor a known option stops the run.
        if (!known)
            throw TArgumentError{QStringLiteral("Tuntematon valitsin: %1").arg(arguments[i])};
    }
    return options;
}

} // namespace

bool TRaporttivienti::DrawsPages(const QStringList& arguments)
{
    // True when any argument is exactly "--pdf".
    return arguments.contains(QStringLiteral("--pdf"));
}

bool TRaporttivienti::Requested(const QStringList& arguments)
{
    // "--help" counts as a request so that Run can print the help.
    return arguments.contains(QStringLiteral("--raportti")) ||
           arguments.contains(QStringLiteral("--help"));
}

QString TRaporttivienti::HelpText()
{
    QString codes;
    // Lists the export codes in the order of the report table, one per line, indented by two
    // spaces.
    for (const TRaporttirivi& row : TRaporttitaulu::Rows())
        codes += QStringLiteral("  ") + QLatin1String(row.ExportCode) + QLatin1Char('\n');
    return QStringLiteral(
               "Käyttö: pelmaro3 --raportti KOODI --ammatinharjoittaja NIMI --tilikausi VUOSI\n"
               "                [--kuukaudet vvvvkk,vvvvkk...] [--kuukausi vvvvkk]\n"
               "                [--ryhma RYHMÄ] [--tili TILI] [--data KANSIO]\n"
               "                [--kayttajakohtainen]\n"
               "                (--pdf TIEDOSTO | --csv TIEDOSTO)\n"
               "Kirjoittaa raportin tiedostoon avaamatta ikkunaa; lukee kirjanpitoa vain.\n"
               "Raporttien koodit:\n") +
           codes +
           QStringLiteral("Ilman kuukausia päiväkirja tulostuu koko tilikaudelta, "
                          "paakirja-kk tilikauden jokaiselta kuukaudelta.\n"
                          "ryhmaraportti tarvitsee tiliryhmän numeron (--ryhma), tilikartta "
                          "ei tilikautta.\n"
                          "Tuloslaskelmaan voi antaa --ammatinharjoittaja-valitsimen useasti: "
                          "yritykset yhdistetään samaan laskelmaan.\n"
                          "tilinviennit tarvitsee tilin numeron (--tili).\n"
                          "alv tulostaa --kuukausi-valitsimen kuukauden ALV-ilmoituksen.\n"
                          "Kansio on oletuksena ohjelmakansion pm3data. Järjestelmään "
                          "asennettu ohjelma, ohjelma jonka kansioon ei voi kirjoittaa tai "
                          "--kayttajakohtainen käyttää käyttäjän omaa pm3data-kansiota, "
                          "kuten ikkunakin.\n") +
           TAlvilmoitusvienti::HelpText();
}

int TRaporttivienti::Run(const QStringList& arguments, const QString& programFolder,
                         QTextStream& out, QTextStream& err)
{
    // "--help" anywhere prints the help and returns 0 before any other argument is read or
    // checked.
    if (arguments.contains(QStringLiteral("--help"))) {
        out << HelpText();
        out.flush();
        return 0;
    }
    int exitCode = 0;
    try {
        TRaporttipyynto request;
        request.options = ReadOptions(arguments, request.practitioners);
        const QString codeName = request.options.value(QStringLiteral("--raportti"));
        // The VAT return asks for the year as the VAT statement does.
        const bool vatReturn = TAlvilmoitusvienti::IsCode(codeName);
        // For a VAT return code the "alv" row supplies NeedsYear, ManyPractitioners and the
        // unknown-code check.
        const TRaporttirivi* code =
            TRaporttitaulu::ByExportCode(vatReturn ? QStringLiteral("alv") : codeName);
        if (!code)
            throw TArgumentError{QStringLiteral("Tuntematon raportti: %1").arg(codeName)};
        // With several practitioners this is the last one given, because of how the option map
        // keeps values.
        request.practitioner = request.options.value(QStringLiteral("--ammatinharjoittaja"));
        if (request.practitioner.trimmed().isEmpty())
            throw TArgumentError{QStringLiteral("Ammatinharjoittaja puuttuu.")};
        // More than one practitioner passes only for rows whose ManyPractitioners is set.
        if (request.practitioners.size() > 1 && !code->ManyPractitioners)
            throw TArgumentError{
                QStringLiteral("Useita ammatinharjoittajia voi antaa vain tuloslaskelmalle.")};
        const QString pdf = request.options.value(QStringLiteral("--pdf"));
        const QString csv = request.options.value(QStringLiteral("--csv"));
        const QString vero = request.options.value(QStringLiteral("--vero"));
        // Exactly one output must be named. "--pdf a --csv b" sums to 2 and fails, and "--vero"
        // passes only with a VAT return code.
        if (int(!pdf.isEmpty()) + int(!csv.isEmpty()) + int(!vero.isEmpty()) != 1 ||
            (!vero.isEmpty() && !vatReturn))
            throw TArgumentError{vatReturn ? QStringLiteral("Anna joko --pdf, --csv tai --vero ja "
                                                            "tiedoston nimi.")
                                           : QStringLiteral("Anna joko --pdf tai --csv ja "
                                                            "tiedoston nimi.")};
        // Without "--data" the root is pm3data in the program folder. Separators are made forward
        // slashes and a trailing '/' is ensured before TLevykirjat and StoredYear receive it.
        QString root = QDir::fromNativeSeparators(request.options.value(
            QStringLiteral("--data"),
            TLevypolku::InFolder(QDir(programFolder).absolutePath(), QStringLiteral("pm3data"))));
        if (!root.endsWith(QLatin1Char('/')))
            root += QLatin1Char('/');
        // The books live until the end of the try block; request.books points at them only while
        // the report is built and written.
        const TLevykirjat books(root);
        request.books = &books;

        std::optional<TTilikaudenTiedot> record;
        if (code->NeedsYear) {
            const QString yearText = request.options.value(QStringLiteral("--tilikausi"));
            bool yearOk = false;
            // A missing "--tilikausi" gives empty text, which fails toInt and reports an empty
            // year.
            request.year = yearText.toInt(&yearOk);
            if (!yearOk)
                throw TArgumentError{
                    QStringLiteral("Tilikausi ei ole vuosiluku: %1").arg(yearText)};
            // Every company of a combined statement must have the year.
            for (const QString& name : request.practitioners)
                if (!StoredYear(root, request.year, name))
                    throw TArgumentError{TTuloslaskelma::MissingYearMessage(request.year, name)};
            record = StoredYear(root, request.year, request.practitioner);
            if (!record)
                throw TArgumentError{
                    TTuloslaskelma::MissingYearMessage(request.year, request.practitioner)};
            // The record outlives every use of the request inside the try block.
            request.record = &*record;
        }
        if (vatReturn) {
            // The VAT return is written from the request alone; no builder from the table runs.
            TAlvilmoitusvienti::Write(request, root, pdf, csv, vero);
            return exitCode;
        }
        // The rows are collected; the parsed books would only stand beside the pages.
        request.rowsCollected = [] { TRecordFileCache::Instance().DropAll(); };
        const std::unique_ptr<TRaportti> form = code->Build(request);
        WriteReport(*form, pdf, csv);
    } catch (const TArgumentError& e) {
        // Exit code 2 marks a wrong command line and points the user to the help.
        err << e.text << '\n' << QStringLiteral("Ohje: pelmaro3 --help") << '\n';
        exitCode = 2;
    } catch (const TRunFault& e) {
        err << e.text << '\n';
        exitCode = 1;
    } catch (const EVirheellinenTosite& e) {
        // An entry no report can read, met by a report without a stop of its own.
        err << e.Text() << '\n' << TRaporttiajo::NoticeText << '\n';
        exitCode = 1;
    } catch (const EPelmaroError& e) {
        // Exceptions of other kinds are not caught here and leave Run.
        err << e.Text() << '\n';
        exitCode = 1;
    }
    err.flush();
    out.flush();
    return exitCode;
}
