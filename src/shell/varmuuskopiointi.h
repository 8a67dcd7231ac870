#pragma once
// The backup operations, each of which leaves the books and every listed backup whole however
// it ends, a kill included:
// - a backup is built in a folder beside its final place (".kesken"), every file checked,
//   with its list written last, and renamed to its final name only then;
// - a media backup replaces the previous one only after the new one is complete;
// - a restore builds the restored books beside the data root (".palautus"), checks them
//   against the backup's list, and swaps them in with two renames.
// What a kill leaves half-way is finished or dropped by the recovery functions, run before
// the books or the place are used again.
#include "varmistus.h"

class TVarmuuskopiointi
{
public:
    struct TTulos {
        qint64 bytes = 0;
        QString folder; // the backup made
        QList<TKopiovirhe> failures;
        bool Ok() const { return failures.isEmpty(); }
    };

    // A backup of the data root as the folder `stamp` of `backupFolder`.
    static TTulos QuickBackup(const QString& dataRoot, const QString& backupFolder,
                              const QString& stamp, TVarmistus::TLista& out);
    // The backup "pm3data" of a place, replacing the one there.
    static TTulos MediaBackup(const QString& dataRoot, const QString& place,
                              TVarmistus::TLista& out);
    // Restores a backup over the data root. A merge keeps what exists only in the data root
    // (the media restore); otherwise the data root becomes the backup.
    static TTulos Restore(const QString& backup, const QString& dataRoot, bool merge,
                          TVarmistus::TLista& out);
    // Deletes a backup so that no half-deleted folder is ever listed.
    static bool Delete(const QString& folder);

    static void RecoverDataRoot(const QString& dataRoot);
    static void RecoverMedia(const QString& place);
    // Whether the place holds a media backup, also one that a stopped copy left to recover
    // (RecoverMedia); changes nothing on the medium.
    static bool HoldsMediaBackup(const QString& place);

    // The red message: the header, the cause and the files that failed.
    static QString FailureMessage(const QString& header, const QList<TKopiovirhe>& failures);
    // The memo's lines of the same.
    static QStringList FailureLines(const QString& header, const QList<TKopiovirhe>& failures);

    static const QString BackupFailed;  // "Varmuuskopiota ei tallennettu."
    static const QString RestoreFailed; // "... Kirjanpito on ennallaan."
    static const QString MediaKept;     // the previous media backup stays
    static const QString StagingSuffix; // ".kesken"
    static const QString RestoreMarker; // "palautus.valmis"
};
