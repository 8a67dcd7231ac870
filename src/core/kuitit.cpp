#include "kuitit.h"

#include "core/ledgerpaths.h"
#include "core/levypolku.h"
#include "core/pm3error.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace
{

constexpr int kNumberWidth = 5;
// Reading 1 MiB at a time keeps memory bounded for large scans.
constexpr qint64 kChunk = 1 << 20;

QString NumberName(int voucher)
{
    // For example, voucher 12 becomes "00012".
    return QString::number(voucher).rightJustified(kNumberWidth, QLatin1Char('0'));
}

// Only a plain name of a file: nothing that climbs or points elsewhere.
bool PlainName(const QString& name)
{
    // Names "." and "..", and any name with a slash or backslash, are refused, so a name can never
    // leave the voucher folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// A name that the file systems of both platforms take as it is.
QString SafeName(QString name)
{
    // Control characters and the characters Windows reserves become '_', then the name is trimmed;
    // "a:b?.pdf" becomes "a_b_.pdf".
    for (QChar& c : name)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return name.trimmed();
}

[[noreturn]] void Refuse(const QString& name, const QString& reason)
{
    throw EPelmaroError(TKuitit::CopyFailedMessage.arg(name, reason));
}

} // namespace

const QString TKuitit::FolderName = QStringLiteral("kuitit");
const QString TKuitit::WrongKindMessage =
    QStringLiteral("Kuitiksi käy PDF-, JPEG- tai PNG-tiedosto: %1");
const QString TKuitit::CopyFailedMessage = QStringLiteral("Kuittia %1 ei tallennettu: %2.");

TKuitit::TKuitit(const QString& dataRoot, const QString& practitioner, int year)
    : m_yearFolder(TLevypolku::Resolve(TLedgerPaths::YearFolder(dataRoot, year, practitioner)))
{
}

bool TKuitit::IsReceiptName(const QString& name)
{
    // The suffix is compared in lower case, so "SCAN.PDF" qualifies; only the last suffix counts,
    // so "x.tar.pdf" qualifies too.
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("pdf") || suffix == QLatin1String("jpg") ||
           suffix == QLatin1String("jpeg") || suffix == QLatin1String("png");
}

bool TKuitit::InReceiptFolder(const QString& relativeFolder)
{
    // The third non-empty segment must be "kuitit" in any case, as in "a/b/Kuitit/00012".
    const QStringList parts = relativeFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.size() >= 3 && parts[2].compare(FolderName, Qt::CaseInsensitive) == 0;
}

QString TKuitit::SizeText(qint64 bytes)
{
    // For example, 999 gives "999 t", 1500 gives "2 kt" after rounding, and 2500000 gives "2,5
    // Mt".
    if (bytes < 1000)
        return QStringLiteral("%1 t").arg(bytes);
    if (bytes < 1000 * 1000)
        return QStringLiteral("%1 kt").arg(std::llround(double(bytes) / 1000.0));
    return QStringLiteral("%1 Mt").arg(
        QString::number(double(bytes) / 1e6, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
}

QString TKuitit::YearReceiptFolder() const
{
    // Folder paths end with '/' so a file name can be appended to them directly.
    return TLevypolku::InFolder(m_yearFolder, FolderName) + QLatin1Char('/');
}

QString TKuitit::VoucherFolder(int voucher) const
{
    return TLevypolku::InFolder(YearReceiptFolder(), NumberName(voucher)) + QLatin1Char('/');
}

std::vector<TKuitti> TKuitit::List(int voucher) const
{
    std::vector<TKuitti> receipts;
    // Numbers below 1 have no folder and so no receipts.
    if (voucher < 1)
        return receipts;
    // Only files are listed, sorted by name regardless of case; other suffixes are skipped.
    const QFileInfoList files =
        QDir(VoucherFolder(voucher)).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files)
        if (IsReceiptName(file.fileName()))
            receipts.push_back({file.fileName(), file.size(), file.filePath()});
    return receipts;
}

std::map<int, int> TKuitit::Counts() const
{
    std::map<int, int> counts;
    for (const int voucher : Vouchers()) {
        int count = 0;
        QDirIterator files(VoucherFolder(voucher), QDir::Files);
        while (files.hasNext())
            count += IsReceiptName(files.next()) ? 1 : 0;
        // Vouchers whose folders hold no receipt files are left out of the map.
        if (count > 0)
            counts[voucher] = count;
    }
    return counts;
}

std::set<int> TKuitit::Vouchers() const
{
    std::set<int> vouchers;
    // Unsorted: the set orders them, and a year may hold thousands.
    QDirIterator folders(YearReceiptFolder(), QDir::Dirs | QDir::NoDotAndDotDot);
    while (folders.hasNext()) {
        folders.next();
        const QString folder = folders.fileName();
        // Only five-digit names count, so folders set aside by VoucherDeleted, whose names are
        // longer, are never listed.
        if (folder.size() == kNumberWidth && TApufunktiot::IsDigits(folder))
            vouchers.insert(folder.toInt());
    }
    return vouchers;
}

// "kuitti.pdf", then "kuitti (2).pdf", "kuitti (3).pdf" …; a name taken in any letter case
// counts as taken, as it would on Windows.
QString TKuitit::FreeName(const QString& folder, const QString& name) const
{
    // Hidden entries count as taken too, so a copy never lands on the name of a hidden file.
    const QStringList taken = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden);
    const auto free = [&taken](const QString& candidate) {
        return !taken.contains(candidate, Qt::CaseInsensitive);
    };
    if (free(name))
        return name;
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    // Only the last suffix is split off: "scan.tar.pdf" becomes "scan.tar (2).pdf".
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
        if (free(candidate))
            return candidate;
    }
}

