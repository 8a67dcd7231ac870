/*
 * Backs up and measures the book folders. One recursive walk takes every file whose name contains
 * .PM3, plus every file in receipt folders, and skips symbolic links. It visits files before
 * subfolders, each in case-insensitive name order. MeasureTree uses the walk only to add up sizes
 * and listing lines. CopyTree uses it to copy each file through TTarkistettuKopio and, given an
 * expected list, checks each copy against its line and then reports the listed files the tree
 * lacked. The first failure stops the walk.
 */
#include "varmistus.h"

#include "varmuuskopiolista.h"

#include "core/apufunktiot.h"
#include "core/kuitit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace
{

// Files first, then the folders, each in name order, as the listing shows them. `relative`
// is the folder's place in the tree, which decides whether its receipts come along.
void Entries(const QString& folder, const QString& relative, QFileInfoList& files,
             QFileInfoList& folders)
{
    // Decided once per folder, so every file in a receipt folder is taken whatever its name.
    const bool receipts = TKuitit::InReceiptFolder(relative);
    const QDir dir(folder);
    // Hidden and system entries are listed too, so a hidden .PM3 file is still taken.
    const QFileInfoList all =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                          QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : all) {
        if (entry.isSymLink())
            continue; // a link could lead anywhere, even into the copy itself
        if (entry.isDir())
            folders.append(entry);
        else if (entry.isFile() && (TVarmistus::TakesFile(entry.fileName()) || receipts))
            files.append(entry);
    }
}

// One walk of a tree: measuring, or copying into `target` with every file checked.
struct TKulku {
    TVarmistus::TLista& out;
    // Null means a measuring walk: nothing is written and `into` is ignored.
    const QString* target = nullptr;
    const TVarmuuskopiolista* expected = nullptr;
    TVarmistus::TKopiotulos result;
    QSet<const TTiedostotieto*> seen; // lines met, for the files a list has and the tree lacks

    void Fail(const QString& path, TKopioSyy cause) { result.failures.append({path, cause}); }

    bool CopyFile(const QFileInfo& file, const QString& copy, const QString& relative)
    {
        TTiedostotieto info{relative};
        const TKopioSyy cause = TTarkistettuKopio::Copy(file.filePath(), copy, info);
        if (cause != TKopioSyy::Ei) {
            Fail(relative, cause);
            return false;
        }
        if (expected) {
            const TTiedostotieto* listed = expected->Find(relative);
            // Inserted before the comparison, so a file whose sum is wrong is not reported a
            // second time as missing.
            seen.insert(listed);
            // A file absent from the list, or with another size or checksum, fails as Vioittunut
            // even though the copy itself succeeded.
            if (!listed || listed->size != info.size || listed->sum != info.sum) {
                Fail(relative, TKopioSyy::Vioittunut);
                return false;
            }
        }
        result.files.append(info);
        return true;
    }

    void Walk(const QString& source, const QString& into, const QString& relative,
              const QString& indent)
    {
        // A target folder is made before its files, the top one included. A failure on the top
        // folder is reported under ".".
        if (target) {
            if (const TKopioSyy cause = TTarkistettuKopio::MakeFolder(into); cause != TKopioSyy::Ei)
                return Fail(relative.isEmpty() ? QStringLiteral(".") : relative, cause);
        }
        QFileInfoList files, folders;
        Entries(source, relative, files, folders);
        for (const QFileInfo& file : std::as_const(files)) {
            const QString path = relative + file.fileName();
            // A failed copy ends this folder at once; the failure is already recorded in result.
            if (target && !CopyFile(file, into + file.fileName(), path))
                return;
            result.bytes += file.size();
            if (out.list)
                out.lines << indent + file.fileName();
            if (out.step)
                out.step();
        }
        for (const QFileInfo& folder : std::as_const(folders)) {
            if (out.list)
                out.lines << QStringLiteral(" ") << indent + folder.fileName();
            // The child walk gets the folder's path, its place in the target (empty when
            // measuring), its relative path with a trailing slash and two more spaces of indent.
            // For example, folder 2023 under relative a/ gives a/2023/.
            Walk(TVarmistus::WithSlash(folder.filePath()),
                 target ? into + folder.fileName() + QLatin1Char('/') : QString(),
                 relative + folder.fileName() + QLatin1Char('/'), indent + QStringLiteral("  "));
            // A failure below also skips the remaining sibling folders.
            if (!result.Ok())
                return;
        }
    }

