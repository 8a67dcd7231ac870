#include "raporttivienti.h"

#include "formmatriisi.h"
#include "formpkirja.h"
#include "formtilikartta.h"
#include "formtilinakyma.h"
#include "formtiliryhma.h"
#include "raporttiajo.h"
#include "raportticsv.h"
#include "raporttipiirto.h"
#include "tilinakyma.h"

#include "core/pm3error.h"
#include "core/tilikartta.h"
#include "core/tilikausi.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace
{

constexpr int kChart = 105, kGroupReport = 107, kAccountEntries = 11;

struct TKoodi {
    const char* name;
    int code;
    bool byMonths;
};

const TKoodi kCodes[] = {
    {"paivakirja", TRaporttiajo::Journal, false},
    {"paakirja", TRaporttiajo::Ledger, false},
    {"paakirja-kk", TRaporttiajo::Ledger, true},
    {"tositeluettelo", TRaporttiajo::VoucherList, false},
    {"tilikartta", kChart, false},
    {"ryhmaraportti", kGroupReport, false},
    {"matriisi", TfrmMatriisi::ReportCode, false},
    {"tilinviennit", kAccountEntries, false},
};

const TKoodi* FindCode(const QString& name)
{
    for (const TKoodi& code : kCodes)
        if (name == QLatin1String(code.name))
            return &code;
    return nullptr;
}

struct TArgumentError {
    QString text;
};

void WritePages(const TRaporttiSivut& pages, const QString& pdf, const QString& csv)
{
    if (!pdf.isEmpty())
        TRaporttiPiirto::WritePdf(pages, pdf);
    else
        TRaporttiCsv::Write(pages, csv);
}

// The account view's print of one account of the chart, as its page prints it.
TRaporttiSivut AccountEntryPages(const QString& root, const QString& practitioner, int year,
                                 const QString& accountText)
{
    if (accountText.trimmed().isEmpty())
        throw TArgumentError{QStringLiteral("Tilin numero puuttuu (--tili).")};
    bool ok = false;
    const int account = accountText.trimmed().toInt(&ok);
    TTilikartta chart(root);
    if (!ok || !chart.ReadRecord(QString::number(account)))
        throw TArgumentError{QStringLiteral("Tiliä %1 ei ole tilikartassa.").arg(accountText)};
    const TTapahtumat entries(root, practitioner, year, 0, TTapahtumat::AllMonths, ByAccountAndDate,
                              4);
    const QList<QStringList> rows = TTilinakyma::AccountRows(entries, account);
    TfrmTilinakyma form;
    form.PrepareAccountPrint(root, practitioner, chart.GetValue(QStringLiteral("nimi")),
                             QString::number(account), year);
    if (TTilinakyma::HasEntries(rows))
        form.AddAccountViewGrid(rows);
    return form.Generate();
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
               "                [--kuukaudet vvvvkk,vvvvkk...] [--ryhma RYHMÄ] [--tili TILI]\n"
               "                [--data KANSIO]\n"
               "                (--pdf TIEDOSTO | --csv TIEDOSTO)\n"
               "Kirjoittaa raportin tiedostoon avaamatta ikkunaa; lukee kirjanpitoa vain.\n"
               "Raporttien koodit:\n") +
           codes +
           QStringLiteral("Ilman kuukausia päiväkirja tulostuu koko tilikaudelta, "
                          "paakirja-kk tilikauden jokaiselta kuukaudelta.\n"
                          "ryhmaraportti tarvitsee tiliryhmän numeron (--ryhma), tilikartta "
                          "ei tilikautta.\n"
                          "tilinviennit tarvitsee tilin numeron (--tili).\n"
                          "Kansio on oletuksena ohjelmakansion pm3data.\n");
}

