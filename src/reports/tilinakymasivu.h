#pragma once
// The account view page (tsTilinakyma): the entries of one account of the open year month
// by month with their sums, a double click to an entry's voucher, and the view's print.
// The year's entries are collected once and kept for every account clicked until the
// books change or a menu header is clicked; an account click only walks them.
#include "widgets/sivu.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class TAvoimetKirjat;
class TIkkuna;
class TTapahtumat;
class TTilinakymaRuudukko;

class TTilinakymasivu : public QWidget, public TSivu
{
    Q_OBJECT
public:
    static constexpr int Number = 11;
    // The menu section "Kirjaus", whose opening fills the account list.
    static constexpr int KirjausSection = 1;

    TTilinakymasivu(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent = nullptr);
    ~TTilinakymasivu() override;

    QListWidget* lbxTilinakyma;
    QLabel* lblTilinro;
    QLabel* lblTilinakymaOts;
    QPushButton* cmdPrintTilinakyma;
    QProgressBar* pBarTilinakyma;
    TTilinakymaRuudukko* grdTilinakyma;

    // The preview flag of the prints; the window gives the reports page's choice.
    std::function<bool()> PreviewWanted;

    void FillAccountViewList();
    void ClearAccountView();
    void DropEntryCache();
    // The year's entries in the order ByAccountAndDate; nullptr until the next view.
    const TTapahtumat* EntryCache() const { return m_entryCache.get(); }

    void MenuItemChosen(int number) override;
    void MenuHeaderClicked(int section) override;
    QWidget* FirstField() const override;

public slots:
    void lbxTilinakymaClick();
    void grdTilinakymaDblClick();
    void cmdPrintTilinakymaClick();

private:
    void BuildPage();
    void AttachListClick(bool attached);
    void ForgetView();

    TAvoimetKirjat& m_books;
    TIkkuna& m_window;
    std::shared_ptr<const TTapahtumat> m_entryCache;
    QStringList m_accounts; // the list's accounts, position by position
    // Counts the drops: a build that saw one meanwhile keeps neither its entries nor its view.
    unsigned m_drops = 0;
    QMetaObject::Connection m_listClick;
};
