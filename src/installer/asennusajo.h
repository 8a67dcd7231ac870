#pragma once
// The installation itself: the target folder, the program files, the data template and
// help folders of the chosen edition, and the shortcuts, with a progress line per step.
#include "asennuspolut.h"
#include "kopiointi.h"

#include <QString>
#include <QStringList>

#include <functional>

// Results of the shortcut question: both boxes ticked, the menu only, the desktop only,
// neither; anything else (the dialog closed otherwise) adds no shortcut.
enum TKuvakevalinta {
    KuvakkeetMolemmat = -4,
    KuvakeValikko = -3,
    KuvakeTyopoyta = -2,
    EiKuvakkeita = -1
};

enum class TAsennuksenTulos {
    TargetInvalid, // the target folder could not be made: nothing copied
    CopyFailed,    // some files could not be copied; listed in red, no shortcuts
    Installed,
};

class TAsennus
{
public:
    // `sourceFolder` is the distribution folder, ending with "/".
    TAsennus(const QString& sourceFolder, TAsennusversio edition);

    // A line for the progress memo; `error` lines are shown in red.
    std::function<void(const QString& text, bool error)> Line;
    std::function<bool()> ConfirmChartReplace;
    std::function<bool(const QString& destination)> ConfirmOwnFileReplace; // unset: keep
    std::function<int()> AskShortcuts;
    // Where the shortcuts go.
    std::function<QString()> DesktopFolder;
    std::function<QString()> StartMenuFolder;

    // Installs into the folder the user typed.
    TAsennuksenTulos Install(const QString& targetText);

    // The folder installed into, absolute and ending with "/", once the install has begun.
    QString TargetFolder;

    // The data template and help folders of the distribution folder that the edition
    // installs, in name order.
    static QStringList DataFolders(const QString& sourceFolder, TAsennusversio edition);

private:
    void AddLine(const QString& text, bool error = false) const;
    void CreateDesktopShortcut() const;
    void CreateStartMenuShortcut() const;
    void CreateShortcut(const QString& folder) const;

    QString m_sourceFolder;
    TAsennusversio m_edition;
};
