#pragma once
// The journal ("PÄIVÄKIRJA"), the general ledger ("PÄÄKIRJA") and the voucher list
// ("TOSITELUETTELO") on one report form: the rows are prepared in full, then one loop band
// prints them, a handler filling its labels row by row.
#include "paakirjaviennit.h"
#include "raportinedistyminen.h"
#include "raporttiapu.h"
#include "tapahtumat.h"
#include "taprec.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TKirjalahde;
class TTilikarttaArvot;

enum TRivilaji {
    JournalBlank = 1,
    LedgerBlank = 2,
    JournalLine = 11,
    AccountHeading = 21,
    LedgerLine = 22,
    AccountMonthTotal = 23,
    VoucherListLine = 31,
    MonthBreak = 99,
};

struct RividataRec {
    int RowKind = 0;
    int BreakYear = 0;
    int BreakMonth = 0;
    QString VoucherCell;
    QString DateCell;
    QString AccountCell;
    QString AccountNameCell;
    QString DescriptionCell;
    QString SignCell;
    QString AmountCell;
    QColor RowColour = Qt::white;
};

class TfrmPkirja : public TRaportti
{
public:
    enum TLaji { Journal = 10, Ledger = 20, VoucherList = 30 };
    static const QColor LightGrey;

    TfrmPkirja();
    ~TfrmPkirja() override;

    bool Preview = true;
    // The whole-period ledger makes its rows as they print instead of holding them all: for a
    // large year they would take more room than the entries. Rows() then holds the rows of
    // the entry printing.
    bool RowsWhilePrinting = false;
    TReportProgress Progress; // empty: no progress
    // Runs once the year's entry rows are read, before they are collected: the export
    // command lets go of the parsed files there, while the collection is sorted.
    std::function<void()> EntriesRead;

    // The books must outlive the report's build.
    void PrepareReport(int kind, const TKirjalahde& books, int fiscalYear,
                       const QString& practitioner);
    // Each returns 0, or the number of a voucher whose account or group is missing.
    int BuildJournal(int year, int month); // year 0 and AllMonths: the whole period
    int BuildLedger();
    int BuildLedgerMonth(int year, int month);
    int BuildVoucherList();
    // The voucher list's line under a voucher with receipts: "Kuitteja 2 kpl".
    static QString ReceiptCountText(int count);

    void AddJournalLine(int voucher, const QString& date, const QString& account,
                        const QString& accountName, const QString& description, const QString& sign,
                        const QString& amount);
    void AddAccountHeading(const QString& account);
    void AddLedgerLine(const QString& date, int voucher, QString description, QString amount);
    void AddAccountTotal(const QString& total);
    void AddVoucherListLine(const QString& voucher, const QString& date, const QString& account,
                            const QString& accountName, const QString& description,
                            const QString& sign, const QString& amount, const QColor& colour);
    void AddBlankLine();
    void AddMonthBreak(int year, int month);

    void ShowReport();

    int Kind() const { return m_kind; }
    const std::vector<RividataRec>& Rows() const { return m_rows; }
    TRaporttiBand* LoopBand() const { return m_band; }
    // Header label texts, for tests.
    QString PeriodText() const;
    QString PractitionerText() const;

private:
    class TPaakirjanTekija;
    void RestartLedgerRows();
    bool NextLedgerRows();
    // A new row of the kind at the end, built in place.
    RividataRec& AddRow(int rowKind);
    void SetupJournalBand();
    void SetupLedgerBand();
    void SetupVoucherListBand();
    void AddColumnTitle(const QString& caption, TTasaus alignment, qreal left);
    void SetEntryCsvColumns(std::initializer_list<int> labels);
    void FitTextColumns();
    void FillLine(TRaporttiBand& band, bool& print);
    void YlapalkkiBeforePrint(TRaporttiBand& band);
    // Shows the labels of a row of the kind, the others hidden.
    void ShowOnly(TRaporttiBand& band, int rowKind, std::initializer_list<int> labels);
    void Step();
    void LetMessagesRun();
    TTapahtumat Collect(int year, int month, int order, const TReportProgress& progress) const;
    const QString& VoucherText(int voucher);
    const QString& ShownDate(const QString& date);

    int m_kind = 0;
    TViestivali m_messages;
    const TKirjalahde* m_books = nullptr;
    QString m_practitioner;
    int m_fiscalYear = 0;
    std::shared_ptr<const TTilikarttaArvot> m_chart;
    std::vector<RividataRec> m_rows;
    std::unique_ptr<TPaakirjaviennit> m_ledger; // kept while its rows are made as they print
    TPaakirjanKulku m_ledgerWalk;
    size_t m_ledgerNext = 0; // the entry whose rows come next
    bool m_ledgerEnded = false;
    std::vector<QString> m_voucherTexts; // by number: rows of a voucher share its text
    QString m_voucherText;               // a number beyond the key's five digits
    // A ledger's rows go by account, each account's dates again: a year has a few hundred.
    QHash<QString, QString> m_datesShown;
    QString m_lastDate;
    QString m_lastShown;
    size_t m_next = 0;
    int m_pageMonth = 0;
    int m_pageYear = 0;
    bool m_topOfPage = false;
    int m_shownKind = 0;   // the row kind whose labels the loop band shows; 0: none known
    bool m_fitted = false; // the text columns fit to the rows (they are all built by then)
    TBandList m_bands;
    TRaporttiBand* m_band = nullptr;
    int m_lblTitle = -1, m_lblPractitioner = -1, m_lblPeriod = -1, m_lblKausi = -1;
    // Label indexes on the loop band by role; -1 where the report has none.
    int m_date = -1, m_voucher = -1, m_account = -1, m_name = -1, m_description = -1, m_sign = -1,
        m_amount = -1, m_totalCaption = -1, m_total = -1;
};
