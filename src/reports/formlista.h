#pragma once
// What the listing prints share: a page header with the title, the practitioner, the page
// number, the fiscal period line and the column titles; the rows follow in one loop band.
#include "raporttiapu.h"

#include <QString>

#include <optional>

class TKirjalahde;
struct TTilikaudenTiedot;

class TListalomake : public TRaportti
{
public:
    // Header label texts, for tests and callers that show them.
    QString TitleText() const { return HeaderText(m_title); }
    QString PractitionerText() const { return HeaderText(m_practitioner); }
    QString PeriodText() const { return HeaderText(m_period); }

    // "Tilikausi alku - loppu" of the fiscal year; empty when its record cannot be read or
    // has no start date.
    static QString PeriodLine(const TKirjalahde& books, const QString& practitioner,
                              int fiscalYear);
    // The same of a year record already read (nothing: no record).
    static QString PeriodLine(const std::optional<TTilikaudenTiedot>& record);

protected:
    // extraLine: room for one line (the account or the group) under the title.
    TListalomake(const QString& jobTitle, bool extraLine);

    void SetTitle(const QString& title);
    void SetPractitioner(const QString& practitioner);
    void SetPeriod(const TKirjalahde& books, const QString& practitioner, int fiscalYear);
    // A bold column title on the header's title line; returns its index on the header.
    int AddColumnTitle(const QString& caption, TTasaus alignment, qreal left);
    // A 10 pt bold label on the line under the title; returns its index on the header.
    int AddExtraLabel(qreal left);
    QString HeaderText(int label) const;

    TBandList m_bands;

private:
    int m_title = -1, m_practitioner = -1, m_period = -1;
    qreal m_titlesTop = 0;
};