int TRaporttivienti::Run(const QStringList& arguments, const QString& programFolder,
                         QTextStream& out, QTextStream& err)
{
    if (arguments.contains(QStringLiteral("--help"))) {
        out << HelpText();
        out.flush();
        return 0;
    }
    QString codeName, practitioner, yearText, monthsText, groupText, accountText, pdf, csv;
    QString data = QDir(programFolder).filePath(QStringLiteral("pm3data"));
    int exitCode = 0;
    try {
        const struct {
            const char* option;
            QString* value;
        } options[] = {{"--raportti", &codeName},
                       {"--ammatinharjoittaja", &practitioner},
                       {"--tilikausi", &yearText},
                       {"--kuukaudet", &monthsText},
                       {"--ryhma", &groupText},
                       {"--tili", &accountText},
                       {"--data", &data},
                       {"--pdf", &pdf},
                       {"--csv", &csv}};
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            bool known = false;
            for (const auto& option : options) {
                if (arguments[i] != QLatin1String(option.option))
                    continue;
                if (i + 1 >= arguments.size())
                    throw TArgumentError{QStringLiteral("Valitsimelta %1 puuttuu arvo.")
                                             .arg(QLatin1String(option.option))};
                *option.value = arguments[++i];
                known = true;
                break;
            }
            if (!known)
                throw TArgumentError{QStringLiteral("Tuntematon valitsin: %1").arg(arguments[i])};
        }
        const TKoodi* code = FindCode(codeName);
        if (!code)
            throw TArgumentError{QStringLiteral("Tuntematon raportti: %1").arg(codeName)};
        if (practitioner.trimmed().isEmpty())
            throw TArgumentError{QStringLiteral("Ammatinharjoittaja puuttuu.")};
        if (pdf.isEmpty() == csv.isEmpty())
            throw TArgumentError{QStringLiteral("Anna joko --pdf tai --csv ja tiedoston nimi.")};
        QString root = QDir::fromNativeSeparators(data);
        if (!root.endsWith(QLatin1Char('/')))
            root += QLatin1Char('/');
        // The chart is shared by all years: the practitioner only titles its pages.
        if (code->code == kChart) {
            TfrmTilikartta form;
            form.PrepareChartPrint(root, practitioner);
            WritePages(form.Generate(), pdf, csv);
            err.flush();
            return 0;
        }
        bool yearOk = false;
        const int year = yearText.toInt(&yearOk);
        if (!yearOk)
            throw TArgumentError{QStringLiteral("Tilikausi ei ole vuosiluku: %1").arg(yearText)};
        Ttilikausi record(root, year, practitioner);
        if (!QFileInfo(record.FilePath).isFile() || !record.LoadFiscalYear())
            throw TArgumentError{QStringLiteral("Tilikautta %1 ei löydy ammatinharjoittajalta %2.")
                                     .arg(year)
                                     .arg(practitioner)};
        if (code->code == kGroupReport) {
            bool groupOk = false;
            const int group = groupText.trimmed().toInt(&groupOk);
            if (!groupOk || group < 0)
                throw TArgumentError{QStringLiteral("Tiliryhmä ei ole numero: %1").arg(groupText)};
            TfrmTiliryhma form;
            form.PrepareGroupReport(root, practitioner, year);
            form.BuildGroupReport(group);
            WritePages(form.Generate(), pdf, csv);
            err.flush();
            return 0;
        }

        if (code->code == TfrmMatriisi::ReportCode) {
            if (!monthsText.isEmpty())
                throw TArgumentError{
                    QStringLiteral("Tilimatriisi tulostuu aina koko tilikaudelta.")};
            TfrmMatriisi form;
            form.PrepareMatrix(root, practitioner, year);
            form.BuildMatrix();
            WritePages(form.Generate(), pdf, csv);
            err.flush();
            out.flush();
            return 0;
        }

        if (code->code == kAccountEntries) {
            if (!monthsText.isEmpty())
                throw TArgumentError{
                    QStringLiteral("Tilin viennit tulostuvat aina koko tilikaudelta.")};
            WritePages(AccountEntryPages(root, practitioner, year, accountText), pdf, csv);
            err.flush();
            out.flush();
            return 0;
        }

        TRaporttiajo::TValinnat choices;
        choices.Code = code->code;
        choices.WholePeriod = !code->byMonths && monthsText.isEmpty();
        if (!monthsText.isEmpty()) {
            for (const QString& part : monthsText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QString month = part.trimmed();
                if (month.size() != 6 || record.MonthIndex(month.toInt()) < 0)
                    throw TArgumentError{
                        QStringLiteral("Kuukausi %1 ei kuulu tilikauteen.").arg(month)};
                choices.Months.append(month.toInt());
            }
        } else if (code->byMonths) {
            for (const QString& month : record.Months)
                choices.Months.append(month.toInt());
        }
        TfrmPkirja form;
        const int invalid = TRaporttiajo::Build(form, root, year, practitioner, choices);
        if (invalid != 0) {
            err << TRaporttiajo::InvalidVoucherMessage(invalid) << '\n'
                << TRaporttiajo::NoticeText << '\n';
            exitCode = 1;
        } else {
            WritePages(form.Generate(), pdf, csv);
        }
    } catch (const TArgumentError& e) {
        err << e.text << '\n' << QStringLiteral("Ohje: pelmaro3 --help") << '\n';
        exitCode = 2;
    } catch (const EPelmaroError& e) {
        err << e.Text() << '\n';
        exitCode = 1;
    }
    err.flush();
    out.flush();
    return exitCode;
}
