/*
 * Lays out new books from an installed template. Editions lists which template editions a template
 * folder holds. LayOut copies the chosen edition's files into a staging folder and renames that
 * folder to the data root. It then makes the settings folder and copies the settings template into
 * it, unless a settings file already exists. Any failure to lay out the books throws EPelmaroError
 * with one of the two fixed messages.
 */
#include "kirjanpidonperustus.h"
#include "initiedosto.h"
#include "varmistus.h"

#include "core/pm3error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString TKirjanpidonPerustus::NoTemplatesMessage =
    QStringLiteral("Kirjanpidon pohjia ei löydy, joten kirjanpitoa ei voida perustaa. "
                   "Asenna Pelmaro3 uudelleen.");
const QString TKirjanpidonPerustus::FailedMessage =
    QStringLiteral("Kirjanpitoa ei voitu perustaa kansioon %1.");

namespace
{

QString TemplateName(TPohja pohja)
{
    // Every value other than Alv maps to the plain template.
    return pohja == TPohja::Alv ? TKansiopaatos::VatTemplate : TKansiopaatos::PlainTemplate;
}

// The files of the template (it holds no folders), each left writable for its owner: the
// installed templates belong to the system and may be read only.
bool CopyFiles(const QString& source, const QString& target)
{
    // mkpath creates the target along with any missing parent folders.
    if (!QDir().mkpath(target))
        return false;
    // Hidden files are copied too; subfolders are skipped.
    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        const QString copy = QDir(target).filePath(file.fileName());
        // QFile::copy does not overwrite, so the target must be empty, which the removal of old
        // staging before the copy ensures.
        if (!QFile::copy(file.filePath(), copy))
            return false;
        QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner |
                                        QFileDevice::ReadOwner);
    }
    return true;
}

void CopySettings(const TOhjelmakansiot& folders)
{
    const QString settings = folders.SettingsFolder + TInitiedosto::FileName;
    const QString source =
        TKansiopaatos::Entry(folders.TemplateFolder, TKansiopaatos::SettingsTemplate);
    // An existing settings file is never overwritten; without a settings template the defaults
    // apply.
    if (QFileInfo::exists(settings) || source.isEmpty())
        return; // settings kept from before, or the defaults
    if (QFile::copy(source, settings))
        QFile::setPermissions(settings, QFile::permissions(settings) | QFileDevice::WriteOwner);
}

} // namespace

QList<TPohja> TKirjanpidonPerustus::Editions(const QString& templateFolder)
{
    QList<TPohja> found;
    // An empty template folder gives an empty list, so LayOut throws NoTemplatesMessage.
    if (templateFolder.isEmpty())
        return found;
    for (TPohja pohja : {TPohja::Alv, TPohja::EiAlv}) {
        const QString entry = TKansiopaatos::Entry(templateFolder, TemplateName(pohja));
        if (!entry.isEmpty() && QFileInfo(entry).isDir())
            found.append(pohja);
    }
    return found;
}

QString TKirjanpidonPerustus::Caption(TPohja pohja)
{
    return pohja == TPohja::Alv ? QStringLiteral("ALV-versio") : QStringLiteral("Ei ALV-versio");
}

void TKirjanpidonPerustus::LayOut(const TOhjelmakansiot& folders, TPohja pohja)
{
    // This also throws when the folder holds only the other edition.
    if (!Editions(folders.TemplateFolder).contains(pohja))
        throw EPelmaroError(NoTemplatesMessage);
    const QString source = TKansiopaatos::Entry(folders.TemplateFolder, TemplateName(pohja));
    const QString root = TVarmistus::WithoutSlash(folders.DataRoot);
    // An existing root, folder or file, is left alone, and no settings are copied in that case.
    if (QFileInfo::exists(root))
        return; // laid out meanwhile, by another copy: those books stay as they are
    // A staging folder left by an earlier try that broke off goes first.
    const QString staging = root + QStringLiteral(".uusi");
    if (QFileInfo(staging).isDir())
        QDir(staging).removeRecursively();
    else
        QFile::remove(staging);
    // The root appears only through the rename, so a copy that breaks off halfway never leaves
    // partial books under the root name.
    if (!CopyFiles(source, staging) || !QDir().rename(staging, root)) {
        QDir(staging).removeRecursively();
        throw EPelmaroError(FailedMessage.arg(QDir::toNativeSeparators(root)));
    }
    // The folder must exist first, because QFile::copy creates no folders.
    MakeSettingsFolder(folders);
    CopySettings(folders);
}

void TKirjanpidonPerustus::MakeSettingsFolder(const TOhjelmakansiot& folders)
{
    // The result is not checked; if this fails, the settings copy after it fails too and the
    // defaults apply.
    QDir().mkpath(folders.SettingsFolder);
}
