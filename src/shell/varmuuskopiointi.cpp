/*
 * Carries out the backup, media backup, restore and delete operations by building in a staging
 * folder beside the final place and then renaming. Build copies through TVarmistus::CopyTree and
 * writes the TVarmuuskopiolista last, so a staged folder holding its list is complete. SwapIn
 * moves an existing folder aside to a '.vanha' name before putting the stage in its place. Restore
 * adds a marker file inside the stage before its swap, and RecoverDataRoot and RecoverMedia use
 * the marker or the list to decide whether a leftover stage or the old folder becomes the real
 * one.
 */
#include "varmuuskopiointi.h"

#include "varmuuskopiolista.h"

#include "core/apufunktiot.h"
#include "core/tallennusjaljet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace
{

using V = TVarmistus;
using R = TVarmuuskopiointi;

// Suffixes of the folders beside a final place: the one moved aside, the incoming restore, and one
// being deleted.
const QString kOld = QStringLiteral(".vanha");
const QString kIncoming = QStringLiteral(".palautus");
const QString kDeleting = QStringLiteral(".poisto");

bool Rename(const QString& from, const QString& to)
{
    return QDir().rename(from, to);
}

void Remove(const QString& path)
{
    // QFileInfo::exists is false for a link whose target is missing, so the link test lets such a
    // dangling link be removed too.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        TApufunktiot::DeleteSilently(path);
}

// A result with a single failure, its path in native separators, for steps that fail outside the
// copy itself.
R::TTulos Failed(const QString& file, TKopioSyy cause)
{
    R::TTulos result;
    result.failures.append({QDir::toNativeSeparators(file), cause});
    return result;
}

// Copies the data root (or a backup) into `stage` and writes the list last.
R::TTulos Build(const QString& source, const QString& stage, V::TLista& out,
                const TVarmuuskopiolista* expected = nullptr)
{
    R::TTulos result;
    // Clears a stage left by an earlier stopped run, so the copy starts from nothing.
    Remove(stage);
    const V::TKopiotulos copy = V::CopyTree(source, stage, out, expected);
    result.bytes = copy.bytes;
    result.failures = copy.failures;
    if (result.Ok()) {
        TVarmuuskopiolista list;
        list.Files = copy.files;
        // The list is written only when every file copied; its presence is what marks the stage as
        // complete to RecoverMedia and to the check.
        if (const TKopioSyy cause = list.Write(stage); cause != TKopioSyy::Ei)
            result.failures.append({TVarmuuskopiolista::FileName, cause});
    }
    // A failed build, the list included, leaves no stage behind.
    if (!result.Ok())
        Remove(stage);
    return result;
}

// What exists only in the data root goes into the restored books as it is: files of any
// name, folders, links.
TKopioSyy KeepLocal(const QString& root, const QString& stage, const QString& relative,
                    const QSet<QString>& restored, QList<TKopiovirhe>& failures)
{
    // Hidden and system entries are included, so nothing of the data root is lost in a merge.
    const QFileInfoList entries =
        QDir(root + relative)
            .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                           QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString path = relative + entry.fileName();
        // Compared without letter case: a local 'a.pm3' is not kept when the backup restored
        // 'A.PM3'.
        if (restored.contains(UpperAZ(path)))
            continue;
        TKopioSyy cause = TKopioSyy::Ei;
        if (entry.isSymLink()) {
            // A link is recreated pointing where it did, not copied through.
            if (!QFile::link(entry.symLinkTarget(), stage + path))
                cause = TTarkistettuKopio::WriteCause(stage + path);
        } else if (entry.isDir()) {
            cause = TTarkistettuKopio::MakeFolder(stage + path);
            if (cause == TKopioSyy::Ei)
                cause = KeepLocal(root, stage, path + QLatin1Char('/'), restored, failures);
            // A failure anywhere below has already been appended by the recursive call, so it is
            // passed up without adding another line.
            if (!failures.isEmpty())
                return failures.first().cause;
        } else {
            TTiedostotieto info;
            cause = TTarkistettuKopio::Copy(entry.filePath(), stage + path, info);
        }
        // The first failing entry ends the walk; Restore then drops the whole stage.
        if (cause != TKopioSyy::Ei) {
            failures.append({path, cause});
            return cause;
        }
    }
    return TKopioSyy::Ei;
}

// Stopped backups of the folder: a kill leaves them, a running backup of another copy
// (a scheduled one) may still be writing a fresh one.
// Where a swap of a staged folder into its place stopped.
enum class TVaihto { Done, OldStays, StageStays };

// Puts the staged folder in the place of `final`: the folder there goes aside to `old`
// first and comes back when the stage cannot take its place. On failure the stage goes.
TVaihto SwapIn(const QString& stage, const QString& final, const QString& old)
{
    // Example: with 'pm3data' present it becomes 'pm3data.vanha', then the stage becomes
    // 'pm3data'; if that second rename fails, 'pm3data.vanha' is renamed back and the previous
    // folder is as it was.
    const bool hadOld = QFileInfo::exists(final);
    if (hadOld && !Rename(final, old)) {
        Remove(stage);
        return TVaihto::OldStays;
    }
    if (!Rename(stage, final)) {
        // If this rename back also fails, the previous folder stays under the old name, where the
        // recovery functions find it.
        if (hadOld)
            Rename(old, final);
        Remove(stage);
        return TVaihto::StageStays;
    }
    return TVaihto::Done;
}

