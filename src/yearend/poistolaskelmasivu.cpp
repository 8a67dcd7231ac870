/*
 * Computes the depreciation statement of the open year and shows its figures. MenuItemChosen for
 * page 9 loads the year's percentage without starting a recompute, then BuildDepreciationStatement
 * gathers the ledger figures with progress reports, shows them, and in an unlocked year stores the
 * value after depreciation as the fixed asset balance. Editing the percentage recomputes from the
 * kept m_figures without rereading the ledger. When Compute offers a posting, the button posts
 * m_pending as a voucher on the depreciation account at year end, stores the percentage and builds
 * the statement again. Opening or closing a year discards everything through Forget.
 */
#include "poistolaskelmasivu.h"

#include "core/avoimetkirjat.h"
#include "core/loppusaldot.h"
#include "core/pm3error.h"
#include "core/tositteet.h"
#include "widgets/boldlabel.h"
#include "widgets/ikkuna.h"
#include "widgets/pagemessage.h"
#include "widgets/poistodlg.h"
#include "widgets/tiimalasi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{

// Replaced by the statement's own message once the figures are shown, or cleared when they cannot
// be.
const QString kWaitMessage = QStringLiteral("Odota hetki, poistolaskelmaa muodostetaan...");

void SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The open year's record as the books hold it; empty fields when it has none.
TTilikaudenTiedot OpenYearFields(const TAvoimetKirjat& books)
{
    // Default-constructed fields, such as an empty percentage, stand in when the books hold no
    // open year.
    return books.OpenYear().value_or(TTilikaudenTiedot{});
}

} // namespace

TPoistolaskelmasivu::TPoistolaskelmasivu(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent)
    : QWidget(parent), m_books(books), m_window(window)
{
    setObjectName(QStringLiteral("tsPoistolaskelma"));
    // The default asks with this page as the parent; AskReplace is also passed to WriteBalance.
    AskReplace = [this](const QStringList& lines) { return AskReplaceTyped(this, lines); };
    BuildPage();
    // An offer belongs to the year it was computed for.
    connect(&m_books, &TAvoimetKirjat::YearOpened, this, &TPoistolaskelmasivu::Forget);
    connect(&m_books, &TAvoimetKirjat::YearClosed, this, &TPoistolaskelmasivu::Forget);
}

