#include "tilikausisivu.h"

#include "kuukausivalinnat.h"
#include "poistodlg.h"
#include "praktiikkanimi.h"
#include "puukuvat.h"
#include "tilikausilomake.h"

#include "core/Vaihtoomaisuus.h"
#include "core/apufunktiot.h"
#include "core/ledgerpaths.h"
#include "core/tilikausi.h"
#include "core/tositteet.h"
#include "shell/main.h"
#include "shell/pagemessage.h"
#include "shell/praktiikat.h"
#include "shell/tiimalasi.h"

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

constexpr int kNameRole = Qt::UserRole;
constexpr int kYearRole = Qt::UserRole + 1;
constexpr int kLevelRole = Qt::UserRole + 2;

// The program's own change of a field, without its change handler.
void SetQuietly(QLineEdit* edit, const QString& text)
{
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

// "," becomes "." in a date field, where the cursor was.
void CommasToPoints(QLineEdit* edit)
{
    if (!edit->text().contains(QLatin1Char(',')))
        return;
    const int cursor = edit->cursorPosition();
    SetQuietly(edit, QString(edit->text()).replace(QLatin1Char(','), QLatin1Char('.')));
    edit->setCursorPosition(cursor);
}

} // namespace

TTilikausisivu::TTilikausisivu(TfrmMain& main, QWidget* parent) : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("tsTilikausi"));
    Confirm = [](TfrmPoistoDlg& dialog) { return dialog.exec() == QDialog::Accepted; };
    MessageBox = [this](const QString& text) {
        QMessageBox::warning(this, QStringLiteral("Pelmaro3"), text);
    };
    BuildPage();
}

NoodiRec TTilikausisivu::Noodi(const QTreeWidgetItem* node)
{
    if (!node)
        return {};
    return {node->data(0, kNameRole).toString(), node->data(0, kYearRole).toInt(),
            node->data(0, kLevelRole).toInt()};
}

void TTilikausisivu::ShowMessage(const QString& text, bool error)
{
    ShowPageMessage(text, lblTilikausiMsg, error ? PageMessageRed : PageMessageGreen);
}

// ---- The tree ------------------------------------------------------------------------------

void TTilikausisivu::BuildPractitionerTree()
{
    m_main.PractitionerCount = 0;
    m_main.FiscalYearCount = 0;
    const QSignalBlocker blocker(TreeView);
    TreeView->clear();
    const QIcon folder = TPuukuvat::ClosedFolder();
    const QIcon yearIcon = TPuukuvat::Year();
    for (const QString& name : std::as_const(m_main.PractitionerNames)) {
        auto* node = new QTreeWidgetItem(TreeView, {name});
        node->setData(0, kNameRole, name);
        node->setData(0, kYearRole, 0);
        node->setData(0, kLevelRole, 1);
        node->setIcon(0, folder);
        ++m_main.PractitionerCount;
        QList<int> years = TPraktiikat::FiscalYears(m_main.DataRoot, name);
        for (auto year = years.crbegin(); year != years.crend(); ++year) {
            auto* child = new QTreeWidgetItem(node, {QString::number(*year)});
            child->setData(0, kNameRole, name);
            child->setData(0, kYearRole, *year);
            child->setData(0, kLevelRole, 2);
            child->setIcon(0, yearIcon);
            ++m_main.FiscalYearCount;
        }
    }
}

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
    TreeView->setCurrentItem(node);
    TreeView->scrollToItem(node);
}

void TTilikausisivu::DeselectYearNodes()
{
    if (Noodi(TreeView->currentItem()).level != 2)
        return;
    const QSignalBlocker blocker(TreeView);
    TreeView->selectionModel()->clearCurrentIndex();
    TreeView->clearSelection();
}

void TTilikausisivu::TreeViewChanging(QTreeWidgetItem* node)
{
    const QIcon closed = TPuukuvat::ClosedFolder();
    for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
        TreeView->topLevelItem(i)->setIcon(0, closed);
    if (node && node->parent())
        node->parent()->setIcon(0, TPuukuvat::OpenFolder());
}

