// The fiscal-year page's controls and their hints: how the page is laid out, apart from
// what it does.
#include "tilikausisivu.h"

#include "alvperustietoruutu.h"
#include "puukuvat.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

// ---- Hints ----------------------------------------------------------------------------------

bool TTilikausisivu::eventFilter(QObject* watched, QEvent* event)
{
    // A new press: whatever it makes current is this click's own choice.
    if (watched == TreeView->viewport() && event->type() == QEvent::MouseButtonPress)
        m_pressChose = false;
    // Enter and move events from every watched object go to the hint updater. The tree viewport's
    // events come here too, but the viewport is no hint control, so the updater returns at once
    // and leaves the hint box as it was.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        TilikausiAttrMouseMove(watched);
    // Every event still goes on to the base filter, so this filter only watches: the tree and the
    // form controls still get their presses, enters and moves.
    return QWidget::eventFilter(watched, event);
}

// Chooses the hint of the control the pointer is over and writes it into the hint box. A control
// outside the five hint controls and the form group changes nothing. Moving over the group itself,
// between its fields, leaves the hint empty and so clears the box. The group gets move events
// without a held button because BuildForm turns on its mouse tracking.
void TTilikausisivu::TilikausiAttrMouseMove(QObject* control)
{
    // This sentence ends the three balance-field hints only. The VAT hint has its own ending, and
    // the lock hint has none. Being static, it is built once and shared by every call.
    static const QString byHand =
        QStringLiteral(" Tiedon voi syöttää käsin silloin, kun ammatinharjoittajan kirjanpito "
                       "perustetaan Pelmaro3:een eikä aiempia tilikausia haluta tai voida "
                       "siirtää ohjelmaan.");
    QString hint;
    if (control == cbxLukitus)
        hint = QStringLiteral(
            "Lukitun tilikauden tositteita ei voi muuttaa ennen lukituksen poistamista. "
            "Tilinpäätösajot eivät myöskään voi muuttaa lukitun tilikauden loppusaldoja, kuten "
            "ALV, varaukset, käyttö- ja vaihto-omaisuus. ");
    else if (control == edtKayttoomaisuus)
        hint = QStringLiteral("Poistolaskelma laskee tallennetuista vienneistä "
                              "käyttöomaisuuden arvon tilikauden lopussa ja kirjaa arvon tänne. "
                              "Tilikauden lopun käyttöomaisuus on seuraavan tilikauden "
                              "käyttöomaisuuden lähtöarvo.") +
               byHand;
    else if (control == edtVaihtoomaisuus)
        hint = QStringLiteral("Kirjausvalikon vaihto-omaisuuden ylläpidossa syötetyn "
                              "inventaariotuloksen loppusaldo kirjautuu tänne. Arvoa käytetään "
                              "seuraavan tilikauden vaihto-omaisuuden lähtöarvona.") +
               byHand;
    else if (control == edtVaraukset)
        hint = QStringLiteral("Tuloslaskelma laskee tallennetuista vienneistä varausten arvon "
                              "tilikauden lopussa ja kirjaa arvon tänne. Tilikauden lopun "
                              "varaukset siirtyvät seuraavalle tilikaudelle.") +
               byHand;
    else if (control == edtALV)
        hint = QStringLiteral(
            "ALV:n jäämäarvo. Negatiivista arvonlisäveroa syntyy, kun verollisia ostoja on "
            "enemmän kuin verollista myyntiä. Negatiivinen ALV luetaan ammatinharjoittajan "
            "hyväksi tilityksissä valtiolle. Tilikaudelta jäävä ALV-velka valtiolle näkyy "
            "positiivisena arvona. ALV-valinnan kk-ilmoitus laskee jäämäarvon, kun valitaan "
            "kohdasta \"Kohdekuukausi kkvvvv\" kauden viimeinen kuukausi. Tiedon voi syöttää "
            "käsin silloin, kun ammatinharjoittajan kirjanpito perustetaan Pelmaro3:een.");
    else if (control != pnlTilikausi)
        return;
    // Reached for the four balance and VAT fields, the lock box, and the form group. For the group
    // the text is empty, so the box is blanked.
    mmoTilikausiNeuvo->setPlainText(hint);
}

// ---- Layout ---------------------------------------------------------------------------------

