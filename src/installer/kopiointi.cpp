/*
 * Copies one folder's entries by the installation's rules. For each entry, CopyFolder decides
 * whether to skip it, keep the old file or copy it, and calls CopyFileOver for each copy. Failures
 * do not stop the walk; they gather in m_failures for the caller to read once all folders are
 * done. The confirm callbacks must be set before CopyFolder runs, because each existing chart or
 * own file asks them as it is met.
 */
#include "kopiointi.h"
#include "asennusini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace
{

// The literal must be upper case, because `folded` is already folded.
bool IsNamed(const QString& folded, const char* name)
{
    return folded == QLatin1String(name);
}

// The platform's "normal attributes": the owner may read and write the file.
void MakeNormal(const QString& path)
{
    const QFileInfo info(path);
    // Missing paths and folders are left alone. Only owner read and write are added; other
    // permission bits stay as they are.
    if (info.exists() && !info.isDir())
        QFile::setPermissions(path, info.permissions() | QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

TKopioija::TKopioija(TAsennusversio edition) : m_edition(edition) {}

void TKopioija::AddLine(const QString& text) const
{
    if (Line)
        Line(text);
}

bool TKopioija::CopyFileOver(const QString& source, const QString& destination)
{
    // An existing read-only destination is made writable first so that the replacement is not
    // refused.
    MakeNormal(destination);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes beside the destination and renames over it only on commit, so the old file
    // stays whole when anything below cancels.
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    qint64 copied = 0;
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        // A read error cancels the write, so commit fails and the function returns false.
        if (n < 0) {
            out.cancelWriting();
            break;
        }
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n) {
            out.cancelWriting();
            break;
        }
        copied += n;
    }
    // A full disk takes part of a buffered write and the commit still reports success:
    // only what reached the file counts.
    if (!out.flush() || out.size() != copied || copied != in.size())
        out.cancelWriting();
    if (!out.commit())
        return false;
    // The program keeps its own permissions (it must stay executable).
    QFile::setPermissions(destination, in.permissions());
    // The source's permissions may lack owner write; this adds it back so that a later
    // installation can replace the file.
    MakeNormal(destination);
    return true;
}

void TKopioija::CopyFolder(const QString& source, const QString& target)
{
    // The target is made first, so an empty source folder still gives an empty target folder.
    QDir().mkpath(target);
    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        const QString n = FoldAsciiUpper(name.trimmed());
        // ".BAK" anywhere in the folded name skips the entry, as in "TILIT.BAK" or "X.BAK2". The
        // installer's own program file and its settings are never copied.
        if (n.contains(QLatin1String(".BAK")) || IsNamed(n, "ASENNUS.EXE") ||
            IsNamed(n, "ASENNUS.INI") || n == FoldAsciiUpper(AsennusFileName()))
            continue;
        if (entry.isDir()) {
            if (IsNamed(n, "IMG") || IsNamed(n, "ANIMAATIO"))
                CopyFolder(source + name + QLatin1Char('/'),
                           target + ResolveEntry(target, name) + QLatin1Char('/'));
            // Other folders are passed over; the installation lays out its data folders itself.
            continue;
        }
        if (!entry.isFile())
            continue;
        // Each edition takes one settings template: Alv and EiAlv skip PELMARO3.INI, and Ravuli
        // skips PELMARO3ALV.INI. The file that is kept is installed as "pelmaro3.ini".
        if (IsNamed(n, "PELMARO3.INI") &&
            (m_edition == TAsennusversio::Alv || m_edition == TAsennusversio::EiAlv))
            continue;
        if (IsNamed(n, "PELMARO3ALV.INI") && m_edition == TAsennusversio::Ravuli)
            continue;
        const QString sourcePath = source + name;
        // Both settings files become the one the program reads; on file systems that
        // heed letter case its exact name matters.
        const bool settings = IsNamed(n, "PELMARO3ALV.INI") || IsNamed(n, "PELMARO3.INI");
        const QString destination =
            target + ResolveEntry(target, settings ? QStringLiteral("pelmaro3.ini") : name);
        const bool exists = QFileInfo::exists(destination);
        // The chart question is asked only when the chart already exists at the destination and a
        // callback is set. Answering false keeps the old chart.
        const bool keepChart =
            IsNamed(n, "TILIKARTTA.PM3") && exists && ConfirmChartReplace && !ConfirmChartReplace();
        const bool ownFile = settings || IsNamed(n, "TILIRYHMA.PM3");
        // Unlike the chart, an unset callback keeps the existing file here. A destination that is
        // a folder does not count as an existing file.
        const bool keepOwn = ownFile && QFileInfo(destination).isFile() &&
                             !(ConfirmOwnFileReplace && ConfirmOwnFileReplace(destination));
        if (keepChart || keepOwn) {
            AddLine(QStringLiteral("   ---> säilytetään vanha tiedosto: ") +
                    QDir::toNativeSeparators(destination));
            continue;
        }
        // A failure records both paths, and the walk goes on with the next entry.
        if (CopyFileOver(sourcePath, destination))
            AddLine(QStringLiteral("   ") + QDir::toNativeSeparators(sourcePath) +
                    QStringLiteral(" ---> ") + QDir::toNativeSeparators(destination));
        else
            m_failures.append(
                {QDir::toNativeSeparators(sourcePath), QDir::toNativeSeparators(destination)});
    }
}
