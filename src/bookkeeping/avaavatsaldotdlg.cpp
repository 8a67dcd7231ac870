/*
 * Dialog in which the user types the four opening balances of a year. The constructor builds an
 * explanatory note, a form of four line edits, a bold message label and the Tallenna and Peruuta
 * buttons; the VAT row is hidden outside VAT mode. SetValues fills the edits and Values reads them
 * back trimmed. accept lets the dialog close only when TAvaavatSaldot::SaveError finds every value
 * readable, and otherwise shows its message in red. The dialog itself writes nothing: saving the
 * values is the caller's work.
 */
#include "avaavatsaldotdlg.h"

#include "widgets/pagemessage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
QLineEdit* NewEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Ten characters, enough for an amount such as "1234567,89", in an edit 90 pixels wide.
    edit->setMaxLength(10);
    edit->setFixedWidth(90);
    return edit;
}
} // namespace

TfrmAvaavatSaldot::TfrmAvaavatSaldot(int year, bool vatMode, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAvaavatSaldot"));
    setWindowTitle(QStringLiteral("Avaavat saldot"));
    auto* box = new QVBoxLayout(this);
    // The note names both years: for 2025 it says the balances are saved as the closing balances
    // of 2024.
    auto* note = new QLabel(
        QStringLiteral("Tilikauden %1 alun saldot, kun kirjanpito aloitetaan Pelmaro3:ssa. Ne "
                       "tallennetaan edellisen kauden %2 loppusaldoiksi: lukittuna, ilman "
                       "tositteita. Poistolaskelma, tuloslaskelma ja ALV-laskelma lukevat "
                       "niistä tilikauden alun arvot.")
            .arg(year)
            .arg(year - 1),
        this);
    note->setObjectName(QStringLiteral("lblAvaavatOhje"));
    note->setWordWrap(true);
    box->addWidget(note);
    auto* form = new QFormLayout;
    edtAvaavaKayttoomaisuus = NewEdit(this, "edtAvaavaKayttoomaisuus");
    edtAvaavaVaihtoomaisuus = NewEdit(this, "edtAvaavaVaihtoomaisuus");
    edtAvaavatVaraukset = NewEdit(this, "edtAvaavatVaraukset");
    edtAvaavaALV = NewEdit(this, "edtAvaavaALV");
    form->addRow(QStringLiteral("Käyttöomaisuus"), edtAvaavaKayttoomaisuus);
    form->addRow(QStringLiteral("Vaihto-omaisuus"), edtAvaavaVaihtoomaisuus);
    form->addRow(QStringLiteral("Varaukset"), edtAvaavatVaraukset);
    form->addRow(QStringLiteral("ALV"), edtAvaavaALV);
    // The row is hidden rather than left out, so the VAT edit still exists and Values still
    // returns its text: outside VAT mode, whatever SetValues put there.
    form->setRowVisible(edtAvaavaALV, vatMode);
    box->addLayout(form);
    lblAvaavatMsg = new QLabel(this);
    lblAvaavatMsg->setObjectName(QStringLiteral("lblAvaavatMsg"));
    // The label's own font is copied and made bold, so the message stands out in whichever colour
    // ShowPageMessage gives it.
    QFont bold = lblAvaavatMsg->font();
    bold.setBold(true);
    lblAvaavatMsg->setFont(bold);
    box->addWidget(lblAvaavatMsg);
    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("Tallenna"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Peruuta"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    box->addLayout(buttons);
    // Tallenna goes through the overridden accept, which checks the values first; Peruuta closes
    // at once.
    connect(cmdOk, &QPushButton::clicked, this, &TfrmAvaavatSaldot::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The width is fixed at 420 and the height taken from the layout's size hint, so the wrapped
    // note sets how tall the dialog opens.
    resize(420, sizeHint().height());
}

void TfrmAvaavatSaldot::SetValues(const TAvaavatArvot& values)
{
    edtAvaavaKayttoomaisuus->setText(values.fixedAssets);
    edtAvaavaVaihtoomaisuus->setText(values.inventory);
    edtAvaavatVaraukset->setText(values.reserves);
    edtAvaavaALV->setText(values.vat);
}

TAvaavatArvot TfrmAvaavatSaldot::Values() const
{
    return {edtAvaavaKayttoomaisuus->text().trimmed(), edtAvaavaVaihtoomaisuus->text().trimmed(),
            edtAvaavatVaraukset->text().trimmed(), edtAvaavaALV->text().trimmed()};
}

void TfrmAvaavatSaldot::accept()
{
    const QString error = TAvaavatSaldot::SaveError(Values());
    if (!error.isEmpty()) {
        // On an error the dialog stays open with the message, so the caller sees Accepted only
        // once every value reads.
        ShowPageMessage(error, lblAvaavatMsg, PageMessageRed);
        return;
    }
    QDialog::accept();
}
