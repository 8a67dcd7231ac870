// The transfer-file controls at the bottom of the fiscal-year form: writing the open year's
// vouchers to a text file, and reading a file into a year that has none.
#include "tilikausisivu.h"

#include "core/avoimetkirjat.h"
#include "core/siirtotiedosto.h"
#include "core/tositteet.h"
#include "widgets/ikkuna.h"
#include "widgets/tiimalasi.h"
#include "widgets/tiedostodialogi.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace
{

// A file dialog in Finnish; an empty name when cancelled.
QString AskFile(QWidget* parent, const QString& title, const QString& suggestion, bool save)
{
    QFileDialog dialog(parent, title, suggestion, QStringLiteral("Tekstitiedosto (*.txt)"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    SuomennaTiedostodialogi(dialog, save ? QStringLiteral("Tallenna") : QStringLiteral("Avaa"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The bar shows while a transfer runs; afterwards, however it ends, it is hidden and reset
// and the buttons follow the year.
class TSiirtoKaynnissa
{
public:
    explicit TSiirtoKaynnissa(TTilikausisivu& page) : m_page(page)
    {
        // The bar stands beside the message label, so an old message makes room for it.
        m_page.ShowMessage(QString());
        m_page.pBarSiirto->show();
    }
    ~TSiirtoKaynnissa()
    {
        m_page.pBarSiirto->hide();
        m_page.pBarSiirto->reset();
        m_page.UpdateTransferButtons();
    }
    TSiirtoKaynnissa(const TSiirtoKaynnissa&) = delete;
    TSiirtoKaynnissa& operator=(const TSiirtoKaynnissa&) = delete;

private:
    TTilikausisivu& m_page;
};

} // namespace

const QString TTilikausisivu::ReceiptsNotCarriedMessage = QStringLiteral(
    "Tositteet kirjoitettu. Siirtotiedosto ei sisällä kuitteja: %1 tositteen kuitit jäävät "
    "tilikauden kuittikansioon.");

void TTilikausisivu::BuildTransferControls()
{
    cmdSiirtoLue = new QPushButton(QStringLiteral("Lue tositteet tiedostosta"), pnlSiirto);
    cmdSiirtoLue->setObjectName(QStringLiteral("cmdSiirtoLue"));
    cmdSiirtoKirjoita = new QPushButton(QStringLiteral("Kirjoita tositteet tiedostoon"), pnlSiirto);
    cmdSiirtoKirjoita->setObjectName(QStringLiteral("cmdSiirtoKirjoita"));
    lblSiirtoerotin =
        new QLabel(QStringLiteral("Kenttien välinen erotinmerkki tiedostossa:"), pnlSiirto);
    lblSiirtoerotin->setObjectName(QStringLiteral("lblSiirtoerotin"));
    cbxSiirtoErotin = new QComboBox(pnlSiirto);
    cbxSiirtoErotin->setObjectName(QStringLiteral("cbxSiirtoErotin"));
    cbxSiirtoErotin->addItems(TSiirtotiedosto::SeparatorChoices);
    cbxSiirtoErotin->setCurrentIndex(0);
    // The form keeps its size whether the separator shows or not.
    for (QWidget* control :
         {static_cast<QWidget*>(lblSiirtoerotin), static_cast<QWidget*>(cbxSiirtoErotin)}) {
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
    }
    auto* column = new QVBoxLayout(pnlSiirto);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0); // two rows more still fit the window's design size
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSiirtoLue);
    buttons->addWidget(cmdSiirtoKirjoita);
    column->addLayout(buttons);
    auto* separator = new QHBoxLayout;
    separator->setSpacing(6);
    separator->addWidget(lblSiirtoerotin);
    separator->addWidget(cbxSiirtoErotin);
    separator->addStretch(1);
    column->addLayout(separator);

    SaveTransferFile = [this](const QString& suggested) {
        return AskFile(this, QStringLiteral("Kirjoita tositteet tiedostoon"), suggested, true);
    };
    OpenTransferFile = [this] {
        return AskFile(this, QStringLiteral("Lue tositteet tiedostosta"), QString(), false);
    };
    connect(cmdSiirtoKirjoita, &QPushButton::clicked, this,
            &TTilikausisivu::cmdSiirtoKirjoitaClick);
    connect(cmdSiirtoLue, &QPushButton::clicked, this, &TTilikausisivu::cmdSiirtoLueClick);
    connect(&m_books, &TAvoimetKirjat::YearOpened, this, &TTilikausisivu::UpdateTransferButtons);
    connect(&m_books, &TAvoimetKirjat::YearClosed, this, &TTilikausisivu::UpdateTransferButtons);
    connect(&m_books, &TAvoimetKirjat::VoucherSaved, this, &TTilikausisivu::UpdateTransferButtons);
    connect(&m_books, &TAvoimetKirjat::VoucherDeleted, this,
            &TTilikausisivu::UpdateTransferButtons);
    UpdateTransferButtons();
}

void TTilikausisivu::UpdateTransferButtons()
{
    // No open year: nothing to write and nowhere to read into.
    const bool open = m_books.YearOpen();
    const bool empty = !open || m_books.VoucherList()->VoucherCount() <= 0;
    cmdSiirtoLue->setEnabled(open && empty);
    cmdSiirtoKirjoita->setEnabled(open && !empty);
    for (QWidget* control :
         {static_cast<QWidget*>(lblSiirtoerotin), static_cast<QWidget*>(cbxSiirtoErotin)}) {
        control->setVisible(!empty);
        control->setEnabled(!empty);
    }
}

void TTilikausisivu::cmdSiirtoKirjoitaClick()
{
    if (!m_books.YearOpen())
        return;
    const TSiirtoKaynnissa running(*this);
    const QString practitioner = m_books.CurrentPractitioner();
    const int year = m_books.CurrentYear();
    const QString fileName =
        SaveTransferFile(TSiirtotiedosto::SuggestedFileName(practitioner, year)).trimmed();
    if (fileName.isEmpty())
        return;
    const TTiimalasi hourglass;
    TSiirtotiedosto siirto(m_books.DataRoot(), practitioner, year,
                           [this](int channel, int count, const QString& text) {
                               m_window.ReportProgress(channel, count, text);
                           });
    const QString refused =
        siirto.WriteFile(fileName, TSiirtotiedosto::SeparatorOf(cbxSiirtoErotin->currentText()));
    if (!refused.isEmpty()) {
        ShowMessage(refused, true);
        return;
    }
    // The file holds entry rows only: receipts must be taken along by other means.
    const std::map<int, int> receipts = m_books.ReceiptCounts(practitioner, year);
    if (!receipts.empty())
        ShowMessage(ReceiptsNotCarriedMessage.arg(receipts.size()), false);
}

void TTilikausisivu::cmdSiirtoLueClick()
{
    if (!m_books.YearOpen())
        return;
    // A locked year takes no vouchers, from a file neither.
    if (m_books.YearLocked()) {
        ShowMessage(TSiirtotiedosto::LockedYearMessage, true);
        return;
    }
    int bad = 0;
    {
        const TSiirtoKaynnissa running(*this);
        const QString fileName = OpenTransferFile().trimmed();
        if (fileName.isEmpty())
            return;
        const TTiimalasi hourglass;
        TSiirtotiedosto siirto(m_books.DataRoot(), m_books.CurrentPractitioner(),
                               m_books.CurrentYear(),
                               [this](int channel, int count, const QString& text) {
                                   m_window.ReportProgress(channel, count, text);
                               });
        bad = siirto.ReadFile(fileName);
    }
    // Reopened so that every page shows the new vouchers; the message comes after, as the
    // reopened form clears the label.
    if (bad == 0)
        OpenFiscalYear(m_books.CurrentPractitioner(), m_books.CurrentYear());
    else
        ShowMessage(TSiirtotiedosto::LineErrorMessage(bad), true);
}
