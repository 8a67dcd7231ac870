/*
 * Lets the user pick a practitioner and one of its fiscal years, and edit that year's record. A
 * tree lists each practitioner with its years under it, and the form below shows the chosen year.
 * Tree clicks and typed fields lead to OpenFiscalYear, which asks the shared open-books object
 * m_books to open the year and then fills the form from its record. ClearFiscalYearForm hides the
 * form and also closes the year for the other pages. The counter m_treeChanges marks the program's
 * own tree changes, and SetQuietly marks its own field writes, so neither is taken for a user's
 * choice. Each folder add, rename or delete is followed by ListPractitioners and a rebuild of the
 * tree.
 */
#include "tilikausisivu.h"

#include "avaavatsaldot.h"
#include "avaavatsaldotdlg.h"
#include "kuukausivalinnat.h"
#include "praktiikkanimi.h"
#include "puukuvat.h"
#include "tilikausilomake.h"

#include "core/apufunktiot.h"
#include "core/avoimetkirjat.h"
#include "core/ledgerpaths.h"
#include "core/praktiikat.h"
#include "core/tilikausikirjoitus.h"
#include "widgets/ikkuna.h"
#include "widgets/pagemessage.h"
#include "widgets/poistodlg.h"
#include "widgets/tiimalasi.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace
{

using A = TApufunktiot;

// Each tree node carries its practitioner name, its year (0 on practitioner nodes) and its level
// (1 for a practitioner, 2 for a year) in these roles. Noodi reads them back, so lookups never
// depend on the node's visible text.
constexpr int kNameRole = Qt::UserRole;
constexpr int kYearRole = Qt::UserRole + 1;
constexpr int kLevelRole = Qt::UserRole + 2;

// The program changes the tree: its current node and expansions are no user's choice.
class TTreeChange
{
public:
    // A counter rather than a flag, because marks nest. SelectOpenYearNode holds one while
    // SelectNode takes another. With a flag, the inner destructor would clear the mark while the
    // outer change was still running.
    explicit TTreeChange(int& depth) : m_depth(depth) { ++m_depth; }
    ~TTreeChange() { --m_depth; }
    TTreeChange(const TTreeChange&) = delete;
    TTreeChange& operator=(const TTreeChange&) = delete;

private:
    int& m_depth;
};

// The program's own change of a field, without its change handler.
void SetQuietly(QLineEdit* edit, const QString& text)
{
    // The blocker lasts only until the function returns, so later edits by the user reach the
    // handler again.
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

// "," becomes "." in a date field, where the cursor was.
void CommasToPoints(QLineEdit* edit)
{
    // A field without a comma is left alone, so its cursor and signals are untouched.
    if (!edit->text().contains(QLatin1Char(',')))
        return;
    // setText moves the cursor to the end. Each comma is replaced by one point, so the saved
    // position still fits: in "1,1,2024" with the cursor at 4, the result is "1.1.2024" with the
    // cursor still at 4.
    const int cursor = edit->cursorPosition();
    SetQuietly(edit, QString(edit->text()).replace(QLatin1Char(','), QLatin1Char('.')));
    edit->setCursorPosition(cursor);
}

} // namespace

TTilikausisivu::TTilikausisivu(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent)
    : QWidget(parent), m_books(books), m_window(window)
{
    setObjectName(QStringLiteral("tsTilikausi"));
    // The dialog runners and the warning box are kept in members, so every dialog this page opens
    // goes through them rather than calling exec directly.
    Confirm = [](TfrmPoistoDlg& dialog) { return dialog.exec() == QDialog::Accepted; };
    RunOpeningDialog = [](TfrmAvaavatSaldot& dialog) { return dialog.exec(); };
    MessageBox = [this](const QString& text) {
        QMessageBox::warning(this, QStringLiteral("Pelmaro3"), text);
    };
    BuildPage();
    BuildTransferControls();
    // The balance fields follow what saves and the year-end pages write.
    connect(&books, &TAvoimetKirjat::VoucherSaved, this, &TTilikausisivu::RefreshFiscalYearFields);
    connect(&books, &TAvoimetKirjat::FiscalYearChanged, this,
            &TTilikausisivu::RefreshFiscalYearFields);
    connect(&books, &TAvoimetKirjat::ChartChanged, this,
            [this] { ShowVatField(m_books.VatMode()); });
    ShowVatField(books.VatMode());
}

// Picks where focus should start. It is the name field when there is no practitioner, the year
// field when the form shows an enabled, empty year, and the tree otherwise.
QWidget* TTilikausisivu::FirstField() const
{
    if (m_books.PractitionerCount() == 0 || m_books.CurrentPractitioner().isEmpty())
        return edtPraktiikka;
    if (!pnlTilikausi->isHidden() && edtTilikausi->isEnabled() && edtTilikausi->text().isEmpty())
        return edtTilikausi;
    return TreeView;
}

const QString TTilikausisivu::AlreadyExistsMessage =
    QStringLiteral("Ammatinharjoittaja %1 on jo olemassa; sen tiedot avattiin.");

// A null node gives a default-built record, so callers can compare its name or level without
// checking for null.
NoodiRec TTilikausisivu::Noodi(const QTreeWidgetItem* node)
{
    if (!node)
        return {};
    return {node->data(0, kNameRole).toString(), node->data(0, kYearRole).toInt(),
            node->data(0, kLevelRole).toInt()};
}

void TTilikausisivu::ShowMessage(const QString& text, bool error)
{
    // Green is for notices and red for errors; an empty text clears the label.
    ShowPageMessage(text, lblTilikausiMsg, error ? PageMessageRed : PageMessageGreen);
}

// ---- The tree ------------------------------------------------------------------------------

void TTilikausisivu::BuildPractitionerTree()
{
    // With signals blocked, clearing and refilling the tree do not call the current-item handlers,
    // which would otherwise open or close books while the tree is half built.
    const QSignalBlocker blocker(TreeView);
    TreeView->clear();
    const QIcon folder = TPuukuvat::ClosedFolder();
    const QIcon yearIcon = TPuukuvat::Year();
    for (const QString& name : m_books.PractitionerNames()) {
        auto* node = new QTreeWidgetItem(TreeView, {name});
        node->setData(0, kNameRole, name);
        node->setData(0, kYearRole, 0);
        node->setData(0, kLevelRole, 1);
        node->setIcon(0, folder);
        // The years are added in the reverse of the order FiscalYears returns them.
        QList<int> years = TPraktiikat::FiscalYears(m_books.DataRoot(), name);
        for (auto year = years.crbegin(); year != years.crend(); ++year) {
            auto* child = new QTreeWidgetItem(node, {QString::number(*year)});
            // Only the label gets the opening-balance note; the year role below keeps the plain
            // number.
            if (TAvaavatSaldot::IsOpeningRecord(m_books.DataRoot(), name, *year))
                child->setText(0,
                               QStringLiteral("%1 (%2)").arg(*year).arg(TAvaavatSaldot::TreeNote));
            child->setData(0, kNameRole, name);
            child->setData(0, kYearRole, *year);
            child->setData(0, kLevelRole, 2);
            child->setIcon(0, yearIcon);
        }
    }
}

// Two passes. The first looks for an exact match on the trimmed name, and the second compares
// without regard to letter case. If folders "Oy" and "OY" both exist and "OY" is asked for, the
// exact one is returned, not the first in the list. Returns null when neither pass finds a node.
QTreeWidgetItem* TTilikausisivu::PractitionerNode(const QString& name) const
{
    for (int i = 0; i < TreeView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = TreeView->topLevelItem(i);
        if (Noodi(node).name == name.trimmed())
            return node;
    }
    for (int i = 0; i < TreeView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = TreeView->topLevelItem(i);
        if (SameTextAZ(Noodi(node).name, name))
            return node;
    }
    return nullptr;
}

void TTilikausisivu::SelectNode(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // Marked as the program's change, so the handlers that setCurrentItem and scrolling trigger do
    // not reopen anything.
    const TTreeChange change(m_treeChanges);
    TreeView->setCurrentItem(node);
    TreeView->scrollToItem(node);
}

void TTilikausisivu::DeselectYearNodes()
{
    // Only a selected year node is cleared; a selected practitioner node stays. Signals are
    // blocked, so the clearing is not seen as a choice.
    if (Noodi(TreeView->currentItem()).level != 2)
        return;
    const QSignalBlocker blocker(TreeView);
    TreeView->selectionModel()->clearCurrentIndex();
    TreeView->clearSelection();
}

void TTilikausisivu::TreeViewChanging(QTreeWidgetItem* node)
{
    // Every practitioner folder is shown closed first. Then only the parent of the new node is
    // shown open; a practitioner node, which has no parent, leaves all of them closed.
    const QIcon closed = TPuukuvat::ClosedFolder();
    for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
        TreeView->topLevelItem(i)->setIcon(0, closed);
    if (node && node->parent())
        node->parent()->setIcon(0, TPuukuvat::OpenFolder());
}

void TTilikausisivu::TreeViewExpanding(QTreeWidgetItem* node)
{
    // Only an expansion made by the user selects and chooses the node; expansions the program
    // makes inside a TTreeChange are ignored.
    if (m_treeChanges > 0)
        return;
    SelectNode(node);
    TreeItemChosen(node);
}

bool TTilikausisivu::FormShows(const QTreeWidgetItem* node) const
{
    // True when the form already shows this node. The name field and the books' current
    // practitioner must both match it. A practitioner node matches when no year is open, and a
    // year node when exactly that year is open.
    const NoodiRec rec = Noodi(node);
    if (!SameTextAZ(edtPraktiikka->text(), rec.name) ||
        !SameTextAZ(m_books.CurrentPractitioner(), rec.name))
        return false;
    if (rec.level == 1)
        return !m_books.YearOpen();
    return m_books.YearOpen() && m_books.CurrentYear() == rec.year;
}

void TTilikausisivu::TreeItemChosen(QTreeWidgetItem* node)
{
    // A node that is not current, or that is already shown, is skipped, so the open year is not
    // reopened and its unsaved edits are not emptied.
    if (m_treeChanges > 0 || !node || node != TreeView->currentItem() || FormShows(node))
        return;
    // The flag makes TreeItemClicked return without acting, so one press does not run
    // TreeViewClick twice.
    m_pressChose = true;
    TreeViewClick();
}

void TTilikausisivu::TreeItemClicked(QTreeWidgetItem* node)
{
    // A click acts only on the current node, and only when TreeItemChosen has not already acted.
    if (m_pressChose || !node || node != TreeView->currentItem())
        return;
    TreeViewClick();
}

void TTilikausisivu::TreeViewClick()
{
    // The hourglass lasts for the whole method.
    const TTiimalasi hourglass;
    ShowMessage(QString());
    QTreeWidgetItem* node = TreeView->currentItem();
    if (!node)
        return;
    const NoodiRec rec = Noodi(node);
    // A practitioner node selects the practitioner, which closes any open year through
    // ClearFiscalYearForm. The title then loses its year, and deleting the practitioner is
    // offered.
    if (rec.level == 1) {
        SelectPractitioner(rec.name);
        m_window.SetTitle(QStringLiteral("Pelmaro3 "));
        cmdPoistaPraktiikka->setEnabled(true);
    } else if (m_books.YearOpen() && rec.year == m_books.CurrentYear() &&
               SameTextAZ(rec.name, m_books.CurrentPractitioner()) &&
               !SameTextAZ(edtPraktiikka->text(), rec.name)) {
        // The open year's form comes back as it stands: opening it again would empty what
        // the other pages hold of it.
        SetQuietly(edtPraktiikka, m_books.CurrentPractitioner());
        // Renaming, adding and deleting stay off while the open year's form is shown this way.
        for (QPushButton* button : {cmdLisaaPraktiikka, cmdRenamePraktiikka, cmdPoistaPraktiikka})
            button->setEnabled(false);
        pnlTilikausi->show();
    } else {
        OpenFiscalYear(rec.name, rec.year); // selects the practitioner once the year opened
    }
}

// ---- Practitioners ------------------------------------------------------------------------

void TTilikausisivu::SelectPractitioner(const QString& name)
{
    // Menu headers stay off until a year opens; OpenFiscalYear turns them back on.
    m_window.DisableMenuHeaders();
    SetQuietly(edtPraktiikka, name);
    // The books switch practitioner before the form is cleared, so the year that
    // ClearFiscalYearForm closes is the one that was open.
    m_books.SelectPractitioner(name);
    SelectNode(PractitionerNode(name));
    ClearFiscalYearForm();
    EnableFiscalYearForm();
    // A practitioner with years waits for one to be picked; one without offers the form.
    if (m_books.HasFiscalYears(name))
        pnlTilikausi->hide();
}

bool TTilikausisivu::EnsureBooksExist()
{
    // An empty message means the books exist. Otherwise the page is brought forward and the
    // message tells the user what is missing.
    const QString message = m_books.MissingBooksMessage();
    ShowMessage(QString());
    if (message.isEmpty())
        return true;
    m_window.ShowPage(1);
    ShowMessage(message);
    return false;
}

void TTilikausisivu::OpenLastBooks(const QString& practitioner, int year)
{
    m_books.ListPractitioners();
    // The books decide which practitioner and year to start with, and may choose none or a
    // different pair from the one asked for. The tree is built before selecting, so SelectNode can
    // find the node.
    const TStartChoice choice = m_books.ChooseBooks(practitioner, year);
    BuildPractitionerTree();
    if (!choice.practitioner.isEmpty()) {
        SelectPractitioner(choice.practitioner);
        if (choice.year)
            OpenFiscalYear(choice.practitioner, *choice.year);
    } else {
        // No practitioner was chosen, so any earlier current one is dropped.
        m_books.ClearPractitioner();
    }
    // A practitioner without years is selected with the menu headers off; only this page
    // (its tree) lets the user go on, so it is shown.
    if (EnsureBooksExist() && !m_books.CurrentPractitioner().isEmpty() &&
        !m_books.HasFiscalYears(m_books.CurrentPractitioner())) {
        m_window.ShowPage(1);
        // The 0 passed here stands for the year count of a practitioner that has no years.
        ShowMessage(TAvoimetKirjat::MissingBooksMessage(m_books.PractitionerCount(), 0));
    }
}

void TTilikausisivu::edtPraktiikkaChange()
{
    ShowMessage(QString());
    // All three buttons go off first, and below only a valid name turns Add or Rename back on.
    cmdLisaaPraktiikka->setEnabled(false);
    cmdRenamePraktiikka->setEnabled(false);
    cmdPoistaPraktiikka->setEnabled(false);
    const QString typed = edtPraktiikka->text();
    const QString cleaned = TPraktiikkanimi::RemoveForbidden(typed);
    bool refused = false;
    // Comparing trimmed texts means that leading or trailing spaces alone never count as a refused
    // character. Example: a typed name with a forbidden character is rewritten without it, and the
    // refusal message is shown.
    if (cleaned.trimmed() != typed.trimmed()) {
        SetQuietly(edtPraktiikka, cleaned);
        refused = true;
    }
    const QString name = edtPraktiikka->text();
    // A name the file system would read as a path never becomes a folder name; what is left
    // after dropping forbidden characters may well be a good new name.
    const bool unsafe = !name.trimmed().isEmpty() && !TPraktiikkanimi::IsSafeFolderName(name);
    // The name is written into the settings file, which holds only Windows-1252.
    const QString codePage = TPraktiikkanimi::CodePageError(name);
    if (refused || unsafe)
        ShowMessage(TPraktiikkanimi::SpecialCharacterMessage, true);
    else if (!codePage.isEmpty())
        ShowMessage(codePage, true);
    // A name equal to the current practitioner leaves both buttons off. Rename also needs a
    // current practitioner to rename.
    if (!unsafe && codePage.isEmpty() && !SameTextAZ(name, m_books.CurrentPractitioner())) {
        const bool isNew = m_books.IsNewPractitionerName(name);
        cmdLisaaPraktiikka->setEnabled(isNew);
        if (!m_books.CurrentPractitioner().isEmpty())
            cmdRenamePraktiikka->setEnabled(isNew);
    }
    ShowFormForTypedName();
}

void TTilikausisivu::ShowFormForTypedName()
{
    // Without an open year, a typed name only clears the form and any year selection.
    if (!m_books.YearOpen()) {
        DeselectYearNodes();
        ClearFiscalYearForm();
        return;
    }
    // The open year stays open for every page until a rename is saved; its form only hides
    // while the field names someone else, so nothing is saved under a name half typed.
    const bool same = SameTextAZ(edtPraktiikka->text(), m_books.CurrentPractitioner());
    pnlTilikausi->setVisible(same);
    if (same)
        SelectOpenYearNode();
    else
        DeselectYearNodes();
}

void TTilikausisivu::SelectOpenYearNode()
{
    QTreeWidgetItem* node = PractitionerNode(m_books.CurrentPractitioner());
    if (!node || !m_books.YearOpen())
        return;
    // The expansion is marked so that TreeViewExpanding does not treat it as a user's choice.
    const TTreeChange change(m_treeChanges);
    node->setExpanded(true);
    for (int i = 0; i < node->childCount(); ++i)
        if (Noodi(node->child(i)).year == m_books.CurrentYear())
            SelectNode(node->child(i));
}

void TTilikausisivu::cmdLisaaPraktiikkaClick()
{
    ShowMessage(QString());
    QString name = edtPraktiikka->text().trimmed();
    // Computed before the spelling is replaced, so typing the name of an existing practitioner in
    // any letter case opens its data with AlreadyExistsMessage instead of making a second folder.
    const bool existed = !name.isEmpty() && !m_books.IsNewPractitionerName(name);
    // Folder names match without regard to letter case, on every file system.
    for (const QString& listed : m_books.PractitionerNames())
        if (SameTextAZ(listed, name))
            name = listed;
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("Syötä ammatinharjoittajan nimi!"), true);
    } else if (const QString codePage = TPraktiikkanimi::CodePageError(name); !codePage.isEmpty()) {
        ShowMessage(codePage, true);
    } else if (TPraktiikkanimi::IsSafeFolderName(name) &&
               QDir().mkpath(TLedgerPaths::PractitionerFolder(m_books.DataRoot(), name))) {
        m_books.ListPractitioners();
        BuildPractitionerTree();
        SelectPractitioner(name);
        if (EnsureBooksExist())
            ShowMessage(existed ? AlreadyExistsMessage.arg(name)
                                : QStringLiteral("Tiedot lisätty!"));
    } else {
        ShowMessage(TPraktiikkanimi::SpecialCharacterMessage, true);
    }
    // Add stays available only while the field still names someone new; Rename goes off in every
    // case.
    cmdLisaaPraktiikka->setEnabled(m_books.IsNewPractitionerName(edtPraktiikka->text()));
    cmdRenamePraktiikka->setEnabled(false);
}