// Removes only staging and deleting folders older than the save-leftover age, so one still being
// written by another running copy is left alone.
void RemoveStale(const QString& backupFolder)
{
    // The age after which no running copy is still writing it, as for a save's leftovers.
    const QDateTime staleBefore =
        QDateTime::currentDateTime().addSecs(-TTallennusjaljet::StaleAfterSeconds);
    const QFileInfoList entries = QDir(backupFolder)
                                      .entryInfoList({QStringLiteral("*") + R::StagingSuffix,
                                                      QStringLiteral("*") + kDeleting},
                                                     QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        if (entry.lastModified() < staleBefore)
            Remove(entry.filePath());
}

} // namespace

const QString R::BackupFailed = QStringLiteral("Varmuuskopiota ei tallennettu.");
const QString R::RestoreFailed =
    QStringLiteral("Varmistusta ei palautettu. Kirjanpito on ennallaan.");
const QString R::MediaKept =
    QStringLiteral("Siirtomedialla ennestään ollut varmuuskopio on ennallaan.");
const QString R::StagingSuffix = QStringLiteral(".kesken");
const QString R::RestoreMarker = QStringLiteral("palautus.valmis");

R::TTulos R::QuickBackup(const QString& dataRoot, const QString& backupFolder, const QString& stamp,
                         V::TLista& out)
{
    const QString folder = V::WithSlash(backupFolder);
    // Refused before anything is created when the stamped folder would lie inside the data root or
    // contain it.
    if (V::Overlaps(folder + stamp, dataRoot))
        return Failed(folder, TKopioSyy::EiOikeutta);
    if (const TKopioSyy cause = TTarkistettuKopio::MakeFolder(folder); cause != TKopioSyy::Ei)
        return Failed(folder, cause);
    // Runs after the backup folder exists and before the new stage is made, so this run's stage is
    // never among the stale ones.
    RemoveStale(folder);
    const QString final = folder + stamp;
    const QString stage = final + StagingSuffix;
    TTulos result = Build(dataRoot, stage, out);
    if (!result.Ok())
        return result;
    // Only this rename makes the backup appear under its stamp; until then it carries the staging
    // suffix.
    if (!Rename(stage, final)) {
        Remove(stage);
        return Failed(final, TTarkistettuKopio::WriteCause(final));
    }
    result.folder = V::WithSlash(final);
    return result;
}

R::TTulos R::MediaBackup(const QString& dataRoot, const QString& place, V::TLista& out)
{
    if (!QFileInfo(place).isDir())
        return Failed(place, TKopioSyy::PaikkaPuuttuu);
    if (V::Overlaps(V::MediaFolder(place), dataRoot))
        return Failed(place, TKopioSyy::EiOikeutta);
    // Finishes or drops what a stopped earlier media backup left, so the staging and '.vanha'
    // names are free.
    RecoverMedia(place);
    const QString final = V::WithoutSlash(V::MediaFolder(place));
    const QString stage = final + StagingSuffix;
    const QString old = final + kOld;
    TTulos result = Build(dataRoot, stage, out);
    if (!result.Ok())
        return result;
    // OldStays means the previous backup could not be moved aside and is untouched; StageStays
    // means it was put back. In both cases the new stage is gone.
    switch (SwapIn(stage, final, old)) {
    case TVaihto::OldStays:
        return Failed(final, TKopioSyy::Varattu);
    case TVaihto::StageStays:
        return Failed(final, TTarkistettuKopio::WriteCause(final));
    case TVaihto::Done:
        break;
    }
    // The previous backup is dropped only once the new one is in place.
    Remove(old);
    result.folder = V::WithSlash(final);
    return result;
}

