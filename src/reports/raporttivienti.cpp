#include "raporttivienti.h"

#include "alvlaskenta.h"
#include "formalv.h"
#include "formkayttoomaisuus.h"
#include "formmatriisi.h"
#include "formpkirja.h"
#include "formpoistolaskelma.h"
#include "formtilikartta.h"
#include "formtilinakyma.h"
#include "formtiliryhma.h"
#include "formtulos.h"
#include "formvaihtoomaisuus.h"
#include "keruuapu.h"
#include "raporttiajo.h"
#include "raportticsv.h"
#include "raporttipiirto.h"
#include "tilinakyma.h"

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

struct TArgumentError {
    QString text;
};

// A run that found a fault in the books: the window's message, exit code 1.
struct TRunFault {
    QString text;
};

// What one export run asks for, read from the command line.
struct TPyynto {
    QString root;
    QString practitioner;
    QStringList practitioners; // --ammatinharjoittaja may repeat for the combined statement
    int year = 0;
    const TKirjalahde* books = nullptr;        // the books under root
    const TTilikaudenTiedot* record = nullptr; // null for a code that needs no year
    QMap<QString, QString> options;

    QString Option(const char* name) const { return options.value(QLatin1String(name)).trimmed(); }
};

using TLaatija = TRaporttiSivut (*)(const TPyynto&);

struct TKoodi {
    const char* name;
    bool needsYear;
    TLaatija build;
    bool manyPractitioners = false;
};

// Journal, ledger and voucher list share one run; months come from --kuukaudet.
TRaporttiSivut JournalRun(const TPyynto& request, int code, bool byMonths)
{
    TRaporttiajo::TValinnat choices;
    choices.Code = code;
    const QString monthsText = request.Option("--kuukaudet");
    choices.WholePeriod = !byMonths && monthsText.isEmpty();
    if (!monthsText.isEmpty()) {
        for (const QString& part : monthsText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString month = part.trimmed();
            if (month.size() != 6 || request.record->MonthIndex(month.toInt()) < 0)
                throw TArgumentError{
                    QStringLiteral("Kuukausi %1 ei kuulu tilikauteen.").arg(month)};
            choices.Months.append(month.toInt());
        }
    } else if (byMonths) {
        for (const QString& month : request.record->Months)
            choices.Months.append(month.toInt());
    }
    TfrmPkirja form;
    const int invalid =
        TRaporttiajo::Build(form, *request.books, request.year, request.practitioner, choices);
    // The rows are collected; the parsed books would only stand beside the pages.
    TRecordFileCache::Instance().DropAll();
    if (invalid != 0)
        throw TRunFault{TRaporttiajo::InvalidVoucherMessage(invalid) + QLatin1Char('\n') +
                        TRaporttiajo::NoticeText};
    return form.Generate();
}

TRaporttiSivut Journal(const TPyynto& r)
{
    return JournalRun(r, TRaporttiajo::Journal, false);
}
TRaporttiSivut Ledger(const TPyynto& r)
{
    return JournalRun(r, TRaporttiajo::Ledger, false);
}
TRaporttiSivut LedgerByMonth(const TPyynto& r)
{
    return JournalRun(r, TRaporttiajo::Ledger, true);
}
TRaporttiSivut VoucherList(const TPyynto& r)
{
    return JournalRun(r, TRaporttiajo::VoucherList, false);
}

// The chart is shared by all years: the practitioner only titles its pages.
TRaporttiSivut Chart(const TPyynto& request)
{
    TfrmTilikartta form;
    form.PrepareChartPrint(*request.books, request.practitioner);
    return form.Generate();
}

TRaporttiSivut GroupReport(const TPyynto& request)
{
    const QString groupText = request.Option("--ryhma");
    bool groupOk = false;
    const int group = groupText.toInt(&groupOk);
    if (!groupOk || group < 0)
        throw TArgumentError{QStringLiteral("Tiliryhmä ei ole numero: %1").arg(groupText)};
    TfrmTiliryhma form;
    form.PrepareGroupReport(*request.books, request.practitioner, request.year);
    form.BuildGroupReport(group);
    return form.Generate();
}

TRaporttiSivut Matrix(const TPyynto& request)
{
    if (!request.Option("--kuukaudet").isEmpty())
        throw TArgumentError{QStringLiteral("Tilimatriisi tulostuu aina koko tilikaudelta.")};
    TfrmMatriisi form;
    form.PrepareMatrix(*request.books, request.practitioner, request.year);
    form.BuildMatrix();
    return form.Generate();
}

// The monthly VAT statement of one month; never stores the year-end balance.
TRaporttiSivut VatStatement(const TPyynto& request)
{
    const QString monthText = request.Option("--kuukausi");
    if (monthText.isEmpty())
        throw TArgumentError{QStringLiteral("Anna ALV-ilmoituksen kuukausi: --kuukausi vvvvkk.")};
    const int k = monthText.size() == 6 ? request.record->MonthIndex(monthText.toInt()) : -1;
    if (k < 0)
        throw TArgumentError{QStringLiteral("Kuukausi %1 ei kuulu tilikauteen.").arg(monthText)};
    TAlvlaskenta vat(request.practitioner.trimmed(), request.year);
    vat.CollectVatFigures(*request.books);
    TfrmAlv form;
    form.PrepareVatPrint(vat, k);
    return form.Generate();
}

