#pragma once
// The receipts strip of the voucher page: the shown voucher's receipts with their sizes,
// "Lisää…" (a file dialog; files dropped on the page come the same way), "Avaa" in the
// desktop's own viewer, "Poista" into the user's trash after a question, and the side view
// of the selected receipt. Receipts belong to saved vouchers only; a locked year's can be
// looked at but not changed. The strip follows the books itself: another year empties it,
// and a save of the voucher shown lets receipts be added to it.
#include "core/kuitit.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QUrl;
class TAvoimetKirjat;
class TKuittinakyma;
class TfrmPoistoDlg;

class TKuittinauha : public QWidget
{
    Q_OBJECT
public:
    explicit TKuittinauha(TAvoimetKirjat& books, QWidget* parent = nullptr);

    QLabel* lblKuitit;
    QListWidget* lbxKuitit;
    QPushButton* cmdKuittiLisaa;
    QPushButton* cmdKuittiAvaa;
    QPushButton* cmdKuittiPoista;
    QLabel* lblKuittiMsg;
    TKuittinakyma* nkyKuitti;

    // Seams of what only the desktop does; tests answer them.
    std::function<QStringList()> AskFiles;
    std::function<int(TfrmPoistoDlg&)> RunDialog;
    std::function<bool(const QUrl&)> OpenUrl;

    // The voucher whose receipts are shown; 0 for none.
    void ShowVoucher(int number);
    int Voucher() const { return m_voucher; }
    // Copies the files to the shown voucher; the message line tells what came of each.
    void AddFiles(const QStringList& paths);
    // Files dropped anywhere on `page` are added as by "Lisää…".
    void AcceptDropsOn(QWidget* page);

    // The voucher is about to be deleted: when it has receipts, asks whether they go too.
    // Nothing when it has none.
    std::optional<TKuittienKohtalo> AskAboutReceipts(int number);
    void VoucherDeleted(int number, std::optional<TKuittienKohtalo> fate);

    static const QString SaveFirstText;

signals:
    // The voucher's receipts were added or removed; count is how many it keeps now.
    void ReceiptsChanged(int voucher, int count);

public slots:
    void cmdKuittiLisaaClick();
    void cmdKuittiAvaaClick();
    void cmdKuittiPoistaClick();
    void lbxKuititSelect();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Editable() const;
    std::optional<TKuitit> Receipts() const;
    QString SelectedName() const;
    void FillList(const QString& select = QString());
    void ShowMessage(const QString& text, bool red);
    bool Ask(const QString& title, const QString& ok, const QStringList& lines);

    TAvoimetKirjat& m_books;
    int m_voucher = 0;
};
