#include "varmistus.h"

#include "core/apufunktiot.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace
{

QString WithSlash(QString folder)
{
    folder = QDir::fromNativeSeparators(folder.trimmed());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString WithoutSlash(QString path)
{
    path = QDir::fromNativeSeparators(path.trimmed());
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Files first, then the folders, each in name order, as the listing shows them.
void Entries(const QString& folder, QFileInfoList& files, QFileInfoList& folders)
{
    const QDir dir(folder);
    const QFileInfoList all =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                          QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : all) {
        if (entry.isSymLink())
            continue; // a link could lead anywhere, even into the copy itself
        if (entry.isDir())
            folders.append(entry);
        else if (entry.isFile() && TVarmistus::TakesFile(entry.fileName()))
            files.append(entry);
    }
}

qint64 Walk(const QString& source, const QString* target, TVarmistus::TLista& out,
            const QString& indent)
{
    if (target && !QDir().mkpath(*target))
        return 0;
    QFileInfoList files, folders;
    Entries(source, files, folders);
    qint64 total = 0;
    for (const QFileInfo& file : std::as_const(files)) {
        if (target) {
            const QString copy = WithSlash(*target) + file.fileName();
            if (QFileInfo::exists(copy))
                QFile::remove(copy);
            if (!TVarmistus::CopyFile(file.filePath(), copy))
                continue;
        }
        total += file.size();
        if (out.list)
            out.lines << indent + file.fileName();
        if (out.step)
            out.step();
    }
    for (const QFileInfo& folder : std::as_const(folders)) {
        if (out.list)
            out.lines << QStringLiteral(" ") << indent + folder.fileName();
        const QString inner = target ? WithSlash(*target) + folder.fileName() : QString();
        total +=
            Walk(folder.filePath(), target ? &inner : nullptr, out, indent + QStringLiteral("  "));
    }
    return total;
}

} // namespace

std::function<bool(const QString&, const QString&)> TVarmistus::CopyFile =
    [](const QString& from, const QString& to) { return QFile::copy(from, to); };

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
    return name.contains(QLatin1String(".PM3"), Qt::CaseInsensitive);
}

qint64 TVarmistus::CopyTree(const QString& source, const QString& target, TLista& out,
                            const QString& indent)
{
    const QString into = WithSlash(target);
    return Walk(WithSlash(source), &into, out, indent);
}

qint64 TVarmistus::MeasureTree(const QString& folder, TLista& out, const QString& indent)
{
    if (!QFileInfo(folder).isDir())
        return 0;
    return Walk(WithSlash(folder), nullptr, out, indent);
}

QString TVarmistus::SizeText(qint64 bytes)
{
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
        if (!entry.isSymLink())
            names << entry.fileName();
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
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
}

qint64 TVarmistus::QuickRestore(const QString& backup, const QString& dataRoot, TLista& out)
{
    const QString root = WithoutSlash(dataRoot);
    const QString incoming = root + QStringLiteral(".palautus");
    const QString outgoing = root + QStringLiteral(".vanha");
    TApufunktiot::DeleteSilently(incoming);
    TApufunktiot::DeleteSilently(outgoing);
    auto fail = [&] {
        TApufunktiot::DeleteSilently(incoming);
        out.lines << QStringLiteral("VIRHE!")
                  << QStringLiteral("Varmistuksen palauttaminen ei onnistunut, koska joku muu "
                                    "ohjelma varaa kohdekansion:")
                  << QDir::toNativeSeparators(root) << QStringLiteral(" ")
                  << QStringLiteral("Sulje ohjelmat, jotka pitävät avoinna pm3data-kansion "
                                    "tiedostoja ja yritä uudelleen!");
        return qint64(-1);
    };
    // Every file of the backup must arrive before the books are touched.
    TLista none;
    const qint64 expected = MeasureTree(backup, none);
    const qint64 copied = CopyTree(backup, incoming, out);
    if (copied != expected)
        return fail();
    const bool hadRoot = QFileInfo::exists(root);
    if (hadRoot && !QDir().rename(root, outgoing))
        return fail();
    if (!QDir().rename(incoming, root)) {
        if (hadRoot)
            QDir().rename(outgoing, root);
        return fail();
    }
    TApufunktiot::DeleteSilently(outgoing);
    return copied;
}

QString TVarmistus::PlaceError(const QString& place, const QStringList& own)
{
    const QString path = WithSlash(place);
    for (const QString& folder : own)
        if (SameTextAZ(path, WithSlash(folder)))
            return QStringLiteral("Valitse muu kuin kirjanpidon alkuperäiskansio!");
    const QString bare = WithoutSlash(place);
    if (bare.size() > 7 && bare.endsWith(QLatin1String("/pm3data"), Qt::CaseInsensitive))
        return QStringLiteral("Valitse pm3data-tasoa ylempi kansio!");
    if (bare.compare(QLatin1String("pm3data"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Valitse pm3data-tasoa ylempi kansio!");
    return {};
}

QString TVarmistus::MediaFolder(const QString& place)
{
    return WithSlash(place) + QStringLiteral("pm3data/");
}
