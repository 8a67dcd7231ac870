#pragma once
// Year-end balances typed by hand on the fiscal-year form ("kasinsyotto.pm3" in the year
// folder, one record "SALDOT", a field per balance holding the value typed). The year-end
// pages compute these balances; one that would replace a typed value by a different one
// asks first, so a value the user typed is never lost without a word.
#include "dob.h"

#include <QStringList>

#include <functional>

class TTilikausi;

// The user's answer to: replace the typed value by the computed one?
using TKorvauskysymys = std::function<bool(const QStringList& questionLines)>;

class TKasinsyotetyt : public TDob
{
public:
    // yearFolder: the folder of the year's record (TTilikausi::Folder).
    explicit TKasinsyotetyt(const QString& yearFolder);

    static const QString RecordKey;    // "SALDOT"
    static const QStringList Balances; // kayttoomaisuus, vaihtoomaisuus, varaukset, alv

    // The form saved `after` over `before` (nullptr for a new year): each balance whose
    // value changed is remembered as typed, or forgotten when it became zero.
    static void RememberTyped(const TTilikausi* before, const TTilikausi& after);

    // Whether a computation may write `computed` into `balance` of the year's `record` (as
    // read just now): nothing typed there (or the record holds the typed value no longer),
    // the same amount, or the user agrees; then the mark goes.
    static bool MayReplace(const TTilikausi& record, const QString& balance,
                           const QString& computed, const TKorvauskysymys& ask);
    static QStringList QuestionLines(const QString& balance, const QString& typed,
                                     const QString& computed);
};
