// The main window's page switch: which menu item shows which page, and what the menu asks
// of the pages.
#include "main.h"

#include "navigation.h"
#include "paikkasivu.h"

#include "core/avoimetkirjat.h"
#include "core/levypolku.h"
#include "widgets/sivu.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStackedWidget>

namespace
{

struct TPageName {
    int number;
    const char* name;
    const char* heading; // of the placeholder until the page is built
};

const TPageName kPages[] = {
    {0, "tsKansi", nullptr},
    {1, "tsTilikausi", "YRITYKSET JA TILIKAUDET"},
    {2, "tsTosite", nullptr},
    {3, "tsTilikartta", "TILIKARTTA"},
    {5, "tsTuloskayra", "TULOSKEHITYS"},
    {7, "tsVaihtoomaisuus", "VAIHTO-OMAISUUS"},
    {8, "tsKayttoomaisuus", "KÄYTTÖOMAISUUS"},
    {9, "tsPoistolaskelma", "POISTOLASKELMA"},
    {10, "tsTiliryhmagraafi", "TILIRYHMÄT"},
    {11, "tsTilinakyma", "TILIN VIENNIT"},
    {12, "tsVarmuuskopio", "VARMUUSKOPIO"},
    {13, "tsAsetukset", nullptr},
    {14, "tsALVkk", "ALV-KUUKAUSI-ILMOITUS"},
    {15, "tsTiliote", "TILIOTTEEN TUONTI"},
    {TfrmMain::ReportPage, "tsRaportit", nullptr},
};

// The section whose item shows the page.
int SectionOf(int number)
{
    for (const TMenuEntry& entry : TNavigaatio::Entries())
        if (entry.number == number)
            return entry.section;
    return -1;
}

} // namespace

QString TfrmMain::PageName(int number)
{
    for (const TPageName& page : kPages)
        if (page.number == number)
            return QLatin1String(page.name);
    return {};
}

QWidget* TfrmMain::Page(int number) const
{
    const auto found = m_pages.find(number);
    return found != m_pages.end() ? found->second : nullptr;
}

int TfrmMain::ShownPage() const
{
    const QWidget* shown = pgSivut->currentWidget();
    for (const auto& [number, page] : m_pages)
        if (shown && shown == page)
            return number;
    return -1;
}

void TfrmMain::SetPage(int number, QWidget* page)
{
    const QString name = PageName(number);
    if (name.isEmpty() || !page)
        return;
    QWidget* old = Page(number);
    const bool shown = old && pgSivut->currentWidget() == old;
    page->setObjectName(name);
    EnterPressesButtons(page);
    pgSivut->insertWidget(old ? pgSivut->indexOf(old) : pgSivut->count(), page);
    m_pages[number] = page;
    if (shown)
        pgSivut->setCurrentWidget(page);
    if (old && old != page) {
        pgSivut->removeWidget(old);
        delete old;
    }
}

// Every numbered page that is not built yet stands there as a placeholder.
void TfrmMain::CreatePages()
{
    for (const TPageName& page : kPages) {
        if (Page(page.number))
            continue;
        if (page.heading)
            SetPage(page.number, new TPaikkasivu(QLatin1String(page.name),
                                                 QString::fromUtf8(page.heading), pgSivut));
    }
}

void TfrmMain::ShowPage(int number)
{
    QWidget* page = Page(number > ReportPage ? ReportPage : number);
    if (!page)
        return;
    const int section = SectionOf(number);
    if (section >= 0)
        OpenMenuSection(section);
    MarkItem(number);
    pgSivut->setCurrentWidget(page);
    FocusFirstField(page);
}

// Enter on a focused button presses it, as Space does: desktop users expect it everywhere.
void TfrmMain::EnterPressesButtons(QWidget* root)
{
    for (QPushButton* button : root->findChildren<QPushButton*>())
        button->setAutoDefault(true);
}

// The user types on at once, without reaching for the mouse: the page's own first field,
// or else the first control a Tab would reach on it.
void TfrmMain::FocusFirstField(QWidget* page)
{
    QWidget* field = nullptr;
    if (auto* sivu = dynamic_cast<TSivu*>(page))
        field = sivu->FirstField();
    if (!field)
        field = FirstInTabOrder(page);
    if (field && field->isEnabled() && !field->hasFocus())
        field->setFocus(Qt::TabFocusReason);
}

QWidget* TfrmMain::FirstInTabOrder(QWidget* page)
{
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page))
            return w;
    }
    return nullptr;
}

void TfrmMain::LayOutMenu()
{
    // Only "Perustiedot" and "Hallinta" until a fiscal year is opened.
    pnlMenu->SetHeadersEnabled(false);
    pnlMenu->Header(TNavigaatio::Perustiedot)->setEnabled(true);
    pnlMenu->CollapseAll();
}

void TfrmMain::CollapseMenu()
{
    pnlMenu->SetVatMode(m_books->VatMode());
    pnlMenu->CollapseAll();
    pgSivut->setCurrentWidget(tsKansi);
}

void TfrmMain::DisableMenuHeaders()
{
    pnlMenu->SetHeadersEnabled(false);
}

void TfrmMain::EnableMenuHeaders()
{
    pnlMenu->SetHeadersEnabled(true);
}

void TfrmMain::MarkItem(int number)
{
    pnlMenu->MarkItem(number);
}

void TfrmMain::OpenMenuSection(int section)
{
    if (!pnlMenu->IsExpanded(section))
        cmdMenuotsikkoClick(section);
}

void TfrmMain::cmdMenuotsikkoClick(int section)
{
    for (const auto& [number, page] : m_pages)
        if (auto* sivu = dynamic_cast<TSivu*>(page))
            sivu->MenuHeaderClicked(section);
    pnlMenu->ClearMarks();
    // A second click on an open section closes it.
    if (pnlMenu->IsExpanded(section)) {
        CollapseMenu();
        return;
    }
    CollapseMenu();
    pnlMenu->Expand(section);
    if (section == TNavigaatio::Kirjaus)
        cmdMenuClick(2);
}

void TfrmMain::cmdMenuClick(int number)
{
    for (const auto& [shown, page] : m_pages)
        if (auto* sivu = dynamic_cast<TSivu*>(page))
            sivu->MenuItemClicked(number);
    MarkItem(number);
    if (number == 4) {
        QCoreApplication::processEvents();
        if (OpenHelp)
            OpenHelp(TLevypolku::InFolder(HelpFolder, QStringLiteral("ohje.html")));
        return;
    }
    // The charts are drawn again on every click.
    if (number == ShownPage() && number != 5 && number != 10)
        return;
    QWidget* page = Page(number > ReportPage ? ReportPage : number);
    if (!page)
        return;
    pgSivut->setCurrentWidget(page);
    // Keys typed at once belong to the page the click opens: its first field has the focus
    // before pending events run (the mark's repaint before a long build).
    FocusFirstField(page);
    QCoreApplication::processEvents();
    if (auto* sivu = dynamic_cast<TSivu*>(page))
        sivu->MenuItemChosen(number);
    FocusFirstField(page);
}
