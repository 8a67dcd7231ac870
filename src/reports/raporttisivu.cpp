/*
 * Shows the reports page: a title, a panel of month check boxes with a vertical progress bar
 * beside them, a group combo, the combined-statement practitioners panel, a preview box and the
 * print button. MenuItemChosen looks the report's row up in TRaporttitaulu, shows the panel its
 * choices need and stores the code on the button's "tag". The button fills a TRaporttipyynto from
 * the open books and the page's choices, has the row build its form, and passes it to
 * TRaporttiapu::RunReport. Opening or closing a year refills the month boxes. During a run a guard
 * object keeps the button disabled and restores it and the bar however the run ends.
 */
#include "raporttisivu.h"

#include "keruuapu.h"
#include "okdlg.h"
#include "raportti.h"
#include "raporttiajo.h"
#include "raporttiapu.h"
#include "raporttitaulu.h"
#include "tulospraktiikat.h"

#include "core/avoimetkirjat.h"
#include "core/nayttoasetukset.h"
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
// The bar's height is derived from this pitch as well: twelve boxes in a column give 12 * 16 - 3 =
// 189 pixels.
constexpr int kMonthPitch = 16; // pixels per month box; the bar runs alongside them

// The font arrives by value, so the widget's own font is untouched until the result is set. A
// scale of 1.4 turns 10 points into 14.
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
    // The boxes fill columns of twelve: box i goes to row i % 12 and column i / 12, so box 13
    // stands in row 1 of column 1. They stay hidden, with tag 0, until FillMonthChoices gives them
    // a month.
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
    // The preview choice is made here and kept in the display settings, where every page
    // that prints asks for it.
    settings.SetPreview(cbxPreview->isChecked());
    // Later toggles keep the settings in step with the box, after the initial value was stored
    // above.
    connect(cbxPreview, &QCheckBox::toggled, &settings, &TNayttoasetukset::SetPreview);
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

    // The months are refilled whenever a year opens or closes, and once now for the year already
    // open.
    connect(&m_books, &TAvoimetKirjat::YearOpened, this, &TRaporttisivu::FillMonthChoices);
    connect(&m_books, &TAvoimetKirjat::YearClosed, this, &TRaporttisivu::FillMonthChoices);
    FillMonthChoices();
}

// An unknown code or a row without a title gives an empty title; the title is read as UTF-8.
QString TRaporttisivu::ReportTitle(int code)
{
    const TRaporttirivi* row = TRaporttitaulu::ByCode(code);
    return row && row->Title ? QString::fromUtf8(row->Title) : QString();
}

void TRaporttisivu::FillMonthChoices()
{
    // Every box is reset first, so a shorter list of choices leaves no boxes of the previous year
    // showing, checked or tagged.
    for (QCheckBox* box : cbxKK) {
        box->setProperty("tag", 0);
        box->setChecked(false);
        box->setText(QString());
        box->hide();
    }
    QStringList months;
    if (const auto year = m_books.OpenYear())
        months = year->Months;
    // With no year open the list of months is empty. MonthChoices must then return no more than
    // MonthBoxCount choices, since each choice indexes a box.
    const auto choices = TRaporttiajo::MonthChoices(months);
    for (size_t i = 0; i < choices.size(); ++i) {
        cbxKK[i]->setText(choices[i].Caption);
        cbxKK[i]->setProperty("tag", choices[i].Tag);
        cbxKK[i]->show();
    }
    // The bar runs alongside the first column of boxes.
    const int column = std::min<int>(int(choices.size()), MonthBoxCount / 2);
    // With no choices the bar is kept at 1 pixel rather than a negative height.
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
    const TRaporttirivi* row = TRaporttitaulu::ByCode(number);
    const TRaportinValinnat choices = row ? row->Choices : TRaportinValinnat::None;
    // An unknown code counts as None: the title is empty and the button is enabled. Both
    // right-hand panels were hidden above, so only the one that the choices ask for appears.
    pnlPrinttikuut->setVisible(choices == TRaportinValinnat::Months);
    switch (choices) {
    case TRaportinValinnat::Months:
        // For month reports the whole-period box and the month boxes decide whether the button is
        // enabled.
        cbxKokoTilikausiClick();
        break;
    case TRaportinValinnat::Group:
        if (FillGroupChoices)
            FillGroupChoices();
        if (cobRapTiliryhma->count() > 0)
            cobRapTiliryhma->setCurrentIndex(0);
        // A group report cannot print without a group in the combo, so the button is enabled only
        // when the combo has items.
        cmdPrinttaa->setEnabled(cobRapTiliryhma->count() > 0);
        pnlRapTiliryhmat->show();
        break;
    case TRaportinValinnat::Practitioners:
        cmdPrinttaa->setEnabled(true);
        pnlTulosPraktiikat->PrepareCombinedStatement();
        break;
    case TRaportinValinnat::None:
        cmdPrinttaa->setEnabled(true);
        break;
    }
}