    // Every file of the list must have come along.
    void Missing()
    {
        // After a failure the seen set is incomplete and would report files that were never
        // reached.
        if (!expected || !result.Ok())
            return;
        // Matching is by address: a line counts as seen only if Find returned a pointer to this
        // very element.
        for (const TTiedostotieto& file : expected->Files)
            if (!seen.contains(&file))
                Fail(file.path, TKopioSyy::Vioittunut);
    }
};

// Uses the same selection as the walk, but collects only the relative paths.
void TakenFilesOf(const QString& folder, const QString& relative, QStringList& paths)
{
    QFileInfoList files, folders;
    Entries(folder, relative, files, folders);
    for (const QFileInfo& file : std::as_const(files))
        paths << relative + file.fileName();
    for (const QFileInfo& inner : std::as_const(folders))
        TakenFilesOf(inner.filePath(), relative + inner.fileName() + QLatin1Char('/'), paths);
}

// Canonical where the path exists, so links and ".." do not hide where a folder is.
QString Resolved(const QString& path)
{
    // Cleans and absolutises the path, then climbs to the nearest existing ancestor while
    // collecting the missing tail. For example, /a/b/c with only /a existing gives existing /a and
    // rest /b/c.
    QString existing =
        QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path.trimmed())).absoluteFilePath());
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const QString up = QFileInfo(existing).path();
        if (up == existing)
            break;
        rest = QLatin1Char('/') + QFileInfo(existing).fileName() + rest;
        existing = up;
    }
    // Only the existing part can be canonicalised; the tail is then put back after it.
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    const QString base = canonical.isEmpty() ? existing : canonical;
    // A root already ends in '/', so the tail's leading slash is dropped to avoid a double slash.
    if (base.endsWith(QLatin1Char('/'))) // a drive root
        rest.remove(0, 1);
    return TVarmistus::WithSlash(base + rest);
}

bool Within(const QString& inner, const QString& outer)
{
    // A prefix test on slash-ended paths, compared with SameTextAZ. /data/x/ is within /data/, but
    // /data2/ is not, because the slash is part of the prefix.
    return inner.size() >= outer.size() && SameTextAZ(inner.left(outer.size()), outer);
}

} // namespace

const QString TVarmistus::InformationText = QStringLiteral(
    "Pikavarmistus tallentaa nykyisen tilanteen (eli pm3data-hakemistossa sijaitsevat "
    "ammatinharjoittajat tilikausineen) ohjelmakansion alla olevaan backup-kansioon.\n\n"
    "Pikavarmistukselta voi nopeasti palauttaa tallennetun tilanteen silloin, kun aineiston "
    "tietosisältö turmeltuu ohjelman tai käyttöjärjestelmän toimintahäiriön vuoksi.\n\n"
    "Vanhat pikavarmistukset voi poistaa viemästä levytilaa. \n\n"
    "Laitteiston rikkoutumisen varalta kannattaa ottaa säännöllisesti varmistus siirtomedialle. "
    "Siirtomedia voi olla levyke eli \"korppu\", kirjoitettava CD- tai DVD-levy, USB-muisti, "
    "ulkoinen kiintolevy, digikameroissa käytettävä Flash-muistiyksikkö tai muu vastaava laite. "
    "Tärkeintä on, ettei varmuuskopio sijaitse samalla fyysisellä tallennusvälineellä kuin "
    "Pelmaro 3.\n\n"
    "Tulipalon ja vesivahingon kaltaisten katastrofien varalta olisi hyvä säilyttää yhtä "
    "varmistuslevykettä maantieteellisesti eri paikassa kuin varsinaista tietokonetta.");

bool TVarmistus::TakesFile(const QString& name)
{
    // A substring test: KIRJA.PM3 and a.pm3.old are both taken.
    return name.contains(QLatin1String(".PM3"), Qt::CaseInsensitive);
}

