#pragma once
// The export command: a journal, ledger, voucher list, fixed asset register or depreciation
// statement written to a PDF or CSV file without the window, for scripts and the accountant.
// Reads the books only.
//
//   pelmaro3 --raportti KOODI --ammatinharjoittaja NIMI --tilikausi VUOSI
//            [--kuukaudet yyyymm,yyyymm...] [--data KANSIO] (--pdf TIEDOSTO | --csv TIEDOSTO)
#include <QString>
#include <QStringList>

class QTextStream;

class TRaporttivienti
{
public:
    // Whether the arguments (program name first) ask for the command instead of the window.
    static bool Requested(const QStringList& arguments);
    // Runs it; the exit code: 0 done, 1 the report failed, 2 wrong arguments. Messages go
    // to err in Finnish, the help text to out. programFolder holds the default pm3data.
    static int Run(const QStringList& arguments, const QString& programFolder, QTextStream& out,
                   QTextStream& err);
    static QString HelpText();
};
