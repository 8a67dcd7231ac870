#include "pikakuvake.h"
#include "asennuspolut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace
{

// The escapes of every desktop entry string value.
QString EscapeValue(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One quoted argument of the Exec key: inside the quotes ", `, $ and \ are escaped, and
// "%" is doubled so that no folder name reads as a field code.
QString ExecArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

} // namespace

QString DesktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString StartMenuFolder(bool administrator)
{
    // The user's own menu comes first, the system-wide ones after it.
    const QStringList menus =
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    if (administrator && menus.size() > 1)
        return menus.at(1);
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

bool RunsAsAdministrator()
{
#ifdef Q_OS_UNIX
    // A new file belongs to the process's effective user.
    QTemporaryFile probe;
    return probe.open() && QFileInfo(probe.fileName()).ownerId() == 0;
#else
    return false;
#endif
}

QString ShortcutFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Pelmaro3.lnk");
#else
    return QStringLiteral("Pelmaro3.desktop");
#endif
}

QString DesktopEntryText(const QString& programFile, const QString& workingFolder,
                         const QString& iconFile)
{
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.0\n"
                                  "Name=Pelmaro3\n");
    text += QStringLiteral("Exec=") + EscapeValue(ExecArgument(programFile)) + QLatin1Char('\n');
    text += QStringLiteral("Path=") + EscapeValue(workingFolder) + QLatin1Char('\n');
    if (!iconFile.isEmpty())
        text += QStringLiteral("Icon=") + EscapeValue(iconFile) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n"
                           "Categories=Office;Finance;\n");
    return text;
}

bool WriteShortcut(const QString& folder, const QString& programFile, const QString& iconFile)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    const QString path = WithSlash(folder) + ShortcutFileName();
    const QString workingFolder = WithSlash(QFileInfo(programFile).absolutePath());
#ifdef Q_OS_WIN
    // Qt's shell link sets the program only; its working folder stays the link's default.
    Q_UNUSED(iconFile);
    Q_UNUSED(workingFolder);
    QFile::remove(path);
    return QFile::link(programFile, path);
#else
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = DesktopEntryText(programFile, workingFolder, iconFile).toUtf8();
    // A full disk takes part of a buffered write and the commit still reports success.
    if (file.write(text) != text.size() || !file.flush() || file.size() != text.size())
        file.cancelWriting();
    if (!file.commit())
        return false;
    // File managers start a desktop entry on the desktop only when it is executable.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther);
#endif
}