void TTilikausisivu::cmdRenamePraktiikkaClick()
{
    cmdRenamePraktiikka->setEnabled(false);
    cmdLisaaPraktiikka->setEnabled(false);
    const QString oldName = m_books.CurrentPractitioner().trimmed();
    const QString newName = edtPraktiikka->text().trimmed();
    const QString root = TLedgerPaths::RootFolder(m_books.DataRoot());
    // Never onto another practitioner, in any letter case: a rename there would replace or
    // merge its books.
    const bool renamed =
        TPraktiikkanimi::IsSafeFolderName(oldName) && TPraktiikkanimi::IsSafeFolderName(newName) &&
        TPraktiikkanimi::CodePageError(newName).isEmpty() && QFileInfo(root + oldName).isDir() &&
        m_books.IsNewPractitionerName(newName) && !QFileInfo::exists(root + newName) &&
        QDir(root).rename(oldName, newName);
    if (renamed) {
        m_books.ListPractitioners();
        BuildPractitionerTree();
        SelectPractitioner(newName);
    } else {
        // A failed rename leaves no practitioner current. The form is cleared below either way, so
        // no year stays open under the old name.
        m_books.ClearPractitioner();
        MessageBox(QStringLiteral("Nimeämisvirhe. Vältä erikoismerkkejä yrityksen nimessä!"));
        ShowMessage(QStringLiteral("Nimenvaihto ei onnistunut"), true);
    }
    ClearFiscalYearForm();
}