void TPoistolaskelmasivu::BuildPage()
{
    auto* page = new QVBoxLayout(this);
    page->addWidget(BoldLabel(QStringLiteral("POISTOLASKELMA"), this));

    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(12);
    int row = 0;
    // Each call adds a caption and a right-aligned value label on the next grid row and returns
    // the value label; grey colours both.
    auto figure = [&](const char* caption, const char* name, bool grey = false) {
        auto* captionLabel = new QLabel(QString::fromUtf8(caption), this);
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(110);
        if (grey) {
            SetTextColour(captionLabel, Qt::gray);
            SetTextColour(label, Qt::gray);
        }
        figures->addWidget(captionLabel, row, 0);
        figures->addWidget(label, row, 1);
        ++row;
        return label;
    };
    lblKOAlku = figure("arvo tilikauden alussa", "lblKOAlku");
    lblKOLisays = figure("lisäykset", "lblKOLisays");
    lblKOhavitetty = figure("hävitetty", "lblKOhavitetty");
    lblKOmyyty = figure("myyty", "lblKOmyyty", true);
    lblKO1 = figure("arvo ennen poistoja", "lblKO1");

    auto* percentage = new QHBoxLayout;
    edtPoistoprosentti2 = new QLineEdit(QStringLiteral("25"), this);
    edtPoistoprosentti2->setObjectName(QStringLiteral("edtPoistoprosentti2"));
    // Two characters allow 0 to 99; 100 cannot be typed.
    edtPoistoprosentti2->setMaxLength(2);
    edtPoistoprosentti2->setFixedWidth(
        edtPoistoprosentti2->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    edtPoistoprosentti2->setAlignment(Qt::AlignRight);
    edtPoistoprosentti2->setToolTip(
        QStringLiteral("Pysyvä poistoprosentin muutos tulee tehdä tilikauden ylläpidosta."));
    percentage->addWidget(edtPoistoprosentti2);
    percentage->addWidget(new QLabel(QStringLiteral("%"), this));
    percentage->addStretch(1);
    figures->addWidget(new QLabel(QStringLiteral("Poistoprosentti"), this), row, 0);
    figures->addLayout(percentage, row++, 1);

    lblKOpoistooikeus = figure("sallittu poisto", "lblKOpoistooikeus", true);
    lblKOPoistot = figure("kirjatut poistot", "lblKOPoistot");
    lblKOPoistamatta = figure("poistamatta", "lblKOPoistamatta", true);
    auto* afterCaption = BoldLabel(QStringLiteral("arvo poistojen jälkeen"), this);
    lblKOpoistettu = BoldLabel(QString(), this);
    lblKOpoistettu->setObjectName(QStringLiteral("lblKOpoistettu"));
    lblKOpoistettu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figures->addWidget(afterCaption, row, 0);
    figures->addWidget(lblKOpoistettu, row++, 1);
    figures->setColumnStretch(2, 1);
    page->addLayout(figures);

    auto* posting = new QHBoxLayout;
    cmdKirjaaPoisto = new QPushButton(QStringLiteral("Kirjaa poisto"), this);
    cmdKirjaaPoisto->setObjectName(QStringLiteral("cmdKirjaaPoisto"));
    QFont bold = cmdKirjaaPoisto->font();
    bold.setBold(true);
    cmdKirjaaPoisto->setFont(bold);
    // Shown only when Compute reports an offer.
    cmdKirjaaPoisto->hide();
    posting->addWidget(cmdKirjaaPoisto);
    posting->addStretch(1);
    page->addLayout(posting);

    lblPoistolaskelmaMsg = BoldLabel(QString(), this);
    lblPoistolaskelmaMsg->setObjectName(QStringLiteral("lblPoistolaskelmaMsg"));
    lblPoistolaskelmaMsg->setWordWrap(true);
    page->addWidget(lblPoistolaskelmaMsg);
    pBarPoistolaskelma = new QProgressBar(this);
    pBarPoistolaskelma->setObjectName(QStringLiteral("pBarPoistolaskelma"));
    pBarPoistolaskelma->setTextVisible(false);
    pBarPoistolaskelma->hide();
    page->addWidget(pBarPoistolaskelma);
    page->addStretch(1);

    connect(edtPoistoprosentti2, &QLineEdit::textChanged, this,
            &TPoistolaskelmasivu::edtPoistoprosentti2Change);
    connect(cmdKirjaaPoisto, &QPushButton::clicked, this,
            &TPoistolaskelmasivu::cmdKirjaaPoistoClick);
}

QWidget* TPoistolaskelmasivu::FirstField() const
{
    return edtPoistoprosentti2;
}

void TPoistolaskelmasivu::ShowMessage(const QString& text, bool error)
{
    ShowPageMessage(text, lblPoistolaskelmaMsg, error ? PageMessageRed : PageMessageGreen);
}

void TPoistolaskelmasivu::Forget()
{
    // Clearing figures, m_built and m_pending leaves no offer that could be posted into another
    // year.
    m_figures = {};
    m_built = false;
    m_pending.clear();
    cmdKirjaaPoisto->hide();
    for (QLabel* label : {lblKOAlku, lblKOLisays, lblKOhavitetty, lblKOmyyty, lblKO1,
                          lblKOpoistooikeus, lblKOPoistot, lblKOPoistamatta, lblKOpoistettu})
        label->clear();
    ShowMessage(QString(), false);
}

void TPoistolaskelmasivu::MenuItemChosen(int number)
{
    // Other page numbers and a closed year change nothing.
    if (number != Number || !m_books.YearOpen())
        return;
    const THeadersOffWhile headersOff(m_window);
    {
        // The statement below computes with it; no need to compute twice.
        const QSignalBlocker blocker(edtPoistoprosentti2);
        // An empty stored percentage stays empty here; ShowDepreciationFigures turns it into 0.
        edtPoistoprosentti2->setText(OpenYearFields(m_books).Percentage.trimmed());
    }
    const TTiimalasi hourglass;
    pBarPoistolaskelma->show();
    // The progress bar is hidden on both the normal and the failing path; the exception still
    // reaches the caller.
    try {
        BuildDepreciationStatement();
    } catch (...) {
        pBarPoistolaskelma->hide();
        throw;
    }
    pBarPoistolaskelma->hide();
}

void TPoistolaskelmasivu::BuildDepreciationStatement()
{
    // Forget runs first, so a Gather that throws leaves m_built false and percentage edits do
    // nothing.
    Forget();
    ShowMessage(kWaitMessage, false);
    if (!m_books.YearOpen())
        return;
    const QString practitioner = m_books.CurrentPractitioner();
    const int year = m_books.CurrentYear();
    // Read now but checked only when posting, where 0 stops the voucher.
    m_account = TPoistolaskelma::DepreciationAccount(m_books);
    m_figures = TPoistolaskelma::Gather(m_books, practitioner, year,
                                        [this](int channel, int count, const QString& text) {
                                            m_window.ReportProgress(channel, count, text);
                                        });
    m_built = true;
    // A percentage that is no whole number shows nothing new and stores no balance.
    if (!ShowDepreciationFigures(m_figures))
        return;

    // Every visit to an unlocked year stores the value after depreciation as its balance.
    try {
        // A locked year keeps the figures shown but stores nothing.
        if (m_books.YearLocked())
            return;
        const auto statement =
            TPoistolaskelma::Compute(m_figures, edtPoistoprosentti2->text(), false);
        // Any result but Written, such as a declined replacement of a typed balance, ends quietly
        // with the statement shown.
        if (TLoppusaldot::WriteBalance(m_books, QStringLiteral("kayttoomaisuus"),
                                       statement->Tallennettava,
                                       AskReplace) != TLoppusaldot::TTulos::Written)
            return;
        // Money keeps no sign: say what was stored instead of the negative value shown.
        if (statement->NegatiivinenNollana) {
            const QString shown = lblPoistolaskelmaMsg->text();
            // The note goes on a new line after the message shown, and the whole text turns red.
            ShowMessage(shown.isEmpty()
                            ? TPoistolaskelma::NegativeStoredMessage
                            : shown + QLatin1Char('\n') + TPoistolaskelma::NegativeStoredMessage,
                        true);
        }
    } catch (const EPelmaroError&) {
        // The statement stands even when the balance cannot be written.
    }
}

bool TPoistolaskelmasivu::ShowDepreciationFigures(const TPoistoluvut& figures)
{
    // An empty field becomes 0 while signals are blocked, so the change slot does not run again.
    if (edtPoistoprosentti2->text().trimmed().isEmpty()) {
        const QSignalBlocker blocker(edtPoistoprosentti2);
        edtPoistoprosentti2->setText(QStringLiteral("0"));
    }
    const auto r =
        TPoistolaskelma::Compute(figures, edtPoistoprosentti2->text(), m_books.YearLocked());
    // The figure labels keep their earlier texts; only the offer and the message go.
    if (!r) {
        cmdKirjaaPoisto->hide();
        ShowMessage(QString(), false);
        return false;
    }
    lblKOAlku->setText(r->Alku);
    lblKOLisays->setText(r->Lisays);
    lblKOhavitetty->setText(r->Havitetty);
    lblKOmyyty->setText(r->Myyty);
    lblKO1->setText(r->Arvo);
    lblKOpoistooikeus->setText(r->Poistooikeus);
    SetTextColour(lblKOPoistot,
                  r->Tilanne == TPoistotilanne::Ylipoisto ? PageMessageRed : QColor(Qt::black));
    lblKOPoistot->setText(r->Poistot);
    lblKOPoistamatta->setText(r->PoistamattaText);
    ShowMessage(r->Viesti, r->ViestiPunainen);
    // Kept even when there is no offer; cmdKirjaaPoistoClick refuses an empty amount.
    m_pending = r->Kirjattava;
    cmdKirjaaPoisto->setVisible(r->Tilanne == TPoistotilanne::Tarjous);
    lblKOpoistettu->setText(r->Poistettu);
    return true;
}

void TPoistolaskelmasivu::edtPoistoprosentti2Change()
{
    // Nothing to recompute before a statement of the open year was built.
    if (!m_built)
        return;
    try {
        // The kept figures are recomputed with the new text; an error hides the offer and clears
        // the message.
        ShowDepreciationFigures(m_figures);
    } catch (const EPelmaroError&) {
        cmdKirjaaPoisto->hide();
        ShowMessage(QString(), false);
    }
}

void TPoistolaskelmasivu::cmdKirjaaPoistoClick()
{
    TTositteet* vouchers = m_books.VoucherList();
    // Without a voucher list, a pending amount or an unlocked year nothing is posted.
    if (!vouchers || m_pending.isEmpty() || m_books.YearLocked())
        return;
    // Never a voucher on account 0: the user adds the account first.
    if (m_account == 0) {
        cmdKirjaaPoisto->hide();
        ShowMessage(TPoistolaskelma::NoAccountMessage, true);
        return;
    }
    const TTiimalasi hourglass;
    // The number is taken before saving; a failed save drops the empty voucher again and rethrows.
    const int number = vouchers->NewVoucher();
    try {
        m_books.SaveVoucher(
            number, {{TApufunktiot::StoredToDate(OpenYearFields(m_books).End),
                      QString::number(m_account), TPoistolaskelma::PostingDescription, m_pending}});
    } catch (...) {
        vouchers->DropEmptyLastVoucher();
        throw;
    }

    // The percentage posted with becomes the year's; the statement is built again with the
    // new entry and stores its value after depreciation.
    try {
        // The statement is built again only when the percentage was written.
        if (TLoppusaldot::WritePercentage(m_books, edtPoistoprosentti2->text().trimmed()))
            BuildDepreciationStatement();
    } catch (const EPelmaroError&) {
    }
    // The new voucher is shown whether or not the rebuild ran.
    m_window.ShowVoucher(number, QString());
}
