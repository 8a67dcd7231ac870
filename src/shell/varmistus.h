#pragma once
// Backups of the data root without widgets: what a copy takes, the copy and the measuring
// walk with their listing lines, the quick backups of the backup folder, the safe quick
// restore, and the checks of a chosen place for the media backup.
#include <QString>
#include <QStringList>

#include <functional>

class TVarmistus
{
public:
    // Lines for the information memo, and a chance to keep the window alive between files.
    struct TLista {
        bool list = false;
        QStringList lines;
        std::function<void()> step;
    };

    // A copy takes the record files (".PM3" in the name, any letter case) and recurses into
    // the plain folders; a practitioner named "Oy Ab." is a folder all the same.
    static bool TakesFile(const QString& name);

    // Makes the target with its parents and copies what a copy takes, replacing files of
    // the same name. Returns the bytes copied; a file that cannot be copied is left out.
    static qint64 CopyTree(const QString& source, const QString& target, TLista& out,
                           const QString& indent = QString());
    // The same walk without copying: the bytes a copy would take.
    static qint64 MeasureTree(const QString& folder, TLista& out,
                              const QString& indent = QString());

    // '512 b', '153 kb', '2 Mb': rounded to the nearest, halves to the even neighbour.
    static QString SizeText(qint64 bytes);
    // The quick backups (folders of the backup folder), newest first.
    static QStringList QuickBackups(const QString& backupFolder);
    // "14.03.2008 10:15:30,123" for a 17-digit stamp; any other name as it is.
    static QString BackupTime(const QString& name);
    static QString Stamp(); // now, "yyyymmddhhnnsszzz"

    // Replaces the data root by the backup: copied beside it first and swapped in only when
    // the whole copy succeeded, so a failure leaves the books as they were. Returns the
    // bytes restored, or -1 (with the error lines appended) when nothing was changed.
    static qint64 QuickRestore(const QString& backup, const QString& dataRoot, TLista& out);

    // Red message for a place the media backup may not use; empty when it may. `own`: the
    // data root, program, backup and help folders.
    static QString PlaceError(const QString& place, const QStringList& own);
    // The media backup's folder of a place: place + "/pm3data/".
    static QString MediaFolder(const QString& place);

    static const QString InformationText;

    // Copies one file; QFile::copy unless a test makes a copy fail.
    static std::function<bool(const QString& from, const QString& to)> CopyFile;
};