namespace
{

// Each field gets the object name of its member, a character limit and a fixed pixel width, so the
// form's columns line up whatever text the field holds.
QLineEdit* NewEdit(QWidget* parent, const char* name, int maxLength, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    edit->setFixedWidth(width);
    return edit;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// Sets every widget pointer the slots use, so it has to run before any of them. The page puts the
// fixed-width tree on the left, with a right column that holds the practitioner group, the form
// row and the message line.
void TTilikausisivu::BuildPage()
{
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    page->setSpacing(10);

    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->setFixedWidth(210);
    TreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView->setExpandsOnDoubleClick(true);
    // Whatever makes a node current (a click, the arrow keys, the expander) selects it.
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        TreeViewChanging(node);
        TreeItemChosen(node);
    });
    connect(TreeView, &QTreeWidget::itemExpanded, this, &TTilikausisivu::TreeViewExpanding);
    // Clicking the node that is already current changes no current item, so only this signal
    // reports it. TreeItemClicked chooses it again.
    connect(TreeView, &QTreeWidget::itemClicked, this, &TTilikausisivu::TreeItemClicked);
    // Mouse presses reach the viewport, not the tree widget, so the filter goes there; eventFilter
    // clears m_pressChose on each press.
    TreeView->viewport()->installEventFilter(this);
    page->addWidget(TreeView);

    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(BuildPractitionerGroup());
    auto* formRow = new QHBoxLayout;
    formRow->addWidget(BuildForm(), 0, Qt::AlignTop);
    // The word is only a placeholder: the first hover over a hint control replaces it.
    mmoTilikausiNeuvo = new QPlainTextEdit(QStringLiteral("neuvoja"), this);
    mmoTilikausiNeuvo->setObjectName(QStringLiteral("mmoTilikausiNeuvo"));
    mmoTilikausiNeuvo->setReadOnly(true);
    mmoTilikausiNeuvo->setFrameShape(QFrame::NoFrame);
    // Green text on the window colour, with no frame, makes the read-only box read as a note
    // rather than an input field.
    QPalette hintColours = mmoTilikausiNeuvo->palette();
    hintColours.setColor(QPalette::Text, QColor(0, 128, 0));
    hintColours.setColor(QPalette::Base, hintColours.color(QPalette::Window));
    mmoTilikausiNeuvo->setPalette(hintColours);
    // The practitioner's VAT details stand above the hints, beside the form.
    auto* side = new QVBoxLayout;
    // With a stretch of 1, the hint box takes whatever height the VAT box leaves.
    side->addWidget(new TAlvPerustietoruutu(m_books, this));
    side->addWidget(mmoTilikausiNeuvo, 1);
    formRow->addLayout(side, 1);
    right->addLayout(formRow, 1);
    lblTilikausiMsg = new QLabel(this);
    lblTilikausiMsg->setObjectName(QStringLiteral("lblTilikausiMsg"));
    QFont bold = lblTilikausiMsg->font();
    bold.setBold(true);
    lblTilikausiMsg->setFont(bold);
    // The transfer file's progress under the form, in the message line's height.
    pBarSiirto = new QProgressBar(this);
    pBarSiirto->setObjectName(QStringLiteral("pBarSiirto"));
    pBarSiirto->setTextVisible(false);
    pBarSiirto->setFixedSize(220, 12);
    pBarSiirto->hide();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblTilikausiMsg, 1);
    bottom->addWidget(pBarSiirto);
    right->addLayout(bottom);
    page->addLayout(right, 1);
}

QGroupBox* TTilikausisivu::BuildPractitionerGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Ammatinharjoittaja"), this);
    group->setObjectName(QStringLiteral("gbxPraktiikka"));
    auto* grid = new QGridLayout(group);
    edtPraktiikka = new QLineEdit(group);
    edtPraktiikka->setObjectName(QStringLiteral("edtPraktiikka"));
    // Names longer than 64 characters cannot be typed.
    edtPraktiikka->setMaxLength(64);
    grid->addWidget(edtPraktiikka, 0, 0, 1, 3);
    cmdLisaaPraktiikka = NewButton(group, "cmdLisaaPraktiikka", QStringLiteral("Lisää uusi"));
    cmdRenamePraktiikka =
        NewButton(group, "cmdRenamePraktiikka", QStringLiteral("Tallenna nimenmuutos"));
    cmdPoistaPraktiikka = NewButton(group, "cmdPoistaPraktiikka", QStringLiteral("Poista "));
    grid->addWidget(cmdLisaaPraktiikka, 1, 0);
    grid->addWidget(cmdRenamePraktiikka, 1, 1);
    grid->addWidget(cmdPoistaPraktiikka, 1, 2);
    auto* note =
        new QLabel(QStringLiteral("(Muutettava on valittava hakemistopuusta vasemmalta)"), group);
    note->setObjectName(QStringLiteral("lblRenameNote"));
    QPalette grey = note->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    note->setPalette(grey);
    grid->addWidget(note, 2, 0, 1, 3);
    // All three start disabled; only the page's slots can enable them.
    for (QPushButton* button : {cmdLisaaPraktiikka, cmdRenamePraktiikka, cmdPoistaPraktiikka})
        button->setEnabled(false);
    connect(edtPraktiikka, &QLineEdit::textChanged, this, &TTilikausisivu::edtPraktiikkaChange);
    connect(cmdLisaaPraktiikka, &QPushButton::clicked, this,
            &TTilikausisivu::cmdLisaaPraktiikkaClick);
    connect(cmdRenamePraktiikka, &QPushButton::clicked, this,
            &TTilikausisivu::cmdRenamePraktiikkaClick);
    connect(cmdPoistaPraktiikka, &QPushButton::clicked, this,
            &TTilikausisivu::cmdPoistaPraktiikkaClick);
    return group;
}

