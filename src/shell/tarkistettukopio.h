#pragma once
// One file copied so that the copy is known to be whole: the bytes read from the source are
// written, flushed to the disk and read back, and the copy counts only when its size and
// checksum equal the source's. A refused write is told by its real cause.
#include <QByteArray>
#include <QString>

#include <functional>

enum class TKopioSyy {
    Ei,            // copied and checked
    TaysiLevy,     // the disk took only part of the bytes, or had no room at all
    EiOikeutta,    // the target cannot be written (permissions, a read-only medium)
    PaikkaPuuttuu, // the target folder is not there
    Lukuvirhe,     // the source cannot be read
    EriSisalto,    // what came back from the target is not what was written
    Vioittunut,    // a backup's file differs from its list, or is missing
    Varattu,       // a folder cannot be renamed: another program holds files in it
};

// A file as a backup's list knows it: the path relative to the backup, '/' between folders.
struct TTiedostotieto {
    QString path;
    qint64 size = 0;
    QByteArray sum; // SHA-256 in hexadecimal
};

// A file that failed, as the user sees its path, and why.
struct TKopiovirhe {
    QString file;
    TKopioSyy cause = TKopioSyy::Ei;
};

class TTarkistettuKopio
{
public:
    // Copies `from` to `to` (an existing file is replaced). `info` gets the size and checksum
    // of what was read; its path is left to the caller.
    static TKopioSyy Copy(const QString& from, const QString& to, TTiedostotieto& info);
    // Writes `bytes` into `to` with the same checks.
    static TKopioSyy Write(const QString& to, const QByteArray& bytes);
    // Makes a folder with its parents.
    static TKopioSyy MakeFolder(const QString& folder);
    // Why a write at `path` (a file or a folder) was refused.
    static TKopioSyy WriteCause(const QString& path);
    static QByteArray Sum(const QByteArray& bytes);
    // The size and checksum of a file as it reads now; false when it cannot be read.
    static bool Measure(const QString& path, TTiedostotieto& info);
    // "levy on täynnä" and the like, for "Syy: ...".
    static QString CauseText(TKopioSyy cause);

    // Stands in for a disk that refuses writes under some path with a cause: root, as CI
    // runs, writes past every permission and read-only flag.
    static std::function<TKopioSyy(const QString& path)> Refusal;
};