// The statement of the practitioners together, as the combined statement prints it; the
// reserves are computed but not stored.
TRaporttiSivut Statement(const TPyynto& request)
{
    TfrmTulos form;
    form.PrepareStatement(*request.books, TTuloslaskelma::CombinedHeading(request.practitioners),
                          request.year);
    const int invalid = form.BuildStatement(request.practitioners);
    if (invalid != 0)
        throw TRunFault{TTuloslaskelma::OtherCompanyErrorLines(form.FailingCompany(), invalid)
                            .mid(2)
                            .join(QLatin1Char('\n'))};
    return form.Generate();
}

void RefuseMonths(const TPyynto& request, const QString& code)
{
    if (!request.Option("--kuukaudet").isEmpty())
        throw TArgumentError{QStringLiteral("Raportille %1 ei anneta kuukausia.").arg(code)};
}

TRaporttiSivut AssetRegister(const TPyynto& request)
{
    RefuseMonths(request, QStringLiteral("kayttoomaisuus"));
    TfrmKayttoomaisuus form;
    form.PrepareAssetPrint(*request.books, request.practitioner, request.year);
    form.AddAssetGrid(request.books->AssetRows(request.practitioner));
    return form.Generate();
}

// Computed with the year's stored percentage; never posts or stores anything.
TRaporttiSivut DepreciationStatement(const TPyynto& request)
{
    RefuseMonths(request, QStringLiteral("poistolaskelma"));
    const TTilikaudenTiedot& record = *request.record;
    const QString percentage = record.Percentage;
    const auto statement = TPoistolaskelma::Compute(
        TPoistolaskelma::Gather(*request.books, request.practitioner, request.year), percentage,
        record.Locked());
    if (!statement)
        throw EPelmaroError(
            QStringLiteral("Tilikauden poistoprosentti ei ole kokonaisluku: %1").arg(percentage));
    TfrmPoistolaskelma form;
    form.PrepareStatementPrint(*request.books, request.practitioner, request.year, *statement,
                               *TPoistolaskelma::Percentage(percentage));
    return form.Generate();
}

// The stored inventory count with its total, as saved.
TRaporttiSivut InventoryCount(const TPyynto& request)
{
    TfrmVaihtoomaisuus form;
    form.PrepareInventoryPrint(*request.books, request.practitioner, request.year);
    form.AddInventoryRows(request.books->InventoryRows(request.practitioner, request.year));
    return form.Generate();
}

// The account view's print of one account of the chart, as its page prints it.
TRaporttiSivut AccountEntries(const TPyynto& request)
{
    if (!request.Option("--kuukaudet").isEmpty())
        throw TArgumentError{QStringLiteral("Tilin viennit tulostuvat aina koko tilikaudelta.")};
    const QString accountText = request.Option("--tili");
    if (accountText.isEmpty())
        throw TArgumentError{QStringLiteral("Tilin numero puuttuu (--tili).")};
    bool ok = false;
    const int account = accountText.toInt(&ok);
    const std::shared_ptr<const TTilikarttaArvot> chart = request.books->Chart();
    const TTiliArvo* chartAccount = ok ? chart->Account(QString::number(account)) : nullptr;
    if (!chartAccount)
        throw TArgumentError{QStringLiteral("Tiliä %1 ei ole tilikartassa.").arg(accountText)};
    const TTapahtumat entries(*request.books, request.practitioner, request.year, 0,
                              TTapahtumat::AllMonths, ByAccountAndDate, 4);
    const QList<QStringList> rows = TTilinakyma::AccountRows(entries, account);
    TfrmTilinakyma form;
    form.PrepareAccountPrint(*request.books, request.practitioner, chartAccount->Name,
                             QString::number(account), request.year);
    if (TTilinakyma::HasEntries(rows))
        form.AddAccountViewGrid(rows);
    return form.Generate();
}

const TKoodi kCodes[] = {
    {"paivakirja", true, Journal},
    {"paakirja", true, Ledger},
    {"paakirja-kk", true, LedgerByMonth},
    {"tositeluettelo", true, VoucherList},
    {"tilikartta", false, Chart},
    {"ryhmaraportti", true, GroupReport},
    {"tilinviennit", true, AccountEntries},
    {"matriisi", true, Matrix},
    {"tuloslaskelma", true, Statement, true},
    {"alv", true, VatStatement},
    {"inventaario", true, InventoryCount},
    {"kayttoomaisuus", true, AssetRegister},
    {"poistolaskelma", true, DepreciationStatement},
};

// Options that take a value; each code reads the ones it needs.
const char* const kOptions[] = {"--raportti",  "--ammatinharjoittaja",
                                "--tilikausi", "--kuukaudet",
                                "--kuukausi",  "--ryhma",
                                "--tili",      "--data",
                                "--pdf",       "--csv"};

