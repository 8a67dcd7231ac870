#pragma once
// The copy rules of the installation: which entries of a folder are copied, under which
// name, and which existing files are kept.
#include "asennuspolut.h"

#include <QList>
#include <QString>

#include <functional>

// A file that could not be copied, with the two paths as the user sees them.
struct TKopiovirhe {
    QString source;
    QString destination;
};

class TKopioija
{
public:
    explicit TKopioija(TAsennusversio edition);

    // A line for the progress memo.
    std::function<void(const QString&)> Line;
    // True: replace an existing chart of accounts with the new one. Asked once per existing
    // chart file met; unset means replace.
    std::function<bool()> ConfirmChartReplace;
    // True: replace the user's own account groups ("tiliryhma.pm3") or settings file
    // ("pelmaro3.ini") with the template's; asked with the destination of each existing one.
    // Unset means keep: they hold the user's own groups and settings.
    std::function<bool(const QString& destination)> ConfirmOwnFileReplace;

    // Copies the files of `source` into `target` (both end with "/"), and the subfolders
    // "IMG" and "ANIMAATIO" with theirs; other subfolders are passed over.
    void CopyFolder(const QString& source, const QString& target);

    // Every file that could not be copied so far.
    const QList<TKopiovirhe>& Failures() const { return m_failures; }

    // Copies `source` over `destination` as one step: the old file stays whole when the copy
    // fails. Both files are left writable by their owner.
    static bool CopyFileOver(const QString& source, const QString& destination);

private:
    void AddLine(const QString& text) const;

    TAsennusversio m_edition;
    QList<TKopiovirhe> m_failures;
};
