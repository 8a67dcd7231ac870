#pragma once
// Where the program keeps its books, settings, backups and help for this run. A program
// folder that can be written keeps all of them beside the program, exactly as always. A
// system-wide install, a start with --kayttajakohtainen, or a program folder that cannot be
// written keeps the books (and backups) in the user's data folder and the settings in the
// user's configuration folder; the books are laid out there from the installed templates
// on the first start.
#include <QString>
#include <QStringList>

#include <functional>

// The facts the decision rests on. FromEnvironment gathers them from the running program;
// tests give their own (root writes everywhere, so writability is asked through canWrite).
struct TKansioperusteet {
    // The folder the program would keep everything in: the working folder for the window,
    // the program file's folder for the commands.
    QString programFolder;
    QString programFile;           // the running program
    bool userFoldersAsked = false; // started with --kayttajakohtainen
    bool installed = false;        // runs from the system's program folder (a package)
    QString userDataFolder;        // QStandardPaths::AppDataLocation
    QString userConfigFolder;      // QStandardPaths::AppConfigLocation
    QStringList templatePlaces;    // where installed templates may be, the first found wins
    std::function<bool(const QString& folder)> canWrite;
};

// Each folder ends with "/".
struct TOhjelmakansiot {
    bool userFolders = false;
    QString ProgramFolder;   // the user data folder in user mode
    QString DataRoot;        // ProgramFolder + "pm3data/"
    QString BackupFolder;    // ProgramFolder + "backup/"
    QString HelpFolder;      // ProgramFolder + "ohje/", or the installed help in user mode
    QString SettingsFolder;  // holds "pelmaro3.ini"
    QString ProgramFile;     // the file whose version the window shows
    QString TemplateFolder;  // user mode: the templates of the first start; empty if none
    bool FirstStart = false; // user mode without books yet
};

class TKansiopaatos
{
public:
    static const QString UserFoldersOption; // "--kayttajakohtainen"
    static const QString ApplicationName;   // names the user's folders
    static const QString DesktopId;         // the desktop entry and metainfo id
    // Template folders and the settings template, named as in the distribution folder.
    static const QString VatTemplate;      // "PM3DATA_ALV"
    static const QString PlainTemplate;    // "PM3DATA"
    static const QString SettingsTemplate; // "PELMARO3ALV.INI"
    static const QString HelpTemplate;     // "OHJE"

    static TOhjelmakansiot Decide(const TKansioperusteet& facts);
    // Everything beside the program in programFolder, as always.
    static TOhjelmakansiot Classic(const QString& programFolder);
    // The facts of this run; needs the application object (for the user's folders).
    static TKansioperusteet FromEnvironment(const QStringList& arguments,
                                            const QString& programFolder);
    // The folders a command without a window works on: those the window would use when
    // started from the program file's folder, so both find the same books.
    static TOhjelmakansiot ForCommand(const QStringList& arguments);
    // The entry `name` of `folder` with an exact match first, else without regard to
    // letter case; empty when there is none.
    static QString Entry(const QString& folder, const QString& name);
};