TKuitti TKuitit::Add(int voucher, const QString& sourcePath) const
{
    // A copy that fails leaves no folder made for it either: a folder means receipts.
    try {
        return Copy(voucher, sourcePath);
    } catch (const EPelmaroError&) {
        // The folder is dropped only if it is empty, so receipts already in it stay. The original
        // exception is then rethrown unchanged.
        if (voucher >= 1)
            DropEmptyFolder(voucher);
        throw;
    }
}

TKuitti TKuitit::Copy(int voucher, const QString& sourcePath) const
{
    const QString name = SafeName(QFileInfo(sourcePath).fileName());
    // The checks run on the cleaned name. A bare ".pdf" has an empty base name and is refused. The
    // message shows the name as the user gave it.
    if (!IsReceiptName(name) || !PlainName(name) || QFileInfo(name).completeBaseName().isEmpty())
        throw EPelmaroError(WrongKindMessage.arg(QFileInfo(sourcePath).fileName()));
    QFile in(sourcePath);
    if (voucher < 1 || !QFileInfo(sourcePath).isFile() || !in.open(QIODevice::ReadOnly))
        Refuse(name, QStringLiteral("tiedostoa ei voi lukea"));
    const QString folder = VoucherFolder(voucher);
    // mkpath also creates "kuitit" when it is missing.
    if (!QDir().mkpath(folder))
        Refuse(name,
               QStringLiteral("kansiota %1 ei voi luoda").arg(QDir::toNativeSeparators(folder)));
    const QString target = folder + FreeName(folder, name);
    // The copy is written beside its place and renamed there only when whole.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        Refuse(
            name,
            QStringLiteral("kansioon %1 ei voi kirjoittaa").arg(QDir::toNativeSeparators(folder)));
    qint64 total = 0;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        // read returns an empty chunk on failure; the error state tells that apart from a normal
        // end of file.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            Refuse(name, QStringLiteral("tiedostoa ei voi lukea"));
        }
        // A full disk takes part of a write and refuses the rest.
        if (out.write(chunk) != chunk.size() || !out.flush()) {
            out.cancelWriting();
            Refuse(name, QStringLiteral("levy on täynnä"));
        }
        total += chunk.size();
    }
    // The byte count must match both the source size and the written size. A source that changes
    // size during the copy fails here.
    if (total != in.size() || out.size() != total) {
        out.cancelWriting();
        Refuse(name, QStringLiteral("levy on täynnä"));
    }
    // commit renames the finished copy into place; if it fails, the target name is left untouched.
    if (!out.commit())
        Refuse(
            name,
            QStringLiteral("kansioon %1 ei voi kirjoittaa").arg(QDir::toNativeSeparators(folder)));
    // The name returned may be a numbered variant such as "kuitti (2).pdf".
    return {QFileInfo(target).fileName(), total, target};
}

TKuitti TKuitit::Find(int voucher, const QString& name) const
{
    if (PlainName(name) && voucher >= 1) {
        const QString path = TLevypolku::InFolder(VoucherFolder(voucher), name);
        const QFileInfo info(path);
        // Only regular files that are not symbolic links are found; anything else throws the
        // not-found message below.
        if (info.isFile() && !info.isSymLink())
            return {info.fileName(), info.size(), path};
    }
    throw EPelmaroError(QStringLiteral("Tositteella %1 ei ole kuittia %2.").arg(voucher).arg(name));
}

TTrashResult TKuitit::Trash(int voucher, const QString& name) const
{
    const TTrashResult result = TApufunktiot::MoveToTrash(Find(voucher, name).Path);
    // The folder is dropped only after a successful move to the trash.
    if (result == TTrashResult::Trashed)
        DropEmptyFolder(voucher);
    return result;
}

bool TKuitit::DeleteForGood(int voucher, const QString& name) const
{
    const bool deleted = QFile::remove(Find(voucher, name).Path);
    // The drop runs even when remove fails, and it removes the folder only if it is empty.
    DropEmptyFolder(voucher);
    return deleted;
}

void TKuitit::DropEmptyFolder(int voucher) const
{
    const QString folder = VoucherFolder(voucher);
    // Hidden files count, so a folder holding only hidden files stays.
    if (QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        QDir().rmdir(folder);
}

void TKuitit::VoucherDeleted(int voucher, TKuittienKohtalo fate,
                             const std::function<bool()>& forGood) const
{
    // The trailing '/' is cut off before trashing or renaming the folder.
    const QString folder = VoucherFolder(voucher).chopped(1);
    if (!QFileInfo(folder).isDir())
        return;
    // Trashing comes first. With no trash available, forGood is asked and the folder deleted only
    // on yes. Every other outcome falls through to the rename below.
    if (fate == TKuittienKohtalo::Delete) {
        const TTrashResult trashed = TApufunktiot::MoveToTrash(folder);
        if (trashed == TTrashResult::Trashed ||
            (trashed == TTrashResult::NoTrash && forGood && forGood() &&
             TApufunktiot::DeleteSilently(folder)))
            return;
    }
    // Kept receipts leave the number free: a new voucher of that number starts without them.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString base =
        YearReceiptFolder() + NumberName(voucher) + QStringLiteral(" poistettu ") + stamp;
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + QStringLiteral(" (%1)").arg(n);
    // A failed rename throws, and the folder keeps its number.
    if (!QDir().rename(folder, aside))
        throw EPelmaroError(
            QStringLiteral("Poistetun tositteen %1 kuitteja ei voitu siirtää pois kansiosta %2.")
                .arg(voucher)
                .arg(QDir::toNativeSeparators(folder)));
}