bool TTilikausisivu::ConfirmDeletePractitioner()
{
    TfrmPoistoDlg dialog(this);
    dialog.resize(500, 130);
    dialog.setWindowTitle(QStringLiteral("Ammatinharjoittajan tietojen poistaminen"));
    dialog.cmdOk->setText(QStringLiteral("Poista"));
    dialog.cmdCancel->setText(QStringLiteral("Ei"));
    dialog.AddLine(QStringLiteral("Olet poistamassa yrityksen \"") + m_books.CurrentPractitioner() +
                   QStringLiteral("\" tietoja. Samalla poistetaan ko. toiminimen kaikki "
                                  "tilikaudet tositteineen."));
    dialog.AddLine(QStringLiteral("Poistetaanko tiedot?"));
    return Confirm(dialog);
}

void TTilikausisivu::cmdPoistaPraktiikkaClick()
{
    const QString name = m_books.CurrentPractitioner().trimmed();
    // Only the practitioner that the name field shows can be deleted; a half-typed name does
    // nothing.
    if (name.isEmpty() || !SameTextAZ(edtPraktiikka->text(), name))
        return;
    if (!ConfirmDeletePractitioner())
        return;
    cmdPoistaPraktiikka->setEnabled(false);
    // The practitioner is let go, and its year closed, before its folder is moved or deleted.
    m_books.ClearPractitioner();
    // Only a listed practitioner folder, never a path the name could make of it.
    const TPoisto deleted =
        TPraktiikkanimi::IsSafeFolderName(name) && m_books.PractitionerNames().contains(name)
            ? DeleteFolder(TLedgerPaths::PractitionerFolder(m_books.DataRoot(), name))
            : TPoisto::Failed;
    m_books.ListPractitioners();
    BuildPractitionerTree();
    ClearFiscalYearForm();
    // A delete the user declined shows no message.
    if (deleted == TPoisto::Failed)
        ShowMessage(QStringLiteral("Tietojen poistaminen ei onnistunut!"), true);
}