// A three-column grid: the caption in column 0, the field in column 1, and an extra widget in
// column 2. The form starts hidden, with its Tallenna and Poista tilikausi buttons disabled.
QGroupBox* TTilikausisivu::BuildForm()
{
    pnlTilikausi = new QGroupBox(QStringLiteral("Tilikausi"), this);
    pnlTilikausi->setObjectName(QStringLiteral("pnlTilikausi"));
    pnlTilikausi->setMouseTracking(true);
    auto* grid = new QGridLayout(pnlTilikausi);
    grid->setHorizontalSpacing(8);
    int row = 0;
    // Each call fills the current row and moves row on, so the order of the calls is the order of
    // the rows. It returns the caption so the VAT row's caption can be kept in lblALV.
    auto addRow = [&](const QString& caption, QWidget* field, QWidget* after = nullptr) {
        auto* label = new QLabel(caption, pnlTilikausi);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (after)
            grid->addWidget(after, row, 2);
        ++row;
        return label;
    };
    // Four characters: the year itself.
    edtTilikausi = NewEdit(pnlTilikausi, "edtTilikausi", 4, 50);
    imgLukko = new QLabel(pnlTilikausi);
    imgLukko->setObjectName(QStringLiteral("imgLukko"));
    imgLukko->setPixmap(TPuukuvat::Lock());
    // Hidden until a locked year is shown.
    imgLukko->hide();
    addRow(QStringLiteral("Kausi"), edtTilikausi, imgLukko);
    edtAlkupvm = NewEdit(pnlTilikausi, "edtAlkupvm", 10, 90);
    addRow(QStringLiteral("Alkamispvm"), edtAlkupvm);
    edtLoppupvm = NewEdit(pnlTilikausi, "edtLoppupvm", 10, 90);
    addRow(QStringLiteral("Päättymispvm"), edtLoppupvm);
    // Beside the three balances: they are the year's closing values, computed by year-end runs.
    lblLoppusaldot = new QLabel(QStringLiteral("Tilikauden lopun saldot; poistolaskelma, "
                                               "inventaario ja tuloslaskelma laskevat ne."),
                                pnlTilikausi);
    lblLoppusaldot->setObjectName(QStringLiteral("lblLoppusaldot"));
    lblLoppusaldot->setWordWrap(true);
    lblLoppusaldot->setMinimumWidth(120);
    QPalette grey = lblLoppusaldot->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    lblLoppusaldot->setPalette(grey);
    // Spans three rows of column 2 from the current row, which the next three calls take for the
    // balance fields. It must be added before them: afterwards row would point below them.
    // Example: rows 0 to 2 hold Kausi, Alkamispvm and Päättymispvm, so the note spans rows 3 to 5,
    // beside Käyttöomaisuus, Vaihto-omaisuus and Varaukset.
    grid->addWidget(lblLoppusaldot, row, 2, 3, 1, Qt::AlignTop);
    edtKayttoomaisuus = NewEdit(pnlTilikausi, "edtKayttoomaisuus", 10, 90);
    addRow(QStringLiteral("Käyttöomaisuus"), edtKayttoomaisuus);
    edtVaihtoomaisuus = NewEdit(pnlTilikausi, "edtVaihtoomaisuus", 10, 90);
    addRow(QStringLiteral("Vaihto-omaisuus"), edtVaihtoomaisuus);
    edtVaraukset = NewEdit(pnlTilikausi, "edtVaraukset", 10, 90);
    addRow(QStringLiteral("Varaukset"), edtVaraukset);
    // Two characters, so 0 to 99; the percent sign sits beside the field in its own row widget.
    edtPoistoprosentti = NewEdit(pnlTilikausi, "edtPoistoprosentti", 2, 30);
    auto* percentage = new QWidget(pnlTilikausi);
    auto* percentageRow = new QHBoxLayout(percentage);
    percentageRow->setContentsMargins(0, 0, 0, 0);
    percentageRow->addWidget(edtPoistoprosentti);
    percentageRow->addWidget(new QLabel(QStringLiteral("%"), percentage));
    percentageRow->addStretch(1);
    addRow(QStringLiteral("Poistoprosentti"), percentage);
    edtALV = NewEdit(pnlTilikausi, "edtALV", 10, 90);
    lblVelkaValtiolle = new QLabel(QStringLiteral("(jäämä)"), pnlTilikausi);
    lblVelkaValtiolle->setObjectName(QStringLiteral("lblVelkaValtiolle"));
    lblALV = addRow(QStringLiteral("ALV"), edtALV, lblVelkaValtiolle);
    lblALV->setObjectName(QStringLiteral("lblALV"));
    cbxLukitus = new QCheckBox(QStringLiteral("Lukitse tilikausi"), pnlTilikausi);
    cbxLukitus->setObjectName(QStringLiteral("cbxLukitus"));
    cbxLukitus->setToolTip(
        QStringLiteral("Tilikauden lukitseminen estää tallennettujen tositteiden muuttamisen"));
    // Placed by hand, spanning all three columns, so row is advanced here.
    grid->addWidget(cbxLukitus, row++, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    cmdPaivitaTilikausi =
        NewButton(pnlTilikausi, "cmdPaivitaTilikausi", QStringLiteral("Tallenna"));
    cmdPoistaTilikausi =
        NewButton(pnlTilikausi, "cmdPoistaTilikausi", QStringLiteral("Poista tilikausi"));
    cmdAvaavatSaldot =
        NewButton(pnlTilikausi, "cmdAvaavatSaldot", QStringLiteral("Avaavat saldot"));
    cmdAvaavatSaldot->setToolTip(
        QStringLiteral("Tilikauden alun saldot, kun kirjanpito aloitetaan Pelmaro3:ssa"));
    // Hidden until UpdateOpeningButton shows it.
    cmdAvaavatSaldot->hide();
    buttons->addWidget(cmdPaivitaTilikausi);
    buttons->addWidget(cmdPoistaTilikausi);
    buttons->addWidget(cmdAvaavatSaldot);
    grid->addLayout(buttons, row++, 0, 1, 3);
    // The grid holds it as an empty widget; it only keeps a three-column row for the transfer
    // controls.
    pnlSiirto = new QWidget(pnlTilikausi);
    pnlSiirto->setObjectName(QStringLiteral("pnlSiirto"));
    grid->addWidget(pnlSiirto, row++, 0, 1, 3);
    // Any extra width goes to column 2, so the fields keep their fixed widths.
    grid->setColumnStretch(2, 1);

    connect(edtTilikausi, &QLineEdit::textChanged, this, &TTilikausisivu::edtTilikausiChange);
    // The seven attribute fields and the lock box share one slot; the year field has its own,
    // edtTilikausiChange.
    for (QLineEdit* edit : {edtAlkupvm, edtLoppupvm, edtKayttoomaisuus, edtVaihtoomaisuus,
                            edtVaraukset, edtPoistoprosentti, edtALV})
        connect(edit, &QLineEdit::textChanged, this, &TTilikausisivu::tilikausiAttrChange);
    connect(cbxLukitus, &QCheckBox::toggled, this, &TTilikausisivu::tilikausiAttrChange);
    connect(cmdPaivitaTilikausi, &QPushButton::clicked, this,
            &TTilikausisivu::cmdPaivitaTilikausiClick);
    connect(cmdPoistaTilikausi, &QPushButton::clicked, this,
            &TTilikausisivu::cmdPoistaTilikausiClick);
    connect(cmdAvaavatSaldot, &QPushButton::clicked, this, &TTilikausisivu::cmdAvaavatSaldotClick);
    // Hover hints come only from these controls: the dates and the percentage field have no filter
    // and show no hint of their own.
    for (QWidget* control : std::initializer_list<QWidget*>{
             pnlTilikausi, edtKayttoomaisuus, edtVaihtoomaisuus, edtVaraukset, edtALV, cbxLukitus})
        control->installEventFilter(this);
    cmdPaivitaTilikausi->setEnabled(false);
    cmdPoistaTilikausi->setEnabled(false);
    pnlTilikausi->hide();
    return pnlTilikausi;
}