R::TTulos R::Restore(const QString& backup, const QString& dataRoot, bool merge, V::TLista& out)
{
    const QString root = V::WithoutSlash(dataRoot);
    const QString stage = root + kIncoming;
    const QString old = root + kOld;
    // A backup inside the data root, or one holding it, is refused.
    if (V::Overlaps(backup, dataRoot))
        return Failed(backup, TKopioSyy::EiOikeutta);
    // Settles an earlier stopped restore first, so the '.palautus' and '.vanha' names are free.
    RecoverDataRoot(dataRoot);
    TVarmuuskopiolista list;
    const bool listed = TVarmuuskopiolista::ExistsIn(backup);
    // A present but unreadable list fails as corrupted instead of restoring unchecked files.
    if (listed && !list.Read(backup))
        return Failed(V::WithSlash(backup) + TVarmuuskopiolista::FileName, TKopioSyy::Vioittunut);
    // With a list every copied file must match its line and every listed file must arrive; without
    // one the files are copied as they are.
    TTulos result = Build(backup, stage, out, listed ? &list : nullptr);
    if (!result.Ok())
        return result;
    // The restored books do not carry the backup's list.
    QFile::remove(V::WithSlash(stage) + TVarmuuskopiolista::FileName);
    // A merge into a missing data root is a plain restore.
    if (merge && QFileInfo(root).isDir()) {
        QSet<QString> restored;
        for (const QString& path : V::TakenFiles(stage))
            restored.insert(UpperAZ(path));
        if (KeepLocal(V::WithSlash(root), V::WithSlash(stage), QString(), restored,
                      result.failures) != TKopioSyy::Ei) {
            Remove(stage);
            return result;
        }
    }
    // From the marker on, the staged books are whole: a kill during the swap finishes it.
    if (const TKopioSyy cause =
            TTarkistettuKopio::Write(V::WithSlash(stage) + RestoreMarker, QByteArray("1\n"));
        cause != TKopioSyy::Ei) {
        Remove(stage);
        return Failed(root, cause);
    }
    // On failure SwapIn has already removed the stage and left the current books in place.
    if (SwapIn(stage, root, old) != TVaihto::Done)
        return Failed(root, TKopioSyy::Varattu);
    // The marker is dropped once the swap is done, so the books do not keep it.
    QFile::remove(V::WithSlash(root) + RestoreMarker);
    Remove(old);
    result.folder = V::WithSlash(root);
    return result;
}

void R::RecoverDataRoot(const QString& dataRoot)
{
    const QString root = V::WithoutSlash(dataRoot);
    const QString stage = root + kIncoming;
    const QString old = root + kOld;
    // With the data root missing, a stage holding the marker was complete and becomes the books;
    // otherwise the books moved aside come back.
    if (!QFileInfo::exists(root)) {
        if (QFileInfo::exists(V::WithSlash(stage) + RestoreMarker))
            Rename(stage, root);
        else if (QFileInfo::exists(old))
            Rename(old, root);
    }
    if (!QFileInfo::exists(root))
        return;
    // With the data root in place, any stage and old folder are leftovers.
    QFile::remove(V::WithSlash(root) + RestoreMarker);
    Remove(stage);
    Remove(old);
}

void R::RecoverMedia(const QString& place)
{
    const QString final = V::WithoutSlash(V::MediaFolder(place));
    const QString stage = final + StagingSuffix;
    const QString old = final + kOld;
    if (!QFileInfo::exists(final)) {
        // A stage with its list is a complete backup and is preferred over the previous one.
        if (TVarmuuskopiolista::ExistsIn(stage))
            Rename(stage, final);
        else if (QFileInfo::exists(old))
            Rename(old, final);
    }
    // Any stage still here is incomplete, or a leftover beside an existing backup.
    Remove(stage);
    if (QFileInfo::exists(final))
        Remove(old);
}

bool R::HoldsMediaBackup(const QString& place)
{
    const QString final = V::WithoutSlash(V::MediaFolder(place));
    // A stage counts only with its list, since that alone marks it as one RecoverMedia would keep.
    return QFileInfo(final).isDir() || TVarmuuskopiolista::ExistsIn(final + StagingSuffix) ||
           QFileInfo(final + kOld).isDir();
}

bool R::Delete(const QString& folder)
{
    const QString path = V::WithoutSlash(folder);
    const QString going = path + kDeleting;
    // Renamed first, so a stopped delete leaves a '.poisto' folder that RemoveStale clears once it
    // is old; if the rename fails the folder is deleted in place.
    if (Rename(path, going))
        return TApufunktiot::DeleteSilently(going);
    return TApufunktiot::DeleteSilently(path);
}

QStringList R::FailureLines(const QString& header, const QList<TKopiovirhe>& failures)
{
    // The first failure's cause stands for all, then every failing file is listed.
    QStringList lines{QStringLiteral("VIRHE!"), header};
    if (failures.isEmpty())
        return lines;
    lines << QStringLiteral("Syy: ") + TTarkistettuKopio::CauseText(failures.first().cause) +
                 QLatin1Char('.');
    lines << QStringLiteral("Tiedostot, joita ei saatu kopioitua:");
    for (const TKopiovirhe& failure : failures)
        lines << QStringLiteral("  ") + QDir::toNativeSeparators(failure.file);
    return lines;
}

QString R::FailureMessage(const QString& header, const QList<TKopiovirhe>& failures)
{
    QString text = header;
    if (failures.isEmpty())
        return text;
    text += QStringLiteral(" Syy: ") + TTarkistettuKopio::CauseText(failures.first().cause) +
            QLatin1Char('.');
    QStringList files;
    // At most five files are named; with seven failures the text ends with five names and ' ja 2
    // muuta'.
    for (const TKopiovirhe& failure : failures.mid(0, 5))
        files << QDir::toNativeSeparators(failure.file);
    text += QStringLiteral("\nTiedosto: ") + files.join(QStringLiteral(", "));
    if (failures.size() > 5)
        text += QStringLiteral(" ja %1 muuta").arg(failures.size() - 5);
    return text;
}
