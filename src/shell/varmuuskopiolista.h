#pragma once
// The list a backup carries of its files, with their sizes and checksums. It is written last,
// once every file is in and checked, so a backup with a list is complete; a backup made
// before lists existed has none and is checked by reading its files.
#include "tarkistettukopio.h"

#include <QHash>
#include <QList>
#include <QString>

class TVarmuuskopiolista
{
public:
    static const QString FileName; // "varmistus.lista"

    QList<TTiedostotieto> Files;

    static bool ExistsIn(const QString& folder);
    // False when the folder has no list or the list is damaged.
    bool Read(const QString& folder);
    TKopioSyy Write(const QString& folder) const;
    // The entry of a path, letter case of a-z ignored; null when the list has none.
    const TTiedostotieto* Find(const QString& path) const;

    // Checks a backup folder against its list; without a list, that every file a copy takes
    // reads. Returns the files that differ or are missing (paths relative to the folder).
    static QList<TKopiovirhe> Check(const QString& folder);

private:
    QHash<QString, qsizetype> m_index;
    void Index();
};
