#pragma once
// The backup from the command line, for a scheduled job, and the check of a backup:
//
//   pelmaro3 --varmuuskopioi [--kohde KANSIO] [--data KANSIO]
//   pelmaro3 --tarkista-varmuuskopio KANSIO
//
// The backup is a quick backup into the program's backup folder, or into the folder given,
// with the checks of the backup page; the command prints the backup's folder. Neither
// command opens a window or touches a running copy of the program.
#include "kansiopaatos.h"

#include <QString>
#include <QStringList>

class QTextStream;

class TVarmistusajo
{
public:
    static bool Requested(const QStringList& arguments);
    // Exit code: 0 the backup is complete (or whole), 1 it is not (the Finnish message on
    // err), 2 wrong arguments.
    // The books and the backup folder default to the folders the start-up decides on.
    static int Run(const QStringList& arguments, const TOhjelmakansiot& folders, QTextStream& out,
                   QTextStream& err);
    // The same for books beside the program in programFolder.
    static int Run(const QStringList& arguments, const QString& programFolder, QTextStream& out,
                   QTextStream& err)
    {
        return Run(arguments, TKansiopaatos::Classic(programFolder), out, err);
    }
    static const QString Usage;
};
