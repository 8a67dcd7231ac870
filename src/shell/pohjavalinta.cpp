/*
 * A first-start dialog offers the template editions that exist as radio buttons and enables its
 * confirm button only once one is checked. TEnsikaynnistys::Prepare runs before the main window.
 * It returns at once when user folders are not in use, and on later starts it only makes the
 * settings folder. On the first start it lists the editions, asks through the replaceable Ask
 * function and lays out the books for the chosen one. Errors go through the replaceable ShowError,
 * which by default is the application's message box.
 */
#include "pohjavalinta.h"
#include "pm3application.h"

#include "core/pm3error.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmPohjavalinta::TfrmPohjavalinta(const QList<TPohja>& editions, const QString& dataRoot,
                                   QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPohjavalinta"));
    setWindowTitle(QStringLiteral("Pelmaro3 - kirjanpidon perustaminen"));
    auto* layout = new QVBoxLayout(this);
    auto* lblOhje = new QLabel(
        QStringLiteral("Pelmaro3 käynnistyy ensimmäistä kertaa. Kirjanpito perustetaan "
                       "kansioon\n%1\n\nValitse, kumman version tilikartasta ja tiliryhmistä "
                       "kirjanpito aloitetaan:")
            .arg(QDir::toNativeSeparators(QDir::cleanPath(dataRoot))),
        this);
    lblOhje->setObjectName(QStringLiteral("lblOhje"));
    lblOhje->setWordWrap(true);
    lblOhje->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblOhje);

    rbtALV = new QRadioButton(TKirjanpidonPerustus::Caption(TPohja::Alv), this);
    rbtALV->setObjectName(QStringLiteral("rbtALV"));
    rbtALV->setToolTip(QStringLiteral("Arvonlisäverollinen kirjanpito: ALV-tilit ja "
                                      "kuukausittainen ALV-laskelma"));
    rbtEiAlv = new QRadioButton(TKirjanpidonPerustus::Caption(TPohja::EiAlv), this);
    rbtEiAlv->setObjectName(QStringLiteral("rbtEiAlv"));
    rbtEiAlv->setToolTip(QStringLiteral("Kirjanpito ilman arvonlisäveroa"));
    // An edition missing from the template folder is hidden, so it cannot be chosen.
    rbtALV->setVisible(editions.contains(TPohja::Alv));
    rbtEiAlv->setVisible(editions.contains(TPohja::EiAlv));
    layout->addWidget(rbtALV);
    layout->addWidget(rbtEiAlv);
    layout->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    cmdPerusta =
        buttons->addButton(QStringLiteral("Perusta kirjanpito"), QDialogButtonBox::AcceptRole);
    cmdPerusta->setObjectName(QStringLiteral("cmdPerusta"));
    cmdPeruuta = buttons->addButton(QStringLiteral("Peruuta"), QDialogButtonBox::RejectRole);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    layout->addWidget(buttons);
    // The edition decides VAT bookkeeping for good: it is chosen, never assumed.
    cmdPerusta->setEnabled(false);
    // Each toggle works out the button state again from Chosen rather than from the toggled value,
    // because unchecking a button also emits toggled.
    for (QRadioButton* edition : {rbtALV, rbtEiAlv})
        connect(edition, &QRadioButton::toggled, cmdPerusta,
                [this] { cmdPerusta->setEnabled(Chosen().has_value()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The dialog gets a width of 480 and the height the layout needs.
    resize(480, sizeHint().height());
}

std::optional<TPohja> TfrmPohjavalinta::Chosen() const
{
    if (rbtALV->isChecked())
        return TPohja::Alv;
    if (rbtEiAlv->isChecked())
        return TPohja::EiAlv;
    return std::nullopt;
}

std::function<std::optional<TPohja>(const QList<TPohja>&, const QString&)> TEnsikaynnistys::Ask =
    [](const QList<TPohja>& editions, const QString& dataRoot) {
        TfrmPohjavalinta dialog(editions, dataRoot);
        // Cancel, Esc and closing the window all end in Rejected and give nullopt, which Prepare
        // treats as no choice.
        return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : std::nullopt;
    };

std::function<void(const QString&)> TEnsikaynnistys::ShowError = &TPm3Application::ShowError;

bool TEnsikaynnistys::Prepare(const TOhjelmakansiot& folders)
{
    // Without user folders the program folder is used and nothing is laid out.
    if (!folders.userFolders)
        return true;
    if (!folders.FirstStart) {
        TKirjanpidonPerustus::MakeSettingsFolder(folders);
        return true;
    }
    const QList<TPohja> editions = TKirjanpidonPerustus::Editions(folders.TemplateFolder);
    // An empty template folder leaves nothing to offer, so false stops the start.
    if (editions.isEmpty()) {
        ShowError(TKirjanpidonPerustus::NoTemplatesMessage);
        return false;
    }
    const std::optional<TPohja> chosen = Ask(editions, folders.DataRoot);
    // Nothing has been written yet at this point.
    if (!chosen)
        return false;
    // Only project errors are caught here; any other exception leaves Prepare.
    try {
        TKirjanpidonPerustus::LayOut(folders, *chosen);
    } catch (const EPelmaroError& error) {
        ShowError(error.Text());
        return false;
    }
    return true;
}
