/*
 * Shows and saves the current practitioner's VAT details on the fiscal-year page through
 * TAlvPerustiedot. The constructor builds and lays out the widgets. It connects Show to the books'
 * signals for practitioner, year, chart and practitioner-list changes, so the fields are read
 * again from the practitioner's folder whenever one of them fires. The save button checks the
 * details with Virhe before Kirjoita and reports through the message label.
 */
#include "alvperustietoruutu.h"

#include "core/alvperustiedot.h"
#include "core/avoimetkirjat.h"
#include "widgets/pagemessage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TAlvPerustietoruutu::TAlvPerustietoruutu(TAvoimetKirjat& books, QWidget* parent)
    : QGroupBox(QStringLiteral("ALV-ilmoittaja"), parent), m_books(books)
{
    setObjectName(QStringLiteral("grpALVtiedot"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    edtYtunnus = new QLineEdit(this);
    edtYtunnus->setObjectName(QStringLiteral("edtYtunnus"));
    edtYtunnus->setPlaceholderText(QStringLiteral("1234567-8"));
    // Nine characters is exactly the "1234567-8" form of the placeholder.
    edtYtunnus->setMaxLength(9);
    cmbALVjakso = new QComboBox(this);
    cmbALVjakso->setObjectName(QStringLiteral("cmbALVjakso"));
    // Each item carries its period length as an int: Show matches it with findData and the save
    // reads it back with currentData.
    for (TAlvKausi::TPituus length : {TAlvKausi::Kuukausi, TAlvKausi::Neljannes, TAlvKausi::Vuosi})
        cmbALVjakso->addItem(TAlvKausi::PituusNimi(length), int(length));
    edtPuhelin = new QLineEdit(this);
    edtPuhelin->setObjectName(QStringLiteral("edtPuhelin"));
    cmdTallennaALVtiedot = new QPushButton(QStringLiteral("Tallenna ALV-tiedot"), this);
    cmdTallennaALVtiedot->setObjectName(QStringLiteral("cmdTallennaALVtiedot"));
    lblALVtiedotMsg = new QLabel(this);
    lblALVtiedotMsg->setObjectName(QStringLiteral("lblALVtiedotMsg"));
    lblALVtiedotMsg->setWordWrap(true);
    // One column, captions above the fields: the box shares the form's row on the page's
    // design width.
    for (QWidget* field : std::initializer_list<QWidget*>{edtYtunnus, edtPuhelin, cmbALVjakso})
        field->setMinimumWidth(110);
    // With a minimum of six characters the combo can be narrower than its longest period name, so
    // it fits the one-column box.
    cmbALVjakso->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbALVjakso->setMinimumContentsLength(6);
    grid->setVerticalSpacing(2);
    // Each caption takes a row and its field the next, so the three fields fill rows 0 to 5, the
    // button row 6 and the message row 7.
    int row = 0;
    const std::pair<const char*, QWidget*> fields[] = {
        {"Y-tunnus", edtYtunnus}, {"ALV-kausi", cmbALVjakso}, {"Puhelin", edtPuhelin}};
    for (const auto& [caption, field] : fields) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(field);
        grid->addWidget(label, row++, 0);
        grid->addWidget(field, row++, 0);
    }
    grid->addWidget(cmdTallennaALVtiedot, row++, 0);
    grid->addWidget(lblALVtiedotMsg, row, 0);
    connect(cmdTallennaALVtiedot, &QPushButton::clicked, this,
            &TAlvPerustietoruutu::cmdTallennaALVtiedotClick);
    // Show also runs once at the end, so the box starts with the state the books have at
    // construction.
    for (auto signal : {&TAvoimetKirjat::PractitionerSelected, &TAvoimetKirjat::YearOpened,
                        &TAvoimetKirjat::YearClosed, &TAvoimetKirjat::ChartChanged,
                        &TAvoimetKirjat::PractitionersChanged})
        connect(&books, signal, this, &TAlvPerustietoruutu::Show);
    Show();
}

void TAlvPerustietoruutu::ShowMessage(const QString& text, bool error)
{
    ShowPageMessage(text, lblALVtiedotMsg, error ? PageMessageRed : PageMessageGreen);
}

void TAlvPerustietoruutu::Show()
{
    const QString who = m_books.CurrentPractitioner();
    // The box is hidden outside VAT mode but still filled. With no practitioner it is disabled and
    // shows the defaults of an empty TAlvPerustiedot.
    setVisible(m_books.VatMode());
    setEnabled(!who.isEmpty());
    // Clears a message from an earlier save, so that it does not stay after another practitioner
    // is chosen.
    ShowMessage(QString());
    const TAlvPerustiedot details =
        who.isEmpty() ? TAlvPerustiedot{} : TAlvPerustiedot::Lue(m_books.DataRoot(), who);
    edtYtunnus->setText(details.Ytunnus);
    // A period length that has no item gives -1, which leaves the combo with no selection.
    cmbALVjakso->setCurrentIndex(cmbALVjakso->findData(int(details.Kausi)));
    edtPuhelin->setText(details.Puhelin);
}

void TAlvPerustietoruutu::cmdTallennaALVtiedotClick()
{
    const QString who = m_books.CurrentPractitioner();
    // Without a practitioner there is no folder to write to, so the click does nothing.
    if (who.isEmpty())
        return;
    TAlvPerustiedot details{edtYtunnus->text().trimmed(),
                            TAlvKausi::TPituus(cmbALVjakso->currentData().toInt()),
                            edtPuhelin->text().trimmed()};
    // Whatever field the text is about, focus goes to the business ID, and nothing is written.
    if (const QString why = details.Virhe(); !why.isEmpty()) {
        ShowMessage(why, true);
        edtYtunnus->setFocus();
        return;
    }
    details.Kirjoita(m_books.DataRoot(), who);
    // The green note stays until the next Show or save clears or replaces it.
    ShowMessage(QStringLiteral("ALV-tiedot tallennettu."));
}