// ---- Fiscal years ---------------------------------------------------------------------------

void TTilikausisivu::SetSaveCaption(bool newYear)
{
    cmdPaivitaTilikausi->setText(newYear ? QStringLiteral("Tallenna uusi tilikausi")
                                         : QStringLiteral("Tallenna"));
}

void TTilikausisivu::ClearFiscalYearForm()
{
    // ClearFormFields only empties widgets; this method also closes the year.
    ClearFormFields();
    // No year is shown: none stays open for the other pages either.
    m_books.CloseFiscalYear();
}

void TTilikausisivu::ClearFormFields()
{
    // Emptied without their change handlers running, and disabled until EnableFiscalYearForm turns
    // them on again.
    for (QLineEdit* edit : {edtTilikausi, edtAlkupvm, edtLoppupvm, edtKayttoomaisuus,
                            edtVaihtoomaisuus, edtVaraukset, edtPoistoprosentti}) {
        SetQuietly(edit, QString());
        edit->setEnabled(false);
    }
    cmdPaivitaTilikausi->setEnabled(false);
    cmdPoistaTilikausi->setEnabled(false);
    cmdAvaavatSaldot->hide();
    pnlTilikausi->hide();
}

void TTilikausisivu::EnableFiscalYearForm()
{
    // The save and delete buttons are not turned on here; the callers set them.
    cbxLukitus->setEnabled(true);
    for (QLineEdit* edit : {edtTilikausi, edtAlkupvm, edtLoppupvm, edtKayttoomaisuus,
                            edtVaihtoomaisuus, edtVaraukset, edtPoistoprosentti})
        edit->setEnabled(true);
    pnlTilikausi->show();
}

