/*
 * Runs the command-line backup and backup check without opening a window. Run picks the check when
 * its option appears anywhere, otherwise the backup, and turns an argument error thrown by either
 * into the usage text with exit code 2. The backup reads its options through Option and falls back
 * to the start-up folders. It refuses a missing data root or a target that overlaps it, and leaves
 * the building and checking to TVarmuuskopiointi::QuickBackup. The check finds the backup folder,
 * also in its media form, and compares it with its list through TVarmuuskopiolista::Check.
 */
#include "varmistusajo.h"

#include "varmuuskopiointi.h"
#include "varmuuskopiolista.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace
{

const QString kBackup = QStringLiteral("--varmuuskopioi");
const QString kCheck = QStringLiteral("--tarkista-varmuuskopio");

// Thrown by Option and Check for malformed arguments; Run catches it and answers with exit code 2.
struct TArgumentError {
    QString text;
};

// The options after the command; each takes a value.
QString Option(const QStringList& arguments, const QString& name, const QStringList& known)
{
    QString value;
    // Index 0 is skipped. The whole list is validated on every call, so each lookup rejects an
    // unknown option. Example: {prog, --varmuuskopioi, --kohde, D:/x} passes over index 1, finds
    // --kohde at 2 with its value at 3, and returns D:/x when name is --kohde; a repeated option
    // keeps its last value.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The command and the user-folders switch take no value, so they are passed over without
        // consuming the next argument.
        if (argument == kBackup || argument == TKansiopaatos::UserFoldersOption)
            continue;
        if (!known.contains(argument))
            throw TArgumentError{QStringLiteral("Tuntematon valitsin: %1").arg(argument)};
        if (i + 1 >= arguments.size())
            throw TArgumentError{QStringLiteral("Valitsimelta %1 puuttuu arvo.").arg(argument)};
        if (argument == name)
            value = arguments[i + 1];
        ++i;
    }
    return value;
}

int Backup(const QStringList& arguments, const TOhjelmakansiot& folders, QTextStream& out,
           QTextStream& err)
{
    const QStringList known{QStringLiteral("--kohde"), QStringLiteral("--data")};
    QString root = Option(arguments, QStringLiteral("--data"), known);
    QString target = Option(arguments, QStringLiteral("--kohde"), known);
    if (root.isEmpty())
        root = folders.DataRoot;
    if (target.isEmpty())
        target = folders.BackupFolder;
    if (!QFileInfo(root).isDir()) {
        err << QStringLiteral("Kirjanpidon kansiota ei löydy: %1")
                   .arg(QDir::toNativeSeparators(root))
            << '\n';
        return 1;
    }
    // One stamp serves both the overlap test and the backup, so the folder tested is the folder
    // written.
    const QString stamp = TVarmistus::Stamp();
    if (TVarmistus::Overlaps(TVarmistus::WithSlash(target) + stamp, root)) {
        err << TVarmistus::InsideDataRootText << '\n';
        return 1;
    }
    TVarmistus::TLista none;
    const TVarmuuskopiointi::TTulos result =
        TVarmuuskopiointi::QuickBackup(root, target, stamp, none);
    if (!result.Ok()) {
        err << TVarmuuskopiointi::FailureLines(TVarmuuskopiointi::BackupFailed, result.failures)
                   .join(QLatin1Char('\n'))
            << '\n';
        return 1;
    }
    out << QDir::toNativeSeparators(result.folder) << '\n';
    return 0;
}

int Check(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Exactly three arguments: the program, the option and one folder; anything else is an
    // argument error.
    if (arguments.size() != 3 || arguments[1] != kCheck)
        throw TArgumentError{QStringLiteral("Anna tarkistettavan varmuuskopion kansio.")};
    QString folder = TVarmistus::WithSlash(arguments[2]);
    // A media place holds its backup as "pm3data".
    if (!TVarmuuskopiolista::ExistsIn(folder) &&
        TVarmuuskopiolista::ExistsIn(TVarmistus::MediaFolder(folder)))
        folder = TVarmistus::MediaFolder(folder);
    // Without a list the folder must at least hold files a copy takes; an empty or unrelated
    // folder is not called a backup.
    if (!QFileInfo(folder).isDir() ||
        (!TVarmuuskopiolista::ExistsIn(folder) && TVarmistus::TakenFiles(folder).isEmpty())) {
        err << QStringLiteral("Kansiossa ei ole varmuuskopiota: %1")
                   .arg(QDir::toNativeSeparators(folder))
            << '\n';
        return 1;
    }
    // With a list every listed file is measured against it; without one, only that each taken file
    // can be read.
    const QList<TKopiovirhe> differ = TVarmuuskopiolista::Check(folder);
    if (!differ.isEmpty()) {
        err << QStringLiteral("Varmuuskopio ei ole eheä. Poikkeavat tiedostot:") << '\n';
        for (const TKopiovirhe& file : differ)
            err << QStringLiteral("  ") << QDir::toNativeSeparators(file.file)
                << QStringLiteral(": ") << TTarkistettuKopio::CauseText(file.cause) << '\n';
        return 1;
    }
    // Exit 0 either way, but the message tells a listed, verified backup from one only read
    // through.
    out << (TVarmuuskopiolista::ExistsIn(folder)
                ? QStringLiteral("Varmuuskopio on eheä: ")
                : QStringLiteral(
                      "Varmuuskopiossa ei ole luetteloa; sen tiedostot ovat luettavissa: "))
        << QDir::toNativeSeparators(folder) << '\n';
    return 0;
}

} // namespace

const QString TVarmistusajo::Usage = QStringLiteral(
    "Käyttö: pelmaro3 --varmuuskopioi [--kohde KANSIO] [--data KANSIO] [--kayttajakohtainen]\n"
    "        pelmaro3 --tarkista-varmuuskopio KANSIO\n"
    "Varmuuskopio tallentuu ohjelman backup-kansioon tai --kohde-kansioon omaan\n"
    "aikaleimalla nimettyyn kansioonsa; kirjanpito on oletuksena sama, jota ohjelma käyttää.\n");

bool TVarmistusajo::Requested(const QStringList& arguments)
{
    return arguments.contains(kBackup) || arguments.contains(kCheck);
}

int TVarmistusajo::Run(const QStringList& arguments, const TOhjelmakansiot& folders,
                       QTextStream& out, QTextStream& err)
{
    int code = 2;
    try {
        // The check wins when both command options are given.
        if (arguments.contains(kCheck))
            code = Check(arguments, out, err);
        else
            code = Backup(arguments, folders, out, err);
    } catch (const TArgumentError& e) {
        err << e.text << '\n' << Usage;
        code = 2;
    }
    out.flush();
    err.flush();
    return code;
}