QString TVarmistus::WithSlash(QString folder)
{
    folder = QDir::fromNativeSeparators(folder.trimmed());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString TVarmistus::WithoutSlash(QString path)
{
    path = QDir::fromNativeSeparators(path.trimmed());
    // Strips every trailing '/', but keeps a lone '/' as the root.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

TVarmistus::TKopiotulos TVarmistus::CopyTree(const QString& source, const QString& target,
                                             TLista& out, const TVarmuuskopiolista* expected)
{
    const QString into = WithSlash(target);
    TKulku walk{out, &into, expected};
    // A missing source is recorded as one failure under its native path, and nothing is created at
    // the target.
    if (!QFileInfo(source).isDir()) {
        walk.Fail(QDir::toNativeSeparators(source), TKopioSyy::PaikkaPuuttuu);
        return walk.result;
    }
    walk.Walk(WithSlash(source), into, QString(), QString());
    walk.Missing();
    return walk.result;
}

qint64 TVarmistus::MeasureTree(const QString& folder, TLista& out, const QString& indent)
{
    if (!QFileInfo(folder).isDir())
        return 0;
    TKulku walk{out};
    walk.Walk(WithSlash(folder), QString(), QString(), indent);
    return walk.result.bytes;
}

QStringList TVarmistus::TakenFiles(const QString& folder)
{
    QStringList paths;
    if (QFileInfo(folder).isDir())
        TakenFilesOf(WithSlash(folder), QString(), paths);
    return paths;
}

QString TVarmistus::SizeText(qint64 bytes)
{
    // Uses decimal units with round-half-to-even. For example, 999 gives "999 b", 1500 gives "2
    // kb", 2500 gives "2 kb", 999999 gives "1000 kb" and 3500000 gives "4 Mb".
    if (bytes < 1000)
        return QString::number(bytes) + QStringLiteral(" b");
    const bool kilo = bytes < 1000000;
    const double units = double(bytes) / (kilo ? 1000.0 : 1000000.0);
    const double rounded = std::nearbyint(units); // the default mode: halves to even
    return QString::number(qint64(rounded)) +
           (kilo ? QStringLiteral(" kb") : QStringLiteral(" Mb"));
}

QStringList TVarmistus::QuickBackups(const QString& backupFolder)
{
    QStringList names;
    const QFileInfoList entries =
        QDir(backupFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries)
        if (!entry.isSymLink() && !entry.fileName().contains(QLatin1Char('.')))
            names << entry.fileName(); // a name with a point is a backup not yet complete
    // Sorts in descending string order. For names of the fixed-width Stamp form, the newest comes
    // first.
    std::sort(names.begin(), names.end(), std::greater<>());
    return names;
}

QString TVarmistus::BackupTime(const QString& name)
{
    return TApufunktiot::FormatTimestamp(name, QStringLiteral("."), QStringLiteral(":"),
                                         QStringLiteral(","));
}

QString TVarmistus::Stamp()
{
    // Seventeen fixed-width digits down to the millisecond, so string order matches time order.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
}

const QString TVarmistus::InsideDataRootText =
    QStringLiteral("Valitse kansio kirjanpidon pm3data-kansion ulkopuolelta!");

bool TVarmistus::Overlaps(const QString& target, const QString& dataRoot)
{
    // Both sides are resolved so that links and ".." cannot hide a nesting. An overlap in either
    // direction, or equality, counts.
    const QString backup = Resolved(target);
    const QString root = Resolved(dataRoot);
    return Within(backup, root) || Within(root, backup);
}

QString TVarmistus::PlaceError(const QString& place, const QStringList& own)
{
    const QString path = WithSlash(place);
    // Checks equality with each of the books' own folders first, with trailing slashes evened out.
    for (const QString& folder : own)
        if (SameTextAZ(path, WithSlash(folder)))
            return QStringLiteral("Valitse muu kuin kirjanpidon alkuperäiskansio!");
    // The copy would grow into itself, or a restore would write into its own source.
    if (!own.isEmpty() && Overlaps(MediaFolder(place), own.first()))
        return InsideDataRootText;
    const QString bare = WithoutSlash(place);
    // A place that is itself a pm3data folder is refused, because MediaFolder would then put
    // pm3data inside pm3data. D:/kopiot/pm3data ends with /pm3data, for example.
    if (bare.size() > 7 && bare.endsWith(QLatin1String("/pm3data"), Qt::CaseInsensitive))
        return QStringLiteral("Valitse pm3data-tasoa ylempi kansio!");
    if (bare.compare(QLatin1String("pm3data"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Valitse pm3data-tasoa ylempi kansio!");
    return {};
}

QString TVarmistus::MediaFolder(const QString& place)
{
    // The copy always goes into a pm3data subfolder of the chosen place.
    return WithSlash(place) + QStringLiteral("pm3data/");
}
