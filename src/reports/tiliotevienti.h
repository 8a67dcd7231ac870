#pragma once
// The statement check without the window: a statement's proposals against a practitioner's
// fiscal year written as CSV, storing nothing.
//
//   pelmaro3 --tiliote TIEDOSTO --ammatinharjoittaja NIMI --tilikausi VUOSI [--data KANSIO]
//            --csv TULOS
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class QTextStream;
struct TTiliotehdotus;

class TTiliotevienti
{
public:
    static bool Requested(const QStringList& arguments);
    static const QString Usage; // the lines of --help
    // Exit code: 0 written, 3 written but the statement's balances do not agree (the message
    // on err), 1 a bad statement or books, 2 wrong arguments.
    static int Run(const QStringList& arguments, const QString& programFolder, QTextStream& err);
    // UTF-8 with a byte order mark, ";", CR LF: a title line and one line per proposal.
    static QByteArray Csv(const std::vector<TTiliotehdotus>& rows);
};
