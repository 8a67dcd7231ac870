/*
 * Runs one installation from start to end. Install makes the target folder, then hands the program
 * files and each data folder that DataFolders picks to a single TKopioija, and reports each step
 * through the Line callback. Copy failures end the run before the shortcut question, so shortcuts
 * are only offered once every file has arrived. The caller's confirm callbacks are passed to the
 * copier unchanged. The shortcut folders come from the DesktopFolder and StartMenuFolder members,
 * which the constructor fills with defaults.
 */
#include "asennusajo.h"
#include "asennusini.h"
#include "pikakuvake.h"

#include <QDir>
#include <QFileInfo>

// The defaults can be replaced after construction. The start menu folder is looked up each time a
// shortcut is made, from what RunsAsAdministrator reports at that moment.
TAsennus::TAsennus(const QString& sourceFolder, TAsennusversio edition)
    : DesktopFolder(&::DesktopFolder),
      StartMenuFolder([] { return ::StartMenuFolder(RunsAsAdministrator()); }),
      m_sourceFolder(sourceFolder), m_edition(edition)
{
}

void TAsennus::AddLine(const QString& text, bool error) const
{
    if (Line)
        Line(text, error);
}

QStringList TAsennus::DataFolders(const QString& sourceFolder, TAsennusversio edition)
{
    // The edition keeps one data template and drops the other: Alv drops PM3DATA, and every other
    // edition drops PM3DATA_ALV. Example: with OHJE, PM3DATA and PM3DATA_ALV present, Alv returns
    // OHJE and PM3DATA_ALV.
    const QString dropped =
        edition == TAsennusversio::Alv ? QStringLiteral("PM3DATA") : QStringLiteral("PM3DATA_ALV");
    QStringList folders;
    const QFileInfoList entries =
        QDir(sourceFolder)
            .entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        const QString n = FoldAsciiUpper(name.trimmed());
        // Names are compared trimmed and folded, but the entry's own name is returned so the copy
        // reads the real folder. Any name containing a dot is passed over.
        if (name.contains(QLatin1Char('.')) || n == dropped)
            continue;
        if (n == QLatin1String("PM3DATA") || n == QLatin1String("PM3DATA_ALV") ||
            n == QLatin1String("OHJE"))
            folders.append(name);
    }
    return folders;
}

TAsennuksenTulos TAsennus::Install(const QString& targetText)
{
    AddLine(QStringLiteral("Perustetaan kansio ") + targetText);
    const QString target = QDir::fromNativeSeparators(targetText.trimmed());
    // An empty or blank entry, or one that mkpath cannot create, ends the installation before
    // anything is copied; TargetFolder then keeps its earlier value.
    if (target.isEmpty() || !QDir().mkpath(target))
        return TAsennuksenTulos::TargetInvalid;
    // The path is made absolute and ends with "/", so every path below is built by plain
    // concatenation.
    TargetFolder = WithSlash(QDir::cleanPath(QFileInfo(target).absoluteFilePath()));

    TKopioija copier(m_edition);
    copier.Line = [this](const QString& text) { AddLine(text); };
    copier.ConfirmChartReplace = ConfirmChartReplace;
    copier.ConfirmOwnFileReplace = ConfirmOwnFileReplace;
    AddLine(QStringLiteral("Kopioidaan ohjelmatiedostot"));
    // The same copier serves every folder, so its failure list gathers the failures of all of them
    // for the check after the loop.
    copier.CopyFolder(m_sourceFolder, TargetFolder);

    for (const QString& name : DataFolders(m_sourceFolder, m_edition)) {
        // The folders get the names the program reads: the data root "pm3data" and the help
        // folder "ohje" (the same folders where names ignore letter case).
        const QString installedName = FoldAsciiUpper(name.trimmed()) == QLatin1String("OHJE")
                                          ? QStringLiteral("ohje")
                                          : QStringLiteral("pm3data");
        // ResolveEntry reuses an existing folder whose name differs only in case, such as an old
        // "PM3DATA" in the target, instead of making a second folder beside it.
        const QString target =
            TargetFolder + ResolveEntry(TargetFolder, installedName) + QLatin1Char('/');
        AddLine(QStringLiteral(" "));
        AddLine(QStringLiteral("Kopioidaan ") + name + QStringLiteral("tiedostot"));
        copier.CopyFolder(m_sourceFolder + name + QLatin1Char('/'), target);
    }

    // A failure reported as success would leave a broken program behind unseen.
    if (!copier.Failures().isEmpty()) {
        AddLine(QStringLiteral(" "));
        AddLine(QStringLiteral("Seuraavia tiedostoja ei voitu kopioida:"), true);
        for (const TKopiovirhe& failure : copier.Failures())
            AddLine(QStringLiteral("   ") + failure.source + QStringLiteral(" ---> ") +
                        failure.destination,
                    true);
        return TAsennuksenTulos::CopyFailed;
    }

    // An unset callback gives 0, as does a dialog closed without OK. Both fall to default and,
    // like EiKuvakkeita, add no shortcut.
    switch (AskShortcuts ? AskShortcuts() : 0) {
    case KuvakkeetMolemmat:
        AddLine(QStringLiteral(" "));
        AddLine(QStringLiteral("Listään kuvake työpöydälle"));
        CreateDesktopShortcut();
        AddLine(QStringLiteral("Listään kuvake Käynnistä-valikkoon"));
        CreateStartMenuShortcut();
        break;
    case KuvakeValikko:
        AddLine(QStringLiteral(" "));
        AddLine(QStringLiteral("Listään kuvake Käynnistä-valikkoon"));
        CreateStartMenuShortcut();
        break;
    case KuvakeTyopoyta:
        AddLine(QStringLiteral(" "));
        AddLine(QStringLiteral("Listään kuvake työpöydälle"));
        CreateDesktopShortcut();
        break;
    default:
        break;
    }

    AddLine(QStringLiteral(" "));
    AddLine(QStringLiteral("Pelmaro3:n asennus onnistui!"));
    return TAsennuksenTulos::Installed;
}

void TAsennus::CreateDesktopShortcut() const
{
    CreateShortcut(DesktopFolder ? DesktopFolder() : QString());
}

void TAsennus::CreateStartMenuShortcut() const
{
    CreateShortcut(StartMenuFolder ? StartMenuFolder() : QString());
}

void TAsennus::CreateShortcut(const QString& folder) const
{
    // The program path takes the installed file's actual case. The icon is passed only when its
    // file exists; otherwise an empty string is passed.
    const QString program = TargetFolder + ResolveEntry(TargetFolder, PelmaroFileName());
    const QString icon = TargetFolder + QStringLiteral("IMG/pelmaro3.svg");
    if (WriteShortcut(folder, program, QFileInfo::exists(icon) ? icon : QString()))
        return;
    // A missing shortcut is not the success the lines above claim.
    AddLine(QStringLiteral("   Kuvaketta ei voitu tallentaa: ") +
                QDir::toNativeSeparators(WithSlash(folder) + ShortcutFileName()),
            true);
}