void TTilikausisivu::ShowVatField(bool on)
{
    edtALV->setVisible(on);
    lblALV->setVisible(on);
    lblVelkaValtiolle->setVisible(on);
}

void TTilikausisivu::edtTilikausiChange()
{
    ShowMessage(QString());
    // Ignored while the name field names someone other than the current practitioner.
    if (!SameTextAZ(m_books.CurrentPractitioner(), edtPraktiikka->text()))
        return;
    SetQuietly(edtTilikausi, edtTilikausi->text().trimmed());
    // The lock is cleared with its handler blocked, so the change is not read as the user's edit.
    imgLukko->hide();
    {
        const QSignalBlocker blocker(cbxLukitus);
        cbxLukitus->setChecked(false);
    }
    // A new year copies nothing from the one shown before; only the VAT field keeps its text.
    for (QLineEdit* edit : {edtAlkupvm, edtLoppupvm, edtKayttoomaisuus, edtVaihtoomaisuus,
                            edtVaraukset, edtPoistoprosentti})
        SetQuietly(edit, QString());
    const QString yearText = edtTilikausi->text();
    // Only four digits continue. With "202" or "20a4", the fields stay empty and nothing opens.
    if (yearText.size() != 4 || !A::IsDigits(yearText))
        return;
    const int year = yearText.toInt();
    // An existing year opens as it is saved; no defaults are filled in.
    if (m_books.FiscalYearExists(m_books.CurrentPractitioner(), year)) {
        SetSaveCaption(false);
        OpenFiscalYear(m_books.CurrentPractitioner(), year);
        return;
    }
    SetSaveCaption(true);
    DeselectYearNodes();
    // A new year defaults to the calendar year: "2025" gives "1.1.2025" to "31.12.2025".
    SetQuietly(edtAlkupvm, QStringLiteral("1.1.") + yearText);
    SetQuietly(edtLoppupvm, QStringLiteral("31.12.") + yearText);
    ShowMessage(QStringLiteral("Uuden tilikauden perustaminen"));
    cmdPaivitaTilikausi->setEnabled(true);
    // The year shown before stays open no longer: nothing can be saved into it from here.
    m_books.CloseFiscalYear();
}