void TTilikausisivu::TreeViewExpanding(QTreeWidgetItem* node)
{
    SelectNode(node);
}

void TTilikausisivu::TreeViewClick()
{
    const TTiimalasi hourglass;
    ShowMessage(QString());
    QTreeWidgetItem* node = TreeView->currentItem();
    if (!node)
        return;
    const NoodiRec rec = Noodi(node);
    SelectPractitioner(rec.name);
    if (rec.level == 1) {
        m_main.setWindowTitle(QStringLiteral("Pelmaro3 "));
        cmdPoistaPraktiikka->setEnabled(true);
    } else {
        OpenFiscalYear(rec.name, rec.year);
    }
}

// ---- Practitioners ------------------------------------------------------------------------

void TTilikausisivu::SelectPractitioner(const QString& name)
{
    m_main.DisableMenuHeaders();
    SetQuietly(edtPraktiikka, name);
    m_main.CurrentPractitioner = name.trimmed();
    SelectNode(PractitionerNode(name));
    ClearFiscalYearForm();
    EnableFiscalYearForm();
    // A practitioner with years waits for one to be picked; one without offers the form.
    if (HasFiscalYears(name))
        pnlTilikausi->hide();
}

bool TTilikausisivu::HasFiscalYears(const QString& name) const
{
    const QDir folder(TLedgerPaths::PractitionerFolder(m_main.DataRoot, name));
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    return std::any_of(entries.begin(), entries.end(),
                       [](const QString& entry) { return A::IsDigits(entry); });
}

bool TTilikausisivu::IsNewPractitionerName(const QString& name) const
{
    return TPraktiikkanimi::IsNewName(name, m_main.PractitionerNames);
}

void TTilikausisivu::edtPraktiikkaChange()
{
    ShowMessage(QString());
    cmdLisaaPraktiikka->setEnabled(false);
    cmdRenamePraktiikka->setEnabled(false);
    cmdPoistaPraktiikka->setEnabled(false);
    const QString typed = edtPraktiikka->text();
    const QString cleaned = TPraktiikkanimi::RemoveForbidden(typed);
    bool refused = false;
    if (cleaned.trimmed() != typed.trimmed()) {
        SetQuietly(edtPraktiikka, cleaned);
        refused = true;
    }
    const QString name = edtPraktiikka->text();
    // A name the file system would read as a path never becomes a folder name.
    if (!name.trimmed().isEmpty() && !TPraktiikkanimi::IsSafeFolderName(name))
        refused = true;
    if (refused)
        ShowMessage(TPraktiikkanimi::SpecialCharacterMessage, true);
    else if (!SameTextAZ(name, m_main.CurrentPractitioner)) {
        const bool isNew = IsNewPractitionerName(name);
        cmdLisaaPraktiikka->setEnabled(isNew);
        if (!m_main.CurrentPractitioner.isEmpty())
            cmdRenamePraktiikka->setEnabled(isNew);
    }
    DeselectYearNodes();
    ClearFiscalYearForm();
}

void TTilikausisivu::cmdLisaaPraktiikkaClick()
{
    ShowMessage(QString());
    QString name = edtPraktiikka->text().trimmed();
    // Folder names match without regard to letter case, on every file system.
    for (const QString& listed : std::as_const(m_main.PractitionerNames))
        if (SameTextAZ(listed, name))
            name = listed;
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("Syötä ammatinharjoittajan nimi!"), true);
    } else if (TPraktiikkanimi::IsSafeFolderName(name) &&
               QDir().mkpath(TLedgerPaths::PractitionerFolder(m_main.DataRoot, name))) {
        m_main.ListPractitioners();
        m_main.BuildPractitionerTree();
        SelectPractitioner(name);
        if (m_main.EnsureBooksExist())
            ShowMessage(QStringLiteral("Tiedot lisätty!"));
    } else {
        ShowMessage(TPraktiikkanimi::SpecialCharacterMessage, true);
    }
    cmdLisaaPraktiikka->setEnabled(IsNewPractitionerName(edtPraktiikka->text()));
    cmdRenamePraktiikka->setEnabled(false);
}

