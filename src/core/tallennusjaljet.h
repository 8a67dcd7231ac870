#pragma once
// What saves stopped by a kill or a power cut leave behind, dealt with before a year's books
// are read. A save of several files writes each new file whole beside its target ("….uusi"),
// then a journal naming them, then renames them: a journal found means the save counted as
// done and is finished; new files no journal names were never part of the books. Every write
// also goes through a temporary file beside its target ("tosite.pm3.AbCdEf"), which a kill
// can leave on file systems without unnamed temporary files.
#include <QDateTime>
#include <QString>

class TTallennusjaljet
{
public:
    // Finishes every journaled save of the practitioner's books (a voucher save writes the
    // year's folder and the practitioner's fixed asset register, and a journal in any year's
    // folder may name that register), then removes the leftovers of the year's folder, the
    // practitioner's folder and the data root that no running copy can still be writing.
    static void Recover(const QString& dataRoot, const QString& practitioner, int year);

    // The leftovers of `folder` last written before `staleBefore`; returns how many went.
    static int RemoveLeftovers(const QString& folder, const QDateTime& staleBefore);
    // A new file waiting for its journal, or a temporary file of a write into one of the
    // program's own files.
    static bool IsLeftoverName(const QString& name);

    // A running copy writes a save's files within seconds of each other. A file untouched
    // for an hour is no running copy's: a copy whose save is stopped longer (a machine put to
    // sleep mid-save) finds its rename refused and reports the save as failed, with every
    // file as it was.
    static constexpr qint64 StaleAfterSeconds = 60 * 60;
};