void TRaporttisivu::cbxKokoTilikausiClick()
{
    // The button is enabled when the whole period is checked or when some month box is checked.
    // Boxes are disabled under the whole period but keep their checks for when it is cleared.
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

// This is reached only while the boxes are enabled, that is, with the whole period unchecked, so
// any checked box is enough to print.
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
    const TRaporttirivi* row = TRaporttitaulu::ByCode(code);
    // Codes that are unknown or belong to another page do nothing here.
    if (!row || row->Page != TRaporttitaulu::ReportPage)
        return;
    // The combined statement runs through the practitioners panel instead of a row's builder.
    if (row->Choices == TRaportinValinnat::Practitioners)
        PrintIncomeStatement();
    else
        PrintReport(*row);
}

void TRaporttisivu::SetGroupChoices(const QList<int>& keys, const QStringList& names)
{
    // The blocker keeps clearing and refilling the combo from emitting its change signals. Keys
    // match names by position: names[i] has key keys[i].
    const QSignalBlocker blocker(cobRapTiliryhma);
    cobRapTiliryhma->clear();
    cobRapTiliryhma->addItems(names);
    GroupKeys = keys;
}

void TRaporttisivu::PrintReport(const TRaporttirivi& row)
{
    TRaporttipyynto request;
    if (row.Choices == TRaportinValinnat::Group) {
        const int position = cobRapTiliryhma->currentIndex();
        // A position without a key is refused without running anything.
        if (position < 0 || position >= GroupKeys.size())
            return;
        request.options.insert(QStringLiteral("--ryhma"), QString::number(GroupKeys[position]));
    }
    // The run lets window messages run: no second run from the button meanwhile. Whatever
    // ends it, the button and the bar come back; the month choices decide the button anew.
    const bool byMonths = row.Choices == TRaportinValinnat::Months;
    pbarRaportti->setValue(0);
    cmdPrinttaa->setEnabled(false);
    // The destructor also runs when the build or the run throws. For month reports it lets the
    // month choices decide the button again; otherwise it enables the button.
    struct TLopuksi {
        TRaporttisivu& page;
        bool byMonths;
        ~TLopuksi()
        {
            if (byMonths)
                page.cbxKokoTilikausiClick();
            else
                page.cmdPrinttaa->setEnabled(true);
            page.pbarRaportti->setValue(0);
        }
    } lopuksi{*this, byMonths};

    // The year is held in this local so that request.record can point into it for the whole run;
    // with no year open the record is null.
    const std::optional<TTilikaudenTiedot> year = m_books.OpenYear();
    request.books = &m_books;
    request.practitioner = m_books.CurrentPractitioner();
    request.year = m_books.CurrentYear();
    request.record = year ? &*year : nullptr;
    request.progress = [this](int channel, int count, const QString& text) {
        m_window.ReportProgress(channel, count, text);
    };
    if (byMonths && !cbxKokoTilikausi->isChecked()) {
        QStringList months;
        // Only visible, checked boxes count, and their tag is the month number the builders check
        // against the record.
        for (QCheckBox* box : cbxKK)
            if (box->isChecked() && !box->isHidden())
                months.append(QString::number(box->property("tag").toInt()));
        request.options.insert(QStringLiteral("--kuukaudet"), months.join(QLatin1Char(',')));
        // The bar has one step per month and at least one. monthDone advances it and processes
        // window messages, which is why the button stays disabled meanwhile.
        pbarRaportti->setMaximum(std::max(1, int(months.size())));
        request.monthDone = [this] {
            pbarRaportti->setValue(pbarRaportti->value() + 1);
            window()->repaint();
            QCoreApplication::processEvents();
        };
    }
    // The hourglass covers both the build and the showing or printing.
    const TTiimalasi hourglass;
    // Errors thrown by the build or the run leave this method. EVirheellinenTosite is caught by
    // cmdPrinttaaClick, and the guard restores the page first.
    const std::unique_ptr<TRaportti> form = row.Build(request);
    TRaporttiapu::RunReport(*form, cbxPreview->isChecked());
}

void TRaporttisivu::PrintIncomeStatement()
{
    // The run lets window messages run: no second run may start inside it. The button and
    // the bar come back however it ends.
    cmdPrinttaa->setEnabled(false);
    struct TLopuksi {
        TRaporttisivu& page;
        ~TLopuksi()
        {
            // For the combined statement the button is always enabled again, since its panel does
            // not depend on the month choices.
            page.cmdPrinttaa->setEnabled(true);
            page.pbarRaportti->setValue(0);
        }
    } lopuksi{*this};
    pnlTulosPraktiikat->PrintIncomeStatement(
        cbxPreview->isChecked(),
        [this](int voucher, const QString& message) { ShowNotice(voucher, message); });
}

void TRaporttisivu::ShowInvalidVoucher(int voucher, const QString& message)
{
    // The window shows the voucher first; the notice dialog then explains the error.
    m_window.ShowVoucher(voucher, message);
    ShowNotice(voucher, message);
}

void TRaporttisivu::ShowNotice(int voucher, const QString& message)
{
    TfrmOkDlg dialog(TRaporttiajo::NoticeCaption(voucher), {message, TRaporttiajo::NoticeText},
                     this);
    // When RunDialog is set it runs the dialog in place of the modal exec.
    if (RunDialog)
        RunDialog(dialog);
    else
        dialog.exec();
}
