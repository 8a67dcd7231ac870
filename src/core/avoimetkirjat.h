#pragma once
// The open books: everything the program holds for the whole run and every page shares —
// the data root, the chart of accounts and the account groups, VAT mode, the current
// practitioner and fiscal year with its lock, record, vouchers and inventory. The state
// changes only through the operations below, and every change is announced by a signal, so
// pages follow it themselves. Opening a fiscal year switches everything or nothing.
#include "core/kirjalahde.h"
#include "core/levykirjat.h"
#include "core/praktiikat.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TTilikartta;
class TTiliryhma;
class TTapahtuma;
class TTositteet;
class TVaihtoomaisuus;
class TTilikausi;
struct TVoucherRow;

class TAvoimetKirjat : public QObject, public TKirjalahde
{
    Q_OBJECT
public:
    static constexpr int NoYear = -99;

    // dataRoot: the folder pm3data, with or without the closing "/".
    explicit TAvoimetKirjat(const QString& dataRoot, QObject* parent = nullptr);
    ~TAvoimetKirjat() override;

    const QString& DataRoot() const { return m_dataRoot; }

    // ---- Chart of accounts and account groups, shared by every practitioner.
    // Reads both and decides VAT mode (group 22 present).
    void LoadChart();
    // After the chart was changed on disk: keys read again, ChartChanged.
    void ChartWasChanged();
    TTilikartta* ChartOfAccounts() const { return m_chart.get(); }
    bool ChartLoaded() const { return m_chart != nullptr; }
    // A chart file copied read-only (from a medium) is made writable once the program runs.
    void MakeChartWritable();
    TTiliryhma* AccountGroups() const { return m_groups.get(); }
    bool VatMode() const { return m_vatMode; }

    // ---- Practitioners (folders of the data root) and their fiscal years.
    // Reads the folders again; PractitionerNames and the counts follow.
    const QStringList& ListPractitioners();
    const QStringList& PractitionerNames() const { return m_names; }
    int PractitionerCount() const { return int(m_names.size()); }
    int FiscalYearCount() const { return m_yearCount; }
    // A practitioner has fiscal years when its folder holds a plain folder named by a year.
    bool HasFiscalYears(const QString& name) const;
    bool FiscalYearExists(const QString& name, int year) const;
    bool IsNewPractitionerName(const QString& name) const;
    // "Lisää ammatinharjoittaja!" / "Lisää tilikausi!" while the books lack one; else empty.
    QString MissingBooksMessage() const;
    static QString MissingBooksMessage(int practitioners, int fiscalYears);
    // Which books to reopen for the stored practitioner and year (after ListPractitioners).
    TStartChoice ChooseBooks(const QString& storedPractitioner, int storedYear) const;

    // ---- The current practitioner and fiscal year.
    const QString& CurrentPractitioner() const { return m_practitioner; }
    int CurrentYear() const { return m_year; }
    bool YearLocked() const { return m_locked; }
    bool YearOpen() const { return m_voucherList != nullptr; }
    TTilikausi* FiscalYearRecord() const { return m_record.get(); }
    TTositteet* VoucherList() const { return m_voucherList.get(); }
    TVaihtoomaisuus* Inventory() const { return m_inventory.get(); }

    // The practitioner becomes current; an open fiscal year is closed first.
    void SelectPractitioner(const QString& name);
    // No practitioner and no fiscal year.
    void ClearPractitioner();
    // Loads the year's record, vouchers and inventory, then makes them current together and
    // emits YearOpened. Returns whether the record exists (a year folder without one opens
    // empty, as a new year). Throws EPelmaroError when a file of the year exists but cannot
    // be read; the books stay as they were.
    bool OpenFiscalYear(const QString& name, int year);
    void CloseFiscalYear();
    // The record was written by a page (balances, VAT, lock): read again with its lock,
    // FiscalYearChanged.
    void FiscalYearWasChanged();

    // ---- Values (the source reports and pages read). The open year's are kept here and made
    // right on the change signals; every other year is read as the disk has it.
    std::shared_ptr<const TTilikarttaArvot> Chart() const override;
    std::optional<TTilikaudenTiedot> FiscalYear(const QString& practitioner,
                                                int year) const override;
    std::shared_ptr<const TViennit> Entries(const QString& practitioner, int year) const override;
    std::vector<int> VoucherNumbers(const QString& practitioner, int year) const override;
    QList<QStringList> AssetRows(const QString& practitioner) const override;
    std::vector<TInventaariorivi> InventoryRows(const QString& practitioner,
                                                int year) const override;
    QStringList Practitioners() const override { return m_names; }
    std::map<int, int> ReceiptCounts(const QString& practitioner, int year) const override
    {
        return m_disk.ReceiptCounts(practitioner, year);
    }
    // The open year's record as values; nothing when no year is open or it has no record.
    std::optional<TTilikaudenTiedot> OpenYear() const;
    // The open year's entry rows (none when no year is open).
    std::shared_ptr<const TViennit> OpenYearEntries() const;
    // The stored rows of one voucher of the open year (those whose TVienti::Voucher it is):
    // from the kept rows when they are there, else read for that voucher alone.
    TViennit VoucherEntries(int voucher) const;

    // ---- Vouchers of the open year, written at once.
    void SaveVoucher(int number, const std::vector<TVoucherRow>& rows);
    void DeleteVoucher(int number);
    // Appends each row list as a new voucher, and runs `alongside` (given the new numbers) in
    // the same batch of writes: every file changes or none, and on a failure the voucher
    // list is as it was. VoucherSaved follows for each voucher once all are stored.
    std::vector<int> SaveNewVouchers(const std::vector<std::vector<TVoucherRow>>& vouchers,
                                     const std::function<void(const std::vector<int>&)>& alongside);

signals:
    void ChartChanged();
    void PractitionersChanged();
    void PractitionerSelected();
    void YearOpened();
    void YearClosed();
    void FiscalYearChanged();
    void VoucherSaved(int number);
    void VoucherDeleted(int number);
    // New vouchers first … last were stored by a batch (after their VoucherSaved).
    void VouchersAppended(int first, int last);

private:
    void CheckReadable(const QString& folder) const;
    bool IsOpenYear(const QString& practitioner, int year) const;
    void PatchEntries(int voucher, quint64 versionBefore);
    quint64 EntryFileVersion() const;

    QString m_dataRoot;
    std::unique_ptr<TTilikartta> m_chart;
    std::unique_ptr<TTiliryhma> m_groups;
    bool m_vatMode = false;
    QStringList m_names;
    int m_yearCount = 0;
    QString m_practitioner;
    int m_year = NoYear;
    bool m_locked = false;
    std::unique_ptr<TTilikausi> m_record;
    std::unique_ptr<TTositteet> m_voucherList;
    std::unique_ptr<TVaihtoomaisuus> m_inventory;

    TLevykirjat m_disk;
    mutable std::shared_ptr<const TTilikarttaArvot> m_chartValues;
    std::optional<TTilikaudenTiedot> m_yearValues;
    // Read at the first asking, so a year opens without decoding rows no page shows. Handed
    // out as constant rows: while nobody else holds them, a save changes them in place.
    mutable std::shared_ptr<TViennit> m_entries;
    // The entry file as the rows were read from it: a change by any other writer (a
    // depreciation voucher, a file mended outside) makes the next asking read it again.
    std::unique_ptr<TTapahtuma> m_entryFile;
    mutable quint64 m_entriesVersion = 0;
};
