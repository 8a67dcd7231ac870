#pragma once
// What the reports page and the export command share for the journal, the ledger and the
// voucher list: the month choices of a fiscal year, one run on the report form, and the
// texts of the invalid-voucher stop.
#include "raportinedistyminen.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TKirjalahde;
class TfrmPkirja;

struct TKuukausivalinta {
    QString Caption; // "03 / 2025"
    int Tag = 0;     // 202503
};

class TRaporttiajo
{
public:
    static constexpr int Journal = 101, Ledger = 102, VoucherList = 103;
    static constexpr int MonthBoxes = 24;

    // The first MonthBoxes months of the year ("yyyymm" texts).
    static std::vector<TKuukausivalinta> MonthChoices(const QStringList& months);

    static QString InvalidVoucherMessage(int voucher); // "Raporttiajo löysi virheen tositteelta: N"
    static QString NoticeCaption(int voucher);         // "Virheellinen tosite N"
    static const QString NoticeText;

    struct TValinnat {
        int Code = Journal;
        bool WholePeriod = true; // the journal and ledger only; the voucher list is always whole
        QList<int> Months;       // yyyymm of the checked month boxes, in order
        TReportProgress Progress;
        // Runs after each month of a run by months (progress, repaint).
        std::function<void()> MonthDone;
    };
    // Prepares the form and builds the rows; returns 0 or the invalid voucher's number. The
    // form is shown only when this returns 0.
    static int Build(TfrmPkirja& form, const TKirjalahde& books, int fiscalYear,
                     const QString& practitioner, const TValinnat& choices);

private:
    static int BuildRows(TfrmPkirja& form, const TKirjalahde& books, int fiscalYear,
                         const QString& practitioner, const TValinnat& choices);
};
