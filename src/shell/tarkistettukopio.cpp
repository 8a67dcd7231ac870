/*
 * Copies and writes files with a check. Each write goes through a QSaveFile that is committed only
 * after all the bytes went in. The target is then read back whole and compared byte for byte with
 * what was written. When the write itself is refused, WriteCause looks at the nearest existing
 * part of the path and at its volume to tell a missing folder, no permission or a full disk apart.
 * If the static Refusal function is set, every write asks it first.
 */
#include "tarkistettukopio.h"

#include "core/recordfilecache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

std::function<TKopioSyy(const QString&)> TTarkistettuKopio::Refusal;

namespace
{

// Less room than this on the target's disk: a failed write is put down to a full disk.
constexpr qint64 kNearlyFull = 1 << 20;

TKopioSyy Refused(const QString& path)
{
    return TTarkistettuKopio::Refusal ? TTarkistettuKopio::Refusal(path) : TKopioSyy::Ei;
}

// Climbs from the cleaned absolute path toward the root until some part exists. For example,
// /mnt/usb/a/b with only /mnt/usb present gives /mnt/usb. At the root, whose parent is itself, the
// loop stops even if the root does not exist.
QString NearestExisting(QString path)
{
    path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(path)) {
        const QString up = QFileInfo(path).path();
        if (up == path)
            break;
        path = up;
    }
    return path;
}

bool ReadAll(const QString& path, QByteArray& bytes)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    bytes = in.readAll();
    // A short read with no error flag still fails: the number of bytes read must equal the file's
    // size.
    return in.error() == QFileDevice::NoError && bytes.size() == in.size();
}

} // namespace

QByteArray TTarkistettuKopio::Sum(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

bool TTarkistettuKopio::Measure(const QString& path, TTiedostotieto& info)
{
    QByteArray bytes;
    if (!ReadAll(path, bytes))
        return false;
    info.size = bytes.size();
    info.sum = Sum(bytes);
    return true;
}

TKopioSyy TTarkistettuKopio::WriteCause(const QString& path)
{
    if (const TKopioSyy refused = Refused(path); refused != TKopioSyy::Ei)
        return refused;
    const QString existing = NearestExisting(path);
    const QFileInfo at(existing);
    const QStorageInfo volume(existing);
    if (!at.exists())
        return TKopioSyy::PaikkaPuuttuu;
    // A read-only volume or an unwritable nearest folder means no permission.
    if ((volume.isValid() && volume.isReadOnly()) || !at.isWritable())
        return TKopioSyy::EiOikeutta;
    if (volume.isValid() && volume.bytesAvailable() < kNearlyFull)
        return TKopioSyy::TaysiLevy;
    // When the place, the permission and the room are all there, no other cause is found, and no
    // permission is the answer.
    return TKopioSyy::EiOikeutta;
}

TKopioSyy TTarkistettuKopio::MakeFolder(const QString& folder)
{
    if (const TKopioSyy refused = Refused(folder); refused != TKopioSyy::Ei)
        return refused;
    // An existing folder counts as made, and mkpath creates every missing parent.
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return TKopioSyy::Ei;
    return WriteCause(folder);
}

TKopioSyy TTarkistettuKopio::Write(const QString& to, const QByteArray& bytes)
{
    if (const TKopioSyy refused = Refused(to); refused != TKopioSyy::Ei)
        return refused;
    {
        // The save file reaches the disk (synced) before it takes the name.
        QSaveFile out(to);
        if (!out.open(QIODevice::WriteOnly))
            return WriteCause(to);
        // A partial write counts as a full disk. cancelWriting discards the temporary file, so an
        // older target file stays as it was.
        if (!TRecordFileCache::WrittenWhole(out, bytes)) {
            out.cancelWriting();
            return TKopioSyy::TaysiLevy;
        }
        if (!out.commit())
            return WriteCause(to);
    }
    QByteArray back;
    if (!ReadAll(to, back))
        return TKopioSyy::EriSisalto;
    // A shorter read-back is taken as bytes lost to a full disk; any other difference counts as
    // different content.
    if (back.size() < bytes.size())
        return TKopioSyy::TaysiLevy;
    return back == bytes ? TKopioSyy::Ei : TKopioSyy::EriSisalto;
}

TKopioSyy TTarkistettuKopio::Copy(const QString& from, const QString& to, TTiedostotieto& info)
{
    QByteArray bytes;
    if (!ReadAll(from, bytes))
        return TKopioSyy::Lukuvirhe;
    // info is filled before the write, so it holds the source's size and sum even when the write
    // fails.
    info.size = bytes.size();
    info.sum = Sum(bytes);
    return Write(to, bytes);
}

QString TTarkistettuKopio::CauseText(TKopioSyy cause)
{
    switch (cause) {
    case TKopioSyy::Ei:
        return {};
    case TKopioSyy::TaysiLevy:
        return QStringLiteral("levy on täynnä");
    case TKopioSyy::EiOikeutta:
        return QStringLiteral("kohteeseen ei ole kirjoitusoikeutta");
    case TKopioSyy::PaikkaPuuttuu:
        return QStringLiteral("kohdekansiota ei löydy");
    case TKopioSyy::Lukuvirhe:
        return QStringLiteral("tiedostoa ei voi lukea");
    case TKopioSyy::EriSisalto:
        return QStringLiteral("kopio ei vastaa alkuperäistä");
    case TKopioSyy::Vioittunut:
        return QStringLiteral("varmuuskopion tiedosto puuttuu tai ei vastaa sen luetteloa");
    case TKopioSyy::Varattu:
        return QStringLiteral("joku muu ohjelma varaa kansion; sulje ohjelmat, jotka pitävät "
                              "sen tiedostoja avoinna, ja yritä uudelleen");
    }
    return {};
}
