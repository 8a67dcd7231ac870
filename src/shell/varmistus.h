#pragma once
// Backups of the data root without widgets: what a copy takes, the checked copy and the
// measuring walk with their listing lines, the quick backups of the backup folder, and the
// checks of a chosen place for the media backup. The operations that put these together are
// in TVarmuuskopiointi.
#include "tarkistettukopio.h"

#include <QList>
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
    // the plain folders; a practitioner named "Oy Ab." is a folder all the same. In a fiscal
    // year's receipt folder every file is taken: the receipts go where the vouchers go.
    static bool TakesFile(const QString& name);

    struct TKopiotulos {
        qint64 bytes = 0;
        QList<TTiedostotieto> files; // paths relative to the source
        QList<TKopiovirhe> failures; // empty when every file arrived whole
        bool Ok() const { return failures.isEmpty(); }
    };
    // Makes the target with its parents and copies what a copy takes, each file checked
    // (TTarkistettuKopio); stops at the first file that fails. With `expected` (the source
    // backup's list) every file must also match its line there, and every listed file must
    // be there.
    static TKopiotulos CopyTree(const QString& source, const QString& target, TLista& out,
                                const class TVarmuuskopiolista* expected = nullptr);
    // The same walk without copying: the bytes a copy would take.
    static qint64 MeasureTree(const QString& folder, TLista& out,
                              const QString& indent = QString());
    // The files a copy takes, relative to the folder.
    static QStringList TakenFiles(const QString& folder);

    // '512 b', '153 kb', '2 Mb': rounded to the nearest, halves to the even neighbour.
    static QString SizeText(qint64 bytes);
    // The quick backups (folders of the backup folder), newest first.
    static QStringList QuickBackups(const QString& backupFolder);
    // "14.03.2008 10:15:30,123" for a 17-digit stamp; any other name as it is.
    static QString BackupTime(const QString& name);
    static QString Stamp(); // now, "yyyymmddhhnnsszzz"

    // Red message for a place the media backup may not use; empty when it may. `own`: the
    // data root, program, backup and help folders, the data root first: a place inside it,
    // or one whose backup would hold it, is refused too.
    static QString PlaceError(const QString& place, const QStringList& own);
    // Whether a backup written into `target` would lie inside the data root or hold it.
    static bool Overlaps(const QString& target, const QString& dataRoot);
    static const QString InsideDataRootText;
    // The media backup's folder of a place: place + "/pm3data/".
    static QString MediaFolder(const QString& place);

    static const QString InformationText;

    static QString WithSlash(QString folder);
    static QString WithoutSlash(QString path);
};