void TTilikausisivu::cmdRenamePraktiikkaClick()
{
    cmdRenamePraktiikka->setEnabled(false);
    cmdLisaaPraktiikka->setEnabled(false);
    const QString oldName = m_main.CurrentPractitioner.trimmed();
    const QString newName = edtPraktiikka->text().trimmed();
    const QString root = TLedgerPaths::RootFolder(m_main.DataRoot);
    // Never onto another practitioner, in any letter case: a rename there would replace or
    // merge its books.
    const bool renamed = TPraktiikkanimi::IsSafeFolderName(oldName) &&
                         TPraktiikkanimi::IsSafeFolderName(newName) &&
                         QFileInfo(root + oldName).isDir() && IsNewPractitionerName(newName) &&
                         !QFileInfo::exists(root + newName) && QDir(root).rename(oldName, newName);
    if (renamed) {
        m_main.ListPractitioners();
        m_main.BuildPractitionerTree();
        SelectPractitioner(newName);
    } else {
        m_main.CurrentPractitioner.clear();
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
    dialog.AddLine(QStringLiteral("Olet poistamassa yrityksen \"") + m_main.CurrentPractitioner +
                   QStringLiteral("\" tietoja. Samalla poistetaan ko. toiminimen kaikki "
                                  "tilikaudet tositteineen."));
    dialog.AddLine(QStringLiteral("Poistetaanko tiedot?"));
    return Confirm(dialog);
}

void TTilikausisivu::cmdPoistaPraktiikkaClick()
{
    const QString name = m_main.CurrentPractitioner.trimmed();
    if (name.isEmpty() || !SameTextAZ(edtPraktiikka->text(), name))
        return;
    if (!ConfirmDeletePractitioner())
        return;
    cmdPoistaPraktiikka->setEnabled(false);
    // Only a listed practitioner folder, never a path the name could make of it.
    const bool deleted =
        TPraktiikkanimi::IsSafeFolderName(name) && m_main.PractitionerNames.contains(name) &&
        A::DeleteToRecycleBin(TLedgerPaths::PractitionerFolder(m_main.DataRoot, name));
    m_main.ListPractitioners();
    m_main.BuildPractitionerTree();
    m_main.CurrentPractitioner.clear();
    ClearFiscalYearForm();
    if (!deleted)
        ShowMessage(QStringLiteral("Tietojen poistaminen ei onnistunut!"), true);
}

// ---- Fiscal years ---------------------------------------------------------------------------

void TTilikausisivu::SetSaveCaption(bool newYear)
{
    cmdPaivitaTilikausi->setText(newYear ? QStringLiteral("Tallenna uusi tilikausi")
                                         : QStringLiteral("Tallenna"));
}

void TTilikausisivu::ReplaceVoucherList(const QString& practitioner, int year, bool load)
{
    m_main.VoucherList = std::make_unique<TTositteet>(m_main.DataRoot, year, practitioner);
    if (load)
        m_main.VoucherList->LoadVouchers();
}

void TTilikausisivu::ClearFiscalYearForm()
{
    for (QLineEdit* edit : {edtTilikausi, edtAlkupvm, edtLoppupvm, edtKayttoomaisuus,
                            edtVaihtoomaisuus, edtVaraukset, edtPoistoprosentti}) {
        SetQuietly(edit, QString());
        edit->setEnabled(false);
    }
    cmdPaivitaTilikausi->setEnabled(false);
    cmdPoistaTilikausi->setEnabled(false);
    pnlTilikausi->hide();
    m_main.ClearVoucherPage();
}

void TTilikausisivu::EnableFiscalYearForm()
{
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
    if (!SameTextAZ(m_main.CurrentPractitioner, edtPraktiikka->text()))
        return;
    SetQuietly(edtTilikausi, edtTilikausi->text().trimmed());
    m_main.YearLocked = false;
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
    if (yearText.size() != 4 || !A::IsDigits(yearText))
        return;
    const int year = yearText.toInt();
    if (m_main.FiscalYearExists(m_main.CurrentPractitioner, year)) {
        SetSaveCaption(false);
        m_main.OpenFiscalYear(m_main.CurrentPractitioner, year);
        return;
    }
    SetSaveCaption(true);
    DeselectYearNodes();
    SetQuietly(edtAlkupvm, QStringLiteral("1.1.") + yearText);
    SetQuietly(edtLoppupvm, QStringLiteral("31.12.") + yearText);
    ShowMessage(QStringLiteral("Uuden tilikauden perustaminen"));
    cmdPaivitaTilikausi->setEnabled(true);
    ReplaceVoucherList(m_main.CurrentPractitioner, year, false);
}

void TTilikausisivu::OpenFiscalYear(const QString& name, int year)
{
    m_main.CurrentPractitioner = name.trimmed();
    m_main.CurrentYear = year;
    EnableFiscalYearForm();

    m_main.FiscalYearRecord =
        std::make_unique<Ttilikausi>(m_main.DataRoot, year, m_main.CurrentPractitioner);
    Ttilikausi& record = *m_main.FiscalYearRecord;
    const bool found = record.LoadFiscalYear();

    SetQuietly(edtTilikausi, QString::number(year));
    // A year folder without its record is offered as a new year, with empty fields.
    auto field = [&](const char* name) {
        return found ? record.GetValue(QLatin1String(name)) : QString();
    };
    SetQuietly(edtAlkupvm, field("alkupvm"));
    SetQuietly(edtLoppupvm, field("loppupvm"));
    SetQuietly(edtKayttoomaisuus, field("kayttoomaisuus"));
    SetQuietly(edtVaihtoomaisuus, field("vaihtoomaisuus"));
    SetQuietly(edtVaraukset, field("varaukset"));
    SetQuietly(edtPoistoprosentti, field("poistoprosentti"));
    if (found) {
        SetQuietly(edtALV, field("alv"));
        m_main.ShowDepreciationPercentage(field("poistoprosentti").trimmed());
    }
    m_main.YearLocked = found && field("lukitus").trimmed() == u"1";
    {
        const QSignalBlocker blocker(cbxLukitus);
        cbxLukitus->setChecked(m_main.YearLocked);
    }
    SetSaveCaption(!found);
    cmdPaivitaTilikausi->setEnabled(!found);
    tilikausiAttrChange();
    imgLukko->setVisible(m_main.YearLocked);

    FillMonthChoices();

    if (QTreeWidgetItem* node = PractitionerNode(m_main.CurrentPractitioner)) {
        node->setExpanded(true);
        for (int i = 0; i < node->childCount(); ++i)
            if (Noodi(node->child(i)).year == year)
                SelectNode(node->child(i));
    }
    m_main.setWindowTitle(
        QStringLiteral("Pelmaro3 , %1, tilikausi %2").arg(m_main.CurrentPractitioner).arg(year));

    ReplaceVoucherList(m_main.CurrentPractitioner, year, true);
    m_main.FillVoucherList();
    m_main.Inventory =
        std::make_unique<TVaihtoomaisuus>(m_main.DataRoot, year, m_main.CurrentPractitioner);
    m_main.FillInventoryGrid();

    m_main.EnableMenuHeaders();
    cmdRenamePraktiikka->setEnabled(false);
    cmdPoistaPraktiikka->setEnabled(false);
    cmdPoistaTilikausi->setEnabled(true);
    m_main.UpdateTransferButtons();
    pnlTilikausi->show();
}

void TTilikausisivu::FillMonthChoices()
{
    const QStringList& months = m_main.FiscalYearRecord->Months;
    m_main.ShowReportMonths(months.mid(0, TKuukausivalinnat::ReportMonthBoxes));
    m_main.FillVatMonthList(TKuukausivalinnat::VatMonthLines(months));
    // A year longer than the report page's boxes still opens whole; the user is told.
    const QString tooLong = TKuukausivalinnat::TooManyMonthsMessage(int(months.size()));
    if (!tooLong.isEmpty())
        ShowMessage(tooLong, true);
}

void TTilikausisivu::RefreshFiscalYearFields()
{
    if (!m_main.FiscalYearRecord)
        return;
    Ttilikausi& record = *m_main.FiscalYearRecord;
    record.LoadFiscalYear();
    SetQuietly(edtKayttoomaisuus, record.GetValue(QStringLiteral("kayttoomaisuus")));
    SetQuietly(edtVaihtoomaisuus, record.GetValue(QStringLiteral("vaihtoomaisuus")));
    SetQuietly(edtVaraukset, record.GetValue(QStringLiteral("varaukset")));
    SetQuietly(edtALV, record.GetValue(QStringLiteral("alv")));
    tilikausiAttrChange();
}

void TTilikausisivu::tilikausiAttrChange()
{
    ShowMessage(QString());
    CommasToPoints(edtAlkupvm);
    CommasToPoints(edtLoppupvm);
    if (!m_main.FiscalYearRecord || m_main.CurrentPractitioner.isEmpty() ||
        !Ttilikausi(m_main.DataRoot, m_main.CurrentYear, m_main.CurrentPractitioner)
             .HasRecord(Ttilikausi::RecordKey))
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
    if (const auto note = TTilikausilomake::VatNote(texts.vat))
        lblVelkaValtiolle->setText(*note);
    const auto form = TTilikausilomake::ReadForm(texts);
    if (!form) {
        cmdPaivitaTilikausi->setEnabled(false);
        return;
    }
    auto stored = TTilikausilomake::ReadRecord(*m_main.FiscalYearRecord);
    if (stored)
        stored->locked = m_main.YearLocked;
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
    SetQuietly(edtAlkupvm, texts.start);
    SetQuietly(edtLoppupvm, texts.end);
    if (!error.isEmpty()) {
        ShowMessage(error, true);
        return;
    }
    const int year = texts.year.toInt();
    if (!TPraktiikkanimi::IsSafeFolderName(texts.name) ||
        !QDir().mkpath(TLedgerPaths::YearFolder(m_main.DataRoot, year, texts.name))) {
        ShowMessage(QStringLiteral("Nimessä ei saa olla erikoismerkkejä!"), true);
        return;
    }
    m_main.ListPractitioners();
    m_main.BuildPractitionerTree();
    Ttilikausi record(m_main.DataRoot, year, texts.name);
    TTilikausilomake::WriteToRecord(texts, record);
    record.WriteRecord();
    SetSaveCaption(false);
    if (QTreeWidgetItem* node = PractitionerNode(texts.name))
        node->setExpanded(true);
    m_main.OpenFiscalYear(texts.name, year);
    ShowMessage(QStringLiteral("Tilkauden tiedot tallennettu!"));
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
    if (!A::IsDigits(yearText) || !SameTextAZ(edtPraktiikka->text(), m_main.CurrentPractitioner) ||
        yearText.toInt() != m_main.CurrentYear || !ConfirmDeleteFiscalYear(yearText))
        return;
    const QString practitioner = m_main.CurrentPractitioner;
    ClearFiscalYearForm();
    cmdPoistaTilikausi->setEnabled(false);
    const bool deleted = TPraktiikkanimi::IsSafeFolderName(practitioner) &&
                         A::DeleteToRecycleBin(TLedgerPaths::YearFolder(
                             m_main.DataRoot, m_main.CurrentYear, practitioner));
    m_main.ListPractitioners();
    m_main.BuildPractitionerTree();
    if (QTreeWidgetItem* node = PractitionerNode(practitioner)) {
        node->setExpanded(true);
        SelectNode(node);
    }
    SelectPractitioner(practitioner);
    EnableFiscalYearForm();
    if (!deleted)
        ShowMessage(QStringLiteral("Tietojen poistaminen ei onnistunut!"), true);
}
