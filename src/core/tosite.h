#pragma once
// One voucher ("tosite.pm3" in the year folder): key = voucher number padded to 5 digits,
// field `tapahtumat` = its entry keys in row order, each followed by ";".
//
// Saving touches up to three files (voucher, entries, fixed asset register). Each save or
// delete writes every file it touches or none (one batch), each file once, atomically, and
// orders the files so that a crash between them never leaves an entry that no voucher lists
// (reports read the entry file directly): the voucher record goes first when its new key
// list covers every stored row of the voucher, and last otherwise; on delete the entries go
// first. What a crash can leave is a voucher listing rows that are missing, which the loader
// skips. A save or delete that fails leaves the files and the voucher object as they were.
#include "dob.h"
#include "kayttoomaisuus.h"
#include "tapahtuma.h"
#include "tilikartta.h"
#include "tositerivi.h"

#include <functional>
#include <memory>
#include <vector>

class TTosite : public TDob
{
public:
    TTosite(const QString& dataRoot, int year, const QString& practitioner);
    // Another voucher object of the same year as `sibling`, without the path work.
    TTosite(const TTosite& sibling, TSameFile);
    ~TTosite() override;

    static const QString FileName; // "tosite.pm3"

    // The voucher's entries in row order; the voucher owns them.
    std::vector<std::unique_ptr<TTapahtuma>> Entries;

    const QString DataRoot;
    const QString Practitioner;
    const int Year;

    void SetVoucherKey(const QString& number);
    QString VoucherNumber() const; // "00012" gives "12"
    void ClearVoucher();           // empties the fields and drops all entries
    bool LoadVoucher(const QString& number);
    void AddEntry(const QString& date, const QString& account, const QString& description,
                  const QString& amount);
    void AppendEntryKey(const QString& entryKey);
    bool SaveVoucher();
    void DeleteVoucher();
    bool FirstVoucher(); // after LoadKeys
    bool NextVoucher();
    int EntryCount() const { return static_cast<int>(Entries.size()); }
    // Each entry key of the record read, in list order, given to read(key), which says
    // whether it read that entry. Pieces naming another voucher's entry, or an entry read
    // already, are passed over: a later save or delete would otherwise erase or duplicate
    // rows this voucher does not own.
    void ForEachListedEntry(const std::function<bool(const QString& key)>& read) const;

    // What the voucher page does on save: DeleteVoucher, ClearVoucher, AddEntry of every
    // row, SaveVoucher, with one atomic write per file touched. Entry records numbered
    // under this voucher but listed by no voucher are erased too. When anything fails (a
    // text Windows-1252 cannot hold, a write the disk refuses) no file changes, the voucher
    // keeps its entries in memory and the error is rethrown. Prefer it to wrapping those
    // calls in one TDobBatch: a batch puts its files in place in first-change order (entries
    // before the voucher), which after a crash can leave rows no voucher lists when a
    // voucher grows.
    bool ReplaceVoucher(const std::vector<TVoucherRow>& rows);

    // The voucher's own chart (account kinds) and fixed asset register, made on first use.
    TTilikartta& Chart();
    TKayttoomaisuus& Register();

private:
    void EraseEntryRecords(const std::vector<std::unique_ptr<TTapahtuma>>& entries,
                           bool sweepStrays);
    void WriteEntryRecords();
    int HighestStoredRow();
    QString EntryKeyList(int rows) const;
    std::unique_ptr<TTapahtuma> NewEntry() const;

    QString m_yearFolder;
    // The model every entry object of this year's vouchers is made from; shared by siblings.
    mutable std::shared_ptr<const TTapahtuma> m_entryModel;
    std::unique_ptr<TTilikartta> m_chart;
    std::unique_ptr<TKayttoomaisuus> m_register;
};
