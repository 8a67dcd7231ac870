#include "raporttivienti.h"

#include "formpkirja.h"
#include "raporttiajo.h"
#include "raportticsv.h"
#include "raporttipiirto.h"

#include "core/pm3error.h"
#include "core/recordfilecache.h"
#include "core/tilikausi.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace
{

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
               "                [--kuukaudet vvvvkk,vvvvkk...] [--data KANSIO]\n"
               "                (--pdf TIEDOSTO | --csv TIEDOSTO)\n"
               "Kirjoittaa raportin tiedostoon avaamatta ikkunaa; lukee kirjanpitoa vain.\n"
               "Raporttien koodit:\n") +
           codes +
           QStringLiteral("Ilman kuukausia päiväkirja tulostuu koko tilikaudelta, "
                          "paakirja-kk tilikauden jokaiselta kuukaudelta.\n"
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
    QString codeName, practitioner, yearText, monthsText, pdf, csv;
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
        bool yearOk = false;
        const int year = yearText.toInt(&yearOk);
        if (!yearOk)
            throw TArgumentError{QStringLiteral("Tilikausi ei ole vuosiluku: %1").arg(yearText)};
        if (pdf.isEmpty() == csv.isEmpty())
            throw TArgumentError{QStringLiteral("Anna joko --pdf tai --csv ja tiedoston nimi.")};
        QString root = QDir::fromNativeSeparators(data);
        if (!root.endsWith(QLatin1Char('/')))
            root += QLatin1Char('/');
        Ttilikausi record(root, year, practitioner);
        if (!QFileInfo(record.FilePath).isFile() || !record.LoadFiscalYear())
            throw TArgumentError{QStringLiteral("Tilikautta %1 ei löydy ammatinharjoittajalta %2.")
                                     .arg(year)
                                     .arg(practitioner)};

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
        // The rows are collected; the parsed books would only stand beside the pages.
        TRecordFileCache::Instance().DropAll();
        if (invalid != 0) {
            err << TRaporttiajo::InvalidVoucherMessage(invalid) << '\n'
                << TRaporttiajo::NoticeText << '\n';
            exitCode = 1;
        } else {
            const TRaporttiSivut pages = form.Generate();
            if (!pdf.isEmpty())
                TRaporttiPiirto::WritePdf(pages, pdf);
            else
                TRaporttiCsv::Write(pages, csv);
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