// Options without a value. The start-up reads "--kayttajakohtainen" (the books in the user's
// own folders) before the command runs; the command only lets it pass.
const char* const kFlags[] = {"--kayttajakohtainen"};

bool IsFlag(const QString& argument)
{
    for (const char* flag : kFlags)
        if (argument == QLatin1String(flag))
            return true;
    return false;
}

const TKoodi* FindCode(const QString& name)
{
    for (const TKoodi& code : kCodes)
        if (name == QLatin1String(code.name))
            return &code;
    return nullptr;
}

void WritePages(const TRaporttiSivut& pages, const QString& pdf, const QString& csv)
{
    if (!pdf.isEmpty())
        TRaporttiPiirto::WritePdf(pages, pdf);
    else
        TRaporttiCsv::Write(pages, csv);
}

QMap<QString, QString> ReadOptions(const QStringList& arguments, QStringList& practitioners)
{
    QMap<QString, QString> options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (IsFlag(arguments[i]))
            continue;
        bool known = false;
        for (const char* option : kOptions) {
            if (arguments[i] != QLatin1String(option))
                continue;
            if (i + 1 >= arguments.size())
                throw TArgumentError{
                    QStringLiteral("Valitsimelta %1 puuttuu arvo.").arg(QLatin1String(option))};
            options.insert(arguments[i], arguments[i + 1]);
            if (arguments[i] == QLatin1String("--ammatinharjoittaja"))
                practitioners.append(arguments[i + 1]);
            ++i;
            known = true;
            break;
        }
        if (!known)
            throw TArgumentError{QStringLiteral("Tuntematon valitsin: %1").arg(arguments[i])};
    }
    return options;
}

} // namespace

bool TRaporttivienti::Requested(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--raportti")) ||
           arguments.contains(QStringLiteral("--help"));
}

QString TRaporttivienti::HelpText()
{
    QString codes;
    for (const TKoodi& code : kCodes)
        codes += QStringLiteral("  ") + QLatin1String(code.name) + QLatin1Char('\n');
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
                          "kuten ikkunakin.\n");
}

int TRaporttivienti::Run(const QStringList& arguments, const QString& programFolder,
                         QTextStream& out, QTextStream& err)
{
    if (arguments.contains(QStringLiteral("--help"))) {
        out << HelpText();
        out.flush();
        return 0;
    }
    int exitCode = 0;
    try {
        TPyynto request;
        request.options = ReadOptions(arguments, request.practitioners);
        const QString codeName = request.options.value(QStringLiteral("--raportti"));
        const TKoodi* code = FindCode(codeName);
        if (!code)
            throw TArgumentError{QStringLiteral("Tuntematon raportti: %1").arg(codeName)};
        request.practitioner = request.options.value(QStringLiteral("--ammatinharjoittaja"));
        if (request.practitioner.trimmed().isEmpty())
            throw TArgumentError{QStringLiteral("Ammatinharjoittaja puuttuu.")};
        if (request.practitioners.size() > 1 && !code->manyPractitioners)
            throw TArgumentError{
                QStringLiteral("Useita ammatinharjoittajia voi antaa vain tuloslaskelmalle.")};
        const QString pdf = request.options.value(QStringLiteral("--pdf"));
        const QString csv = request.options.value(QStringLiteral("--csv"));
        if (pdf.isEmpty() == csv.isEmpty())
            throw TArgumentError{QStringLiteral("Anna joko --pdf tai --csv ja tiedoston nimi.")};
        request.root = QDir::fromNativeSeparators(request.options.value(
            QStringLiteral("--data"),
            TLevypolku::InFolder(QDir(programFolder).absolutePath(), QStringLiteral("pm3data"))));
        if (!request.root.endsWith(QLatin1Char('/')))
            request.root += QLatin1Char('/');

        const TLevykirjat books(request.root);
        request.books = &books;
        std::optional<TTilikaudenTiedot> record;
        if (code->needsYear) {
            const QString yearText = request.options.value(QStringLiteral("--tilikausi"));
            bool yearOk = false;
            request.year = yearText.toInt(&yearOk);
            if (!yearOk)
                throw TArgumentError{
                    QStringLiteral("Tilikausi ei ole vuosiluku: %1").arg(yearText)};
            // Every company of a combined statement must have the year.
            for (const QString& name : request.practitioners)
                if (!books.FiscalYear(name, request.year))
                    throw TArgumentError{TTuloslaskelma::MissingYearMessage(request.year, name)};
            record = books.FiscalYear(request.practitioner, request.year);
            if (!record)
                throw TArgumentError{
                    TTuloslaskelma::MissingYearMessage(request.year, request.practitioner)};
            request.record = &*record;
        }
        WritePages(code->build(request), pdf, csv);
    } catch (const TArgumentError& e) {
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
        err << e.Text() << '\n';
        exitCode = 1;
    }
    err.flush();
    out.flush();
    return exitCode;
}