void TTilikausisivu::OpenFiscalYear(const QString& name, int year)
{
    // Everything or nothing: a year that cannot be opened leaves the open one as it was.
    const bool found = m_books.OpenFiscalYear(name, year);
    // The name field is set from what the books hold rather than from the argument, so it shows
    // what is actually current even when the open failed.
    SetQuietly(edtPraktiikka, m_books.CurrentPractitioner());
    ClearFormFields();
    EnableFiscalYearForm();
    // A year folder without its record is offered as a new year, with empty fields.
    const TTilikaudenTiedot record =
        found ? m_books.OpenYear().value_or(TTilikaudenTiedot()) : TTilikaudenTiedot();

    SetQuietly(edtTilikausi, QString::number(year));
    SetQuietly(edtAlkupvm, TApufunktiot::StoredToDate(record.Start));
    SetQuietly(edtLoppupvm, TApufunktiot::StoredToDate(record.End));
    SetQuietly(edtKayttoomaisuus, record.FixedAssets);
    SetQuietly(edtVaihtoomaisuus, record.Inventory);
    SetQuietly(edtVaraukset, record.Reserves);
    SetQuietly(edtPoistoprosentti, record.Percentage);
    if (found)
        SetQuietly(edtALV, record.Vat);
    {
        const QSignalBlocker blocker(cbxLukitus);
        cbxLukitus->setChecked(m_books.YearLocked());
    }
    // Save is offered at once only for a year that was not found, which is treated as a new one.
    SetSaveCaption(!found);
    cmdPaivitaTilikausi->setEnabled(!found);
    // Run after all fields are set, so the VAT note and the save button are based on the complete
    // form.
    tilikausiAttrChange();
    imgLukko->setVisible(m_books.YearLocked());

    FillMonthChoices();

    SelectOpenYearNode();
    UpdateOpeningButton();
    // For an opening-balance year, the message names the following year. For year 2023 it points
    // to the "Avaavat saldot" button of 2024.
    if (found &&
        TAvaavatSaldot::IsOpeningRecord(m_books.DataRoot(), m_books.CurrentPractitioner(), year))
        ShowMessage(QStringLiteral("Tilikauden %1 avaavat saldot: muuta niitä tilikauden %1 "
                                   "painikkeella \"Avaavat saldot\".")
                        .arg(year + 1));
    m_window.SetTitle(
        QStringLiteral("Pelmaro3 , %1, tilikausi %2").arg(m_books.CurrentPractitioner()).arg(year));
    m_window.EnableMenuHeaders();
    cmdRenamePraktiikka->setEnabled(false);
    cmdPoistaPraktiikka->setEnabled(false);
    cmdPoistaTilikausi->setEnabled(true);
    pnlTilikausi->show();
}

void TTilikausisivu::FillMonthChoices()
{
    // The report and VAT pages take their month choices from the open books themselves.
    const std::optional<TTilikaudenTiedot> record = m_books.OpenYear();
    // With no record, the month list is empty.
    const QStringList months = record ? record->Months : QStringList();
    // A year longer than the report page's boxes still opens whole; the user is told.
    const QString tooLong = TKuukausivalinnat::TooManyMonthsMessage(int(months.size()));
    if (!tooLong.isEmpty())
        ShowMessage(tooLong, true);
}

