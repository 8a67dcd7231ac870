#include "raporttisivu.h"

#include "formmatriisi.h"
#include "formpkirja.h"
#include "formtilikartta.h"
#include "formtiliryhma.h"
#include "keruuapu.h"
#include "okdlg.h"
#include "raporttiajo.h"
#include "tulospraktiikat.h"

#include "core/avoimetkirjat.h"
#include "widgets/ikkuna.h"
#include "widgets/tiimalasi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace
{
constexpr int kMonthPitch = 16; // pixels per month box; the bar runs alongside them

QFont Bold(QFont font, qreal scale = 1.0)
{
    font.setBold(true);
    if (scale != 1.0)
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}
} // namespace

TRaporttisivu::TRaporttisivu(TAvoimetKirjat& books, TNayttoasetukset& settings, TIkkuna& window,
                             QWidget* parent)
    : QWidget(parent), m_books(books), m_window(window)
{
    Q_UNUSED(settings);
    setObjectName(QStringLiteral("tsRaportit"));
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(16, 12, 16, 12);
    lblRaporttiotsikko = new QLabel(this);
    lblRaporttiotsikko->setObjectName(QStringLiteral("lblRaporttiotsikko"));
    lblRaporttiotsikko->setFont(Bold(lblRaporttiotsikko->font(), 1.4));
    body->addWidget(lblRaporttiotsikko);

    auto* row = new QHBoxLayout;
    body->addLayout(row, 1);
    pnlPrinttikuut = new QGroupBox(QStringLiteral("Tulostettavat kuukaudet"), this);
    pnlPrinttikuut->setObjectName(QStringLiteral("pnlPrinttikuut"));
    auto* months = new QVBoxLayout(pnlPrinttikuut);
    cbxKokoTilikausi = new QCheckBox(QStringLiteral("Koko tilikausi"), pnlPrinttikuut);
    cbxKokoTilikausi->setObjectName(QStringLiteral("cbxKokoTilikausi"));
    cbxKokoTilikausi->setFont(Bold(cbxKokoTilikausi->font()));
    months->addWidget(cbxKokoTilikausi);
    connect(cbxKokoTilikausi, &QCheckBox::clicked, this, &TRaporttisivu::cbxKokoTilikausiClick);
    auto* boxesAndBar = new QHBoxLayout;
    auto* boxes = new QGridLayout;
    boxes->setVerticalSpacing(0);
    for (int i = 0; i < MonthBoxCount; ++i) {
        cbxKK[i] = new QCheckBox(pnlPrinttikuut);
        cbxKK[i]->setObjectName(QStringLiteral("cbxKK%1").arg(i));
        cbxKK[i]->setFixedHeight(kMonthPitch);
        cbxKK[i]->setProperty("tag", 0);
        cbxKK[i]->hide();
        connect(cbxKK[i], &QCheckBox::clicked, this, &TRaporttisivu::cbxKKClick);
        boxes->addWidget(cbxKK[i], i % 12, i / 12);
    }
    pbarRaportti = new QProgressBar(pnlPrinttikuut);
    pbarRaportti->setObjectName(QStringLiteral("pbarRaportti"));
    pbarRaportti->setOrientation(Qt::Vertical);
    pbarRaportti->setTextVisible(false);
    pbarRaportti->setFixedWidth(12);
    pbarRaportti->setValue(0);
    boxesAndBar->addWidget(pbarRaportti, 0, Qt::AlignTop);
    boxesAndBar->addLayout(boxes);
    months->addLayout(boxesAndBar);
    months->addStretch(1);
    row->addWidget(pnlPrinttikuut, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    row->addLayout(right, 1);
    pnlTulosPraktiikat = new TTulosPraktiikat(m_books, m_window, this);
    pnlTulosPraktiikat->hide();
    right->addWidget(pnlTulosPraktiikat);
    pnlRapTiliryhmat = new QGroupBox(QStringLiteral("Tulostettava tiliryhmä"), this);
    pnlRapTiliryhmat->setObjectName(QStringLiteral("pnlRapTiliryhmat"));
    pnlRapTiliryhmat->hide();
    cobRapTiliryhma = new QComboBox(pnlRapTiliryhmat);
    cobRapTiliryhma->setObjectName(QStringLiteral("cobRapTiliryhma"));
    cobRapTiliryhma->setMinimumContentsLength(30);
    (new QVBoxLayout(pnlRapTiliryhmat))->addWidget(cobRapTiliryhma);
    right->addWidget(pnlRapTiliryhmat, 0, Qt::AlignLeft);
    cbxPreview = new QCheckBox(QStringLiteral("Tulosteen esikatselu"), this);
    cbxPreview->setObjectName(QStringLiteral("cbxPreview"));
    cbxPreview->setChecked(true);
    right->addWidget(cbxPreview, 0, Qt::AlignLeft);
    cmdPrinttaa = new QPushButton(QStringLiteral("Tulosta "), this);
    cmdPrinttaa->setObjectName(QStringLiteral("cmdPrinttaa"));
    cmdPrinttaa->setProperty("tag", 0);
    connect(cmdPrinttaa, &QPushButton::clicked, this, &TRaporttisivu::cmdPrinttaaClick);
    right->addWidget(cmdPrinttaa, 0, Qt::AlignLeft);
    lblRaporttiMsg = new QLabel(this);
    lblRaporttiMsg->setObjectName(QStringLiteral("lblRaporttiMsg"));
    lblRaporttiMsg->setFont(Bold(lblRaporttiMsg->font()));
    lblRaporttiMsg->setWordWrap(true);
    right->addWidget(lblRaporttiMsg);
    right->addStretch(1);

    connect(&m_books, &TAvoimetKirjat::YearOpened, this, &TRaporttisivu::FillMonthChoices);
    connect(&m_books, &TAvoimetKirjat::YearClosed, this, &TRaporttisivu::FillMonthChoices);
    FillMonthChoices();
}

QString TRaporttisivu::ReportTitle(int code)
{
    switch (code) {
    case 101:
        return QStringLiteral("PÄIVÄKIRJA");
    case 102:
        return QStringLiteral("PÄÄKIRJA");
    case 103:
        return QStringLiteral("TOSITELUETTELO");
    case 104:
        return QStringLiteral("TILIMATRIISI");
    case 105:
        return QStringLiteral("TILIKARTTA");
    case 106:
        return QStringLiteral("TULOSLASKELMA");
    case 107:
        return QStringLiteral("TILIRYHMÄRAPORTTI");
    default:
        return {};
    }
}

void TRaporttisivu::FillMonthChoices()
{
    for (QCheckBox* box : cbxKK) {
        box->setProperty("tag", 0);
        box->setChecked(false);
        box->setText(QString());
        box->hide();
    }
    QStringList months;
    if (const std::optional<TTilikaudenTiedot> year = m_books.OpenYear())
        months = year->Months;
    const auto choices = TRaporttiajo::MonthChoices(months);
    for (size_t i = 0; i < choices.size(); ++i) {
        cbxKK[i]->setText(choices[i].Caption);
        cbxKK[i]->setProperty("tag", choices[i].Tag);
        cbxKK[i]->show();
    }
    // The bar runs alongside the first column of boxes.
    const int column = std::min<int>(int(choices.size()), MonthBoxCount / 2);
    pbarRaportti->setFixedHeight(std::max(1, column * kMonthPitch - 3));
}

void TRaporttisivu::MenuItemClicked(int number)
{
    Q_UNUSED(number);
    lblRaporttiMsg->clear();
}

void TRaporttisivu::MenuItemChosen(int number)
{
    pnlTulosPraktiikat->hide();
    pnlRapTiliryhmat->hide();
    lblRaporttiotsikko->setText(ReportTitle(number));
    cmdPrinttaa->setProperty("tag", number);
    pnlPrinttikuut->setVisible(number == 101 || number == 102);
    if (number == 101 || number == 102) {
        cbxKokoTilikausiClick();
    } else if (number == 107) {
        if (FillGroupChoices)
            FillGroupChoices();
        if (cobRapTiliryhma->count() > 0)
            cobRapTiliryhma->setCurrentIndex(0);
        cmdPrinttaa->setEnabled(cobRapTiliryhma->count() > 0);
        pnlRapTiliryhmat->show();
    } else if (number == 106) {
        cmdPrinttaa->setEnabled(true);
        pnlTulosPraktiikat->PrepareCombinedStatement();
    } else {
        cmdPrinttaa->setEnabled(true);
    }
}

void TRaporttisivu::cbxKokoTilikausiClick()
{
    cmdPrinttaa->setEnabled(false);
    const bool whole = cbxKokoTilikausi->isChecked();
    if (whole)
        cmdPrinttaa->setEnabled(true);
    for (QCheckBox* box : cbxKK) {
        box->setEnabled(!whole);
        if (!whole && box->isChecked())
            cmdPrinttaa->setEnabled(true);
    }
}

void TRaporttisivu::cbxKKClick()
{
    bool any = false;
    for (QCheckBox* box : cbxKK)
        any = any || box->isChecked();
    cmdPrinttaa->setEnabled(any);
}

void TRaporttisivu::cmdPrinttaaClick()
{
    // The journal, ledger and income statement stop on an unreadable entry by themselves;
    // the other reports stop here, when their run has put the page back.
    try {
        RunReport(cmdPrinttaa->property("tag").toInt());
    } catch (const EVirheellinenTosite& e) {
        ShowInvalidVoucher(e.Voucher, e.Text());
    }
}

void TRaporttisivu::RunReport(int code)
{
    switch (code) {
    case 101:
    case 102:
    case 103:
        PrintJournalOrLedger(code);
        break;
    case TfrmMatriisi::ReportCode:
        PrintAccountMatrix();
        break;
    case 105: {
        const TTiimalasi hourglass;
        TfrmTilikartta form;
        form.PrepareChartPrint(m_books, m_books.CurrentPractitioner());
        form.ShowChartPrint(cbxPreview->isChecked());
        break;
    }
    case 107:
        PrintGroupReport();
        break;
    case 106: {
        // The run lets window messages run: no second run may start inside it. The button
        // and the bar come back however it ends.
        cmdPrinttaa->setEnabled(false);
        struct TLopuksi {
            TRaporttisivu& page;
            ~TLopuksi()
            {
                page.cmdPrinttaa->setEnabled(true);
                page.pbarRaportti->setValue(0);
            }
        } lopuksi{*this};
        pnlTulosPraktiikat->PrintIncomeStatement(
            cbxPreview->isChecked(),
            [this](int voucher, const QString& message) { ShowNotice(voucher, message); });
        break;
    }
    default:
        break;
    }
}

void TRaporttisivu::SetGroupChoices(const QList<int>& keys, const QStringList& names)
{
    const QSignalBlocker blocker(cobRapTiliryhma);
    cobRapTiliryhma->clear();
    cobRapTiliryhma->addItems(names);
    GroupKeys = keys;
}

void TRaporttisivu::PrintGroupReport()
{
    const int position = cobRapTiliryhma->currentIndex();
    if (position < 0 || position >= GroupKeys.size())
        return;
    // The bar is emptied however the run ends.
    struct TNollaa {
        QProgressBar* bar;
        ~TNollaa() { bar->setValue(0); }
    } nollaa{pbarRaportti};
    const TTiimalasi hourglass;
    TfrmTiliryhma form(
        [this](int channel, int count, const QString& text) {
            m_window.ReportProgress(channel, count, text);
        },
        cbxPreview->isChecked());
    form.PrepareGroupReport(m_books, m_books.CurrentPractitioner(), m_books.CurrentYear());
    form.BuildGroupReport(GroupKeys[position]);
    form.ShowGroupReport();
}

void TRaporttisivu::PrintJournalOrLedger(int code)
{
    pbarRaportti->setValue(0);
    cmdPrinttaa->setEnabled(false);
    int invalid = 0;
    // Whatever ends the run, the button, the cursor and the bar come back.
    struct TLopuksi {
        TRaporttisivu& page;
        int code;
        ~TLopuksi()
        {
            // The voucher list needs no month: its button stays usable for the next run.
            if (code == TRaporttiajo::VoucherList)
                page.cmdPrinttaa->setEnabled(true);
            else
                page.cbxKokoTilikausiClick();
            page.pbarRaportti->setValue(0);
        }
    } lopuksi{*this, code};
    {
        std::optional<TTiimalasi> hourglass;
        TfrmPkirja form;
        form.Preview = cbxPreview->isChecked();
        TRaporttiajo::TValinnat choices;
        choices.Code = code;
        choices.WholePeriod = cbxKokoTilikausi->isChecked();
        choices.Progress = [this](int channel, int count, const QString& text) {
            m_window.ReportProgress(channel, count, text);
        };
        int checked = 0;
        for (QCheckBox* box : cbxKK)
            if (box->isChecked() && !box->isHidden()) {
                choices.Months.append(box->property("tag").toInt());
                ++checked;
            }
        if (!choices.WholePeriod && code != TRaporttiajo::VoucherList) {
            pbarRaportti->setMaximum(std::max(1, checked));
            hourglass.emplace();
        }
        choices.MonthDone = [this] {
            pbarRaportti->setValue(pbarRaportti->value() + 1);
            window()->repaint();
            QCoreApplication::processEvents();
        };
        invalid = TRaporttiajo::Build(form, m_books, m_books.CurrentYear(),
                                      m_books.CurrentPractitioner(), choices);
        if (invalid == 0)
            form.ShowReport();
    }
    if (invalid != 0)
        ShowInvalidVoucher(invalid, TRaporttiajo::InvalidVoucherMessage(invalid));
}

void TRaporttisivu::PrintAccountMatrix()
{
    // The collection lets window messages run: no second run from the button meanwhile.
    // Whatever ends the run, the button and the bar come back.
    struct TLopuksi {
        TRaporttisivu& page;
        ~TLopuksi()
        {
            page.cmdPrinttaa->setEnabled(true);
            page.pbarRaportti->setValue(0);
        }
    } lopuksi{*this};
    cmdPrinttaa->setEnabled(false);
    const TTiimalasi hourglass;
    TfrmMatriisi form(
        [this](int channel, int count, const QString& text) {
            m_window.ReportProgress(channel, count, text);
        },
        cbxPreview->isChecked());
    form.PrepareMatrix(m_books, m_books.CurrentPractitioner(), m_books.CurrentYear());
    form.BuildMatrix();
    form.ShowMatrix();
}

void TRaporttisivu::ShowInvalidVoucher(int voucher, const QString& message)
{
    m_window.ShowVoucher(voucher, message);
    ShowNotice(voucher, message);
}

void TRaporttisivu::ShowNotice(int voucher, const QString& message)
{
    TfrmOkDlg dialog(TRaporttiajo::NoticeCaption(voucher), {message, TRaporttiajo::NoticeText},
                     this);
    if (RunDialog)
        RunDialog(dialog);
    else
        dialog.exec();
}
