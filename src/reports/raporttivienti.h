#pragma once
// The export command: any report written to a PDF or CSV file without the window, for
// scripts and the accountant. Reads the books only: nothing a report would store in the
// window (reserves, the year-end VAT balance) is stored.
//
//   pelmaro3 --raportti KOODI --ammatinharjoittaja NIMI --tilikausi VUOSI [options of the code]
//            [--data KANSIO] (--pdf TIEDOSTO | --csv TIEDOSTO)
#include <QString>
#include <QStringList>

class QTextStream;

class TRaporttivienti
{
public:
    // Whether the arguments (program name first) ask for the command instead of the window.
    static bool Requested(const QStringList& arguments);
    // Whether the run draws pages (a PDF), which needs fonts and so a GUI application; a CSV
    // or the help text needs neither.
    static bool DrawsPages(const QStringList& arguments);
    // Runs it; the exit code: 0 done, 1 the report failed, 2 wrong arguments. Messages go
    // to err in Finnish, the help text to out. programFolder holds the default pm3data.
    static int Run(const QStringList& arguments, const QString& programFolder, QTextStream& out,
                   QTextStream& err);
    static QString HelpText();
};