void TTilikausisivu::RefreshFiscalYearFields()
{
    if (!m_books.YearOpen())
        return;
    // Only fields that other pages' saves can change are refreshed; what is typed in the dates and
    // the percentage is kept.
    const TTilikaudenTiedot record = m_books.OpenYear().value_or(TTilikaudenTiedot());
    SetQuietly(edtKayttoomaisuus, record.FixedAssets);
    SetQuietly(edtVaihtoomaisuus, record.Inventory);
    SetQuietly(edtVaraukset, record.Reserves);
    SetQuietly(edtALV, record.Vat);
    tilikausiAttrChange();
}

void TTilikausisivu::tilikausiAttrChange()
{
    ShowMessage(QString());
    // Commas are fixed first, so ReadForm sees points in the dates.
    CommasToPoints(edtAlkupvm);
    CommasToPoints(edtLoppupvm);
    const std::optional<TTilikaudenTiedot> record = m_books.OpenYear();
    if (!record || m_books.CurrentPractitioner().isEmpty())
        return;
    TTilikausiTekstit texts;
    texts.start = edtAlkupvm->text();
    texts.end = edtLoppupvm->text();
    texts.fixedAssets = edtKayttoomaisuus->text();
    texts.inventory = edtVaihtoomaisuus->text();
    texts.reserves = edtVaraukset->text();
    texts.percentage = edtPoistoprosentti->text();
    texts.vat = edtALV->text();
    texts.locked = cbxLukitus->isChecked();
    // The note changes only when VatNote returns one; otherwise the label keeps its text.
    if (const auto note = TTilikausilomake::VatNote(texts.vat))
        lblVelkaValtiolle->setText(*note);
    const auto form = TTilikausilomake::ReadForm(texts);
    if (!form) {
        cmdPaivitaTilikausi->setEnabled(false);
        return;
    }
    // The stored lock state is replaced by the books' YearLocked, so the lock checkbox is compared
    // with the books' current state. If the record cannot be read, any form that parses enables
    // saving.
    auto stored = TTilikausilomake::ReadRecord(*record);
    if (stored)
        stored->locked = m_books.YearLocked();
    if (stored && *stored == *form) {
        cmdPaivitaTilikausi->setEnabled(false);
        return;
    }
    ShowMessage(QStringLiteral("Tallenna tekemäsi muutokset, jos haluat ne voimaan!"));
    cmdPaivitaTilikausi->setEnabled(true);
}

void TTilikausisivu::cmdPaivitaTilikausiClick()
{
    ShowMessage(QString());
    TTilikausiTekstit texts;
    texts.name = edtPraktiikka->text().trimmed();
    texts.year = edtTilikausi->text().trimmed();
    texts.start = edtAlkupvm->text();
    texts.end = edtLoppupvm->text();
    texts.fixedAssets = edtKayttoomaisuus->text().trimmed();
    texts.inventory = edtVaihtoomaisuus->text().trimmed();
    texts.reserves = edtVaraukset->text().trimmed();
    texts.percentage = edtPoistoprosentti->text().trimmed();
    texts.vat = edtALV->text().trimmed();
    texts.locked = cbxLukitus->isChecked();
    const QString error = TTilikausilomake::SaveError(texts);
    // The date fields are written back from texts before the error check, so they show texts.start
    // and texts.end even when the save is refused.
    SetQuietly(edtAlkupvm, texts.start);
    SetQuietly(edtLoppupvm, texts.end);
    if (!error.isEmpty()) {
        ShowMessage(error, true);
        return;
    }
    const int year = texts.year.toInt();
    if (!TPraktiikkanimi::IsSafeFolderName(texts.name) ||
        !TPraktiikkanimi::CodePageError(texts.name).isEmpty() ||
        !QDir().mkpath(TLedgerPaths::YearFolder(m_books.DataRoot(), year, texts.name))) {
        ShowMessage(QStringLiteral("Nimessä ei saa olla erikoismerkkejä!"), true);
        return;
    }
    m_books.ListPractitioners();
    // The tree is rebuilt before the record is written and opened, so SelectOpenYearNode in
    // OpenFiscalYear finds the new year node.
    BuildPractitionerTree();
    TTilikausikirjoitus(m_books.DataRoot(), texts.name, year)
        .SaveForm(TTilikausilomake::RecordTexts(texts));
    SetSaveCaption(false);
    if (QTreeWidgetItem* node = PractitionerNode(texts.name)) {
        const TTreeChange change(m_treeChanges);
        node->setExpanded(true);
    }
    OpenFiscalYear(texts.name, year);
    ShowMessage(QStringLiteral("Tilkauden tiedot tallennettu!"));
}

void TTilikausisivu::UpdateOpeningButton()
{
    const bool saved = m_books.OpenYear().has_value();
    // The button shows only for a saved record that is not itself an opening record and for which
    // opening balances are offered.
    cmdAvaavatSaldot->setVisible(
        saved &&
        !TAvaavatSaldot::IsOpeningRecord(m_books.DataRoot(), m_books.CurrentPractitioner(),
                                         m_books.CurrentYear()) &&
        TAvaavatSaldot::Offered(m_books.DataRoot(), m_books.CurrentPractitioner(),
                                m_books.CurrentYear()));
}

