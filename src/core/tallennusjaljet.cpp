#include "tallennusjaljet.h"

#include "ledgerpaths.h"
#include "praktiikat.h"
#include "recordfilecache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace
{

bool AsciiLetters(const QString& text)
{
    for (const QChar c : text)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

// The files the program itself writes: record files, new files of a save and the journal.
bool OwnFile(const QString& lowerName)
{
    static const QString record = QStringLiteral(".pm3");
    const QString newFile = record + TRecordFileCache::NewSuffix;
    return (lowerName.endsWith(record) && lowerName.size() > record.size()) ||
           (lowerName.endsWith(newFile) && lowerName.size() > newFile.size()) ||
           lowerName == TRecordFileCache::JournalName;
}

} // namespace

bool TTallennusjaljet::IsLeftoverName(const QString& name)
{
    const QString lower = name.toLower();
    const QString newFile = QStringLiteral(".pm3") + TRecordFileCache::NewSuffix;
    if (lower.endsWith(newFile) && lower.size() > newFile.size())
        return true;
    // A temporary file is its target's name and six random letters.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    const QString letters = name.mid(dot + 1);
    if (letters.size() != 6 || !AsciiLetters(letters))
        return false;
    // A word a user gave a copy ("backup", "BACKUP") is of one case; random letters seldom are.
    if (letters == letters.toLower() || letters == letters.toUpper())
        return false;
    return OwnFile(lower.left(dot));
}

int TTallennusjaljet::RemoveLeftovers(const QString& folder, const QDateTime& staleBefore)
{
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (!IsLeftoverName(entry.fileName()) || entry.lastModified() >= staleBefore)
            continue;
        if (QFile::remove(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

void TTallennusjaljet::Recover(const QString& dataRoot, const QString& practitioner, int year)
{
    const QString root = TLedgerPaths::RootFolder(dataRoot);
    const QString own = TLedgerPaths::PractitionerFolder(root, practitioner);
    const QString yearFolder = TLedgerPaths::YearFolder(root, year, practitioner);
    // Journals first, every year's (one may name the practitioner's files): a new file that a
    // journal names is part of the books.
    for (const int other : TPraktiikat::FiscalYears(root, practitioner))
        if (other != year)
            TRecordFileCache::FinishJournal(TLedgerPaths::YearFolder(root, other, practitioner));
    const QStringList written{yearFolder, own, root};
    for (const QString& folder : written)
        TRecordFileCache::FinishJournal(folder);
    const QDateTime staleBefore = QDateTime::currentDateTime().addSecs(-StaleAfterSeconds);
    for (const QString& folder : written)
        RemoveLeftovers(folder, staleBefore);
}
