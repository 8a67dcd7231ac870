#pragma once
// Receipts kept with their vouchers: PDF, JPEG and PNG files in the fiscal year's folder,
// under "kuitit/" in a folder of each voucher named by its five-digit number. A receipt
// keeps its file name; a name already there gets a number. Paths are built from the
// voucher number and a file's own base name only, so no name reaches outside the folder.
// Names are matched as the record files are: exactly first, then without letter case.
#include "core/apufunktiot.h"

#include <QString>

#include <functional>
#include <map>
#include <set>
#include <vector>

struct TKuitti {
    QString Name; // as on disk
    qint64 Size = 0;
    QString Path;
};

// What becomes of a deleted voucher's receipts.
enum class TKuittienKohtalo {
    Delete, // to the user's trash, or for good where there is none
    Keep,   // set aside under a name no later voucher takes
};

class TKuitit
{
public:
    TKuitit(const QString& dataRoot, const QString& practitioner, int year);

    static const QString FolderName; // "kuitit"
    // PDF, JPEG or PNG by the name's suffix, in any letter case.
    static bool IsReceiptName(const QString& name);
    // Whether a folder (relative to the data root, "/" between parts) lies in a fiscal
    // year's receipt folder: practitioner/year/kuitit/...
    static bool InReceiptFolder(const QString& relativeFolder);
    // "12 kt" and the like, for the list.
    static QString SizeText(qint64 bytes);

    QString YearReceiptFolder() const;        // ends with "/"
    QString VoucherFolder(int voucher) const; // ends with "/"

    // The voucher's receipts in name order; none when it has no folder.
    std::vector<TKuitti> List(int voucher) const;
    // The number of receipts of each voucher that has any: a listing of each voucher's folder.
    std::map<int, int> Counts() const;
    // The vouchers that keep receipts, from one listing of the year's folder: a voucher's
    // folder stands only while it holds a receipt.
    std::set<int> Vouchers() const;

    // Copies the file in whole or not at all; throws EPelmaroError with the reason when
    // it cannot (no half file is left behind).
    TKuitti Add(int voucher, const QString& sourcePath) const;
    // The receipt of that name (a base name, letter case free); throws when there is none.
    TKuitti Find(int voucher, const QString& name) const;
    // Into the user's trash; NoTrash touches nothing (the caller may ask, then DeleteForGood).
    TTrashResult Trash(int voucher, const QString& name) const;
    bool DeleteForGood(int voucher, const QString& name) const;
    // After the voucher itself was deleted. Receipts to delete go to the trash; where there
    // is none, `forGood` decides whether they are deleted for good or kept.
    void VoucherDeleted(int voucher, TKuittienKohtalo fate,
                        const std::function<bool()>& forGood = {}) const;

    static const QString WrongKindMessage;  // %1 the file name
    static const QString CopyFailedMessage; // %1 the file name, %2 the reason

private:
    TKuitti Copy(int voucher, const QString& sourcePath) const;
    QString FreeName(const QString& folder, const QString& name) const;
    void DropEmptyFolder(int voucher) const;

    QString m_yearFolder;
};