void TTilikausisivu::cmdAvaavatSaldotClick()
{
    if (!m_books.YearOpen())
        return;
    const QString root = m_books.DataRoot();
    const QString practitioner = m_books.CurrentPractitioner();
    const int year = m_books.CurrentYear();
    // Offered is checked again at click time, since the folders can change after the button was
    // shown.
    if (!TAvaavatSaldot::Offered(root, practitioner, year))
        return;
    TfrmAvaavatSaldot dialog(year, m_books.VatMode(), this);
    dialog.SetValues(TAvaavatSaldot::Read(root, practitioner, year));
    if (RunOpeningDialog(dialog) != QDialog::Accepted)
        return;
    if (!TAvaavatSaldot::Save(root, practitioner, year, dialog.Values())) {
        ShowMessage(QStringLiteral("Avaavia saldoja ei voitu tallentaa!"), true);
        return;
    }
    // The year before is a folder now: the tree shows it, the open year stays open.
    m_books.ListPractitioners();
    BuildPractitionerTree();
    SelectOpenYearNode();
    ShowMessage(
        QStringLiteral("Avaavat saldot tallennettu tilikauden %1 loppusaldoiksi.").arg(year - 1));
}

// Into the user's trash; where there is none, the user decides whether the books go for good.
TTilikausisivu::TPoisto TTilikausisivu::DeleteFolder(const QString& path)
{
    // Trashed and Failed return at once. Only NoTrash goes on to ask whether to delete for good;
    // if the user says no, the result is Declined.
    switch (A::MoveToTrash(path)) {
    case TTrashResult::Trashed:
        return TPoisto::Deleted;
    case TTrashResult::Failed:
        return TPoisto::Failed;
    case TTrashResult::NoTrash:
        break;
    }
    TfrmPoistoDlg dialog(this);
    dialog.resize(400, 130);
    dialog.setWindowTitle(QStringLiteral("Pysyvä poisto"));
    dialog.cmdOk->setText(QStringLiteral("Poista"));
    dialog.cmdCancel->setText(QStringLiteral("Ei"));
    dialog.AddLine(A::NoTrashQuestion);
    if (!Confirm(dialog))
        return TPoisto::Declined;
    return A::DeleteSilently(path) ? TPoisto::Deleted : TPoisto::Failed;
}

bool TTilikausisivu::ConfirmDeleteFiscalYear(const QString& year)
{
    TfrmPoistoDlg dialog(this);
    dialog.resize(300, 130);
    dialog.setWindowTitle(QStringLiteral("Tilikauden poistaminen"));
    dialog.cmdOk->setText(QStringLiteral("Poista"));
    dialog.cmdCancel->setText(QStringLiteral("Ei"));
    dialog.AddLine(QStringLiteral("Olet poistamassa tilikautta ") + year +
                   QStringLiteral(" tositteineen."));
    dialog.AddLine(QStringLiteral("Poistetaanko tiedot?"));
    return Confirm(dialog);
}

void TTilikausisivu::cmdPoistaTilikausiClick()
{
    const QString yearText = edtTilikausi->text().trimmed();
    // Deletion needs the year field to hold digits equal to the open year, the name field to match
    // the current practitioner, and the user's confirmation.
    if (!A::IsDigits(yearText) ||
        !SameTextAZ(edtPraktiikka->text(), m_books.CurrentPractitioner()) ||
        yearText.toInt() != m_books.CurrentYear() || !ConfirmDeleteFiscalYear(yearText))
        return;
    // Practitioner and year are read into locals while the year is still open, before
    // ClearFiscalYearForm closes it.
    const QString practitioner = m_books.CurrentPractitioner();
    const int year = m_books.CurrentYear();
    ClearFiscalYearForm(); // closes the year before its folder goes
    cmdPoistaTilikausi->setEnabled(false);
    const TPoisto deleted =
        TPraktiikkanimi::IsSafeFolderName(practitioner)
            ? DeleteFolder(TLedgerPaths::YearFolder(m_books.DataRoot(), year, practitioner))
            : TPoisto::Failed;
    m_books.ListPractitioners();
    BuildPractitionerTree();
    // After the rebuild, the practitioner node is expanded and selected as the program's change,
    // so the tree handlers do not act on it.
    if (QTreeWidgetItem* node = PractitionerNode(practitioner)) {
        const TTreeChange change(m_treeChanges);
        node->setExpanded(true);
        SelectNode(node);
    }
    // The practitioner stays selected without a year. If it has years left, SelectPractitioner
    // hides the form.
    SelectPractitioner(practitioner);
    EnableFiscalYearForm();
    if (deleted == TPoisto::Failed)
        ShowMessage(QStringLiteral("Tietojen poistaminen ei onnistunut!"), true);
}
