/*
 * Decides where this run keeps its books, settings, backups and help. FromEnvironment gathers the
 * facts from the running application and the build's install paths. Decide turns those facts into
 * a TOhjelmakansiot: either the Classic layout beside the program, or a user-mode layout built
 * from Classic on the user data folder, with the settings, program file, template and help folders
 * then replaced. ForCommand chains the two steps for the program file's folder. Entry is the
 * shared lookup, and it returns a path only when something exists there.
 */
#include "kansiopaatos.h"
#include "varmistus.h"
#include "versioninfo.h"

#include "core/apufunktiot.h"
#include "core/levypolku.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef PM3_INSTALL_BINDIR
#error "PM3_INSTALL_BINDIR and PM3_INSTALL_DATADIR are set by the build"
#endif

const QString TKansiopaatos::UserFoldersOption = QStringLiteral("--kayttajakohtainen");
const QString TKansiopaatos::ApplicationName = QStringLiteral("Pelmaro3");
const QString TKansiopaatos::DesktopId = QStringLiteral("fi.pelmaro3.Pelmaro3");
const QString TKansiopaatos::VatTemplate = QStringLiteral("PM3DATA_ALV");
const QString TKansiopaatos::PlainTemplate = QStringLiteral("PM3DATA");
const QString TKansiopaatos::SettingsTemplate = QStringLiteral("PELMARO3ALV.INI");
const QString TKansiopaatos::HelpTemplate = QStringLiteral("OHJE");

namespace
{

// A place counts only when the VAT or the plain template exists in it as a folder; a plain file
// with that name does not count.
bool HoldsTemplate(const QString& place)
{
    for (const QString& name : {TKansiopaatos::VatTemplate, TKansiopaatos::PlainTemplate}) {
        const QString entry = TKansiopaatos::Entry(place, name);
        if (!entry.isEmpty() && QFileInfo(entry).isDir())
            return true;
    }
    return false;
}

// The canonical path resolves links and "..", but it is empty for a folder that does not exist. In
// that case the cleaned absolute path is used, so two missing folders still compare by their text.
QString SameFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

} // namespace

TOhjelmakansiot TKansiopaatos::Classic(const QString& programFolder)
{
    TOhjelmakansiot folders;
    folders.ProgramFolder = TVarmistus::WithSlash(programFolder);
    // A program folder copied from Windows may hold "PM3DATA" and "OHJE".
    folders.DataRoot = TLevypolku::InFolder(folders.ProgramFolder, QStringLiteral("pm3data/"));
    folders.BackupFolder = TLevypolku::InFolder(folders.ProgramFolder, QStringLiteral("backup/"));
    folders.HelpFolder = TLevypolku::InFolder(folders.ProgramFolder, QStringLiteral("ohje/"));
    folders.SettingsFolder = folders.ProgramFolder;
    // Decide replaces this with the running program's file in user mode.
    folders.ProgramFile = folders.ProgramFolder + ProgramFileName();
    return folders;
}

TOhjelmakansiot TKansiopaatos::Decide(const TKansioperusteet& facts)
{
    // An unset canWrite counts as not writable, which leads to user mode.
    const bool writable = facts.canWrite && facts.canWrite(facts.programFolder);
    // Classic needs all three conditions. A read-only program folder that is not installed, for
    // example, still goes to user mode.
    if (!facts.userFoldersAsked && !facts.installed && writable)
        return Classic(facts.programFolder);

    // Classic on the user data folder supplies DataRoot, BackupFolder and the default HelpFolder
    // under it; the fields that differ are overwritten below.
    TOhjelmakansiot folders = Classic(facts.userDataFolder);
    folders.userFolders = true;
    folders.SettingsFolder = TVarmistus::WithSlash(facts.userConfigFolder);
    folders.ProgramFile = facts.programFile;
    // The places are tried in order and the first one holding a template wins; with none,
    // TemplateFolder stays empty.
    for (const QString& place : facts.templatePlaces) {
        if (HoldsTemplate(place)) {
            folders.TemplateFolder = TVarmistus::WithSlash(place);
            break;
        }
    }
    // Help is read only: the installed copy serves every user.
    if (!folders.TemplateFolder.isEmpty()) {
        const QString help = Entry(folders.TemplateFolder, HelpTemplate);
        if (!help.isEmpty())
            folders.HelpFolder = TVarmistus::WithSlash(help);
    }
    // Only user mode sets FirstStart; Classic leaves it false.
    folders.FirstStart = !QFileInfo(folders.DataRoot).isDir();
    return folders;
}

TKansioperusteet TKansiopaatos::FromEnvironment(const QStringList& arguments,
                                                const QString& programFolder)
{
    TKansioperusteet facts;
    facts.programFolder = programFolder;
    facts.programFile = QCoreApplication::applicationFilePath();
    facts.userFoldersAsked = arguments.contains(UserFoldersOption);
    const QString programDir = QCoreApplication::applicationDirPath();
    // Both sides go through SameFolder, so a link or ".." in either path does not stop a match.
    facts.installed = SameFolder(programDir) == SameFolder(QStringLiteral(PM3_INSTALL_BINDIR));
    facts.userDataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    facts.userConfigFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The package's templates, a copy installed elsewhere with its share folder, and a
    // distribution folder that holds the templates beside the program.
    facts.templatePlaces = {QStringLiteral(PM3_INSTALL_DATADIR),
                            programDir + QStringLiteral("/../share/pelmaro3"), programDir};
    // Writability is checked with the current user's file permissions.
    facts.canWrite = [](const QString& folder) { return QFileInfo(folder).isWritable(); };
    return facts;
}

TOhjelmakansiot TKansiopaatos::ForCommand(const QStringList& arguments)
{
    // The program file's folder stands in as the program folder, so a command decides as a window
    // started there would.
    return Decide(FromEnvironment(arguments, QCoreApplication::applicationDirPath()));
}

QString TKansiopaatos::Entry(const QString& folder, const QString& name)
{
    // InFolder gives the candidate path; the existence check turns it into an empty result when
    // nothing is there.
    const QString found = TLevypolku::InFolder(TVarmistus::WithSlash(folder), name);
    return QFileInfo::exists(found) ? found : QString();
}
