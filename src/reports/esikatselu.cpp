/*
 * Builds the modal preview: a tool row of print, save, page and zoom buttons above a scroll area
 * that shows the current page as an image. Every page or zoom change goes through ShowPage, which
 * refreshes the page label and the button states and redraws the page at the zoomed resolution.
 * Printing and saving hand the same pages to the shared TRaportinTulostus.
 */
#include "esikatselu.h"

#include "raportintulostus.h"
#include "raporttipiirto.h"

#include "widgets/naytolle.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace
{
// The zoom stays between 0.5 and 3.0, and each step multiplies or divides it by 1.25. From 1.0,
// three steps down reach 0.512 and four steps up reach about 2.44; one more step either way would
// leave the range, so it is refused.
constexpr qreal kMinZoom = 0.5;
constexpr qreal kMaxZoom = 3.0;
constexpr qreal kZoomStep = 1.25;
constexpr int kNarrowestButton = 24;

// Creates a named button parented to the dialog. With autoDefault off, a focused button does not
// become the dialog's default button.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    // On a narrow screen the buttons give up part of their caption, not their place.
    button->setMinimumWidth(kNarrowestButton);
    return button;
}
} // namespace

TfrmEsikatselu::TfrmEsikatselu(const TRaporttiSivut& pages, TRaportinTulostus& tulostus,
                               QWidget* parent)
    : QDialog(parent), m_pages(pages), m_tulostus(tulostus)
{
    setObjectName(QStringLiteral("frmEsikatselu"));
    setWindowTitle(QStringLiteral("Esikatselu - ") + pages.Title);
    setModal(true);

    auto* tools = new QHBoxLayout;
    QPushButton* print = Button(this, "cmdTulosta", QStringLiteral("Tulosta"));
    QPushButton* pdf = Button(this, "cmdTallennaPdf", QStringLiteral("Tallenna PDF"));
    QPushButton* csv = Button(this, "cmdTallennaCsv", QStringLiteral("Tallenna CSV"));
    m_previous = Button(this, "cmdEdellinen", QStringLiteral("< Edellinen"));
    m_next = Button(this, "cmdSeuraava", QStringLiteral("Seuraava >"));
    m_zoomOut = Button(this, "cmdPienenna", QStringLiteral("Pienennä"));
    m_zoomIn = Button(this, "cmdSuurenna", QStringLiteral("Suurenna"));
    QPushButton* close = Button(this, "cmdSulje", QStringLiteral("Sulje"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblSivu"));
    m_pageLabel->setMinimumWidth(kNarrowestButton);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    tools->addWidget(print);
    tools->addWidget(pdf);
    tools->addWidget(csv);
    tools->addSpacing(16);
    tools->addWidget(m_previous);
    tools->addWidget(m_pageLabel);
    tools->addWidget(m_next);
    tools->addSpacing(16);
    tools->addWidget(m_zoomOut);
    tools->addWidget(m_zoomIn);
    tools->addStretch();
    tools->addWidget(close);

    // The label gets its parent through setWidget. The scroll area's widgetResizable stays at its
    // default, so the label keeps the size ShowPage gives it and scrolls when it is larger than
    // the view.
    m_image = new QLabel;
    m_image->setObjectName(QStringLiteral("imgSivu"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrSivu"));
    m_scroll->setWidget(m_image);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_scroll, 1);

    connect(print, &QPushButton::clicked, this, &TfrmEsikatselu::cmdTulostaClick);
    connect(pdf, &QPushButton::clicked, this, &TfrmEsikatselu::cmdTallennaPdfClick);
    connect(csv, &QPushButton::clicked, this, &TfrmEsikatselu::cmdTallennaCsvClick);
    connect(m_previous, &QPushButton::clicked, this, &TfrmEsikatselu::cmdEdellinenClick);
    connect(m_next, &QPushButton::clicked, this, &TfrmEsikatselu::cmdSeuraavaClick);
    connect(m_zoomIn, &QPushButton::clicked, this, &TfrmEsikatselu::cmdSuurennaClick);
    connect(m_zoomOut, &QPushButton::clicked, this, &TfrmEsikatselu::cmdPienennaClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // A whole portrait page in height where the screen has room for it.
    FitToScreen(this, QSize(pages.Landscape ? 1180 : 860, 980));
    // Draws the first page before the dialog is shown, so it never opens with an empty image.
    ShowPage();
}

void TfrmEsikatselu::ShowPage()
{
    const int count = m_pages.PageCount();
    // With no pages the label reads "Sivu 0 / 0" and both page buttons are disabled, because both
    // 0 > 0 and 1 < 0 are false.
    m_pageLabel->setText(QStringLiteral("Sivu %1 / %2").arg(count ? m_page + 1 : 0).arg(count));
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    // These are the same tests the zoom slots use. The small tolerance keeps rounding in repeated
    // multiplication from disabling a step that lands exactly on a limit.
    m_zoomIn->setEnabled(m_zoom * kZoomStep <= kMaxZoom + 1e-9);
    m_zoomOut->setEnabled(m_zoom / kZoomStep >= kMinZoom - 1e-9);
    // Drawn at the screen's pixel density, so the page stays sharp on high-dpi screens.
    const qreal ratio = devicePixelRatioF();
    // For example, at 96 logical dpi, zoom 1.25 and a pixel ratio of 2, the page is drawn at 240
    // dpi. Tagging the pixmap with the ratio then shows it at half that pixel size in logical
    // units.
    const qreal dpi = logicalDpiX() * m_zoom * ratio;
    QPixmap pixmap = QPixmap::fromImage(TRaporttiPiirto::PageImage(m_pages, m_page, dpi));
    pixmap.setDevicePixelRatio(ratio);
    m_image->setPixmap(pixmap);
    // Sizing the label to the pixmap's logical size makes the scroll area's scrollbars follow the
    // zoom.
    m_image->resize(pixmap.deviceIndependentSize().toSize());
}

void TfrmEsikatselu::cmdEdellinenClick()
{
    // Guarded here as well, because the PageUp key calls this slot directly, even when the button
    // is disabled.
    if (m_page > 0) {
        --m_page;
        ShowPage();
    }
}

void TfrmEsikatselu::cmdSeuraavaClick()
{
    // Guarded for the same reason: PageDown calls this slot directly, so it must not step past the
    // last page.
    if (m_page + 1 < m_pages.PageCount()) {
        ++m_page;
        ShowPage();
    }
}

void TfrmEsikatselu::cmdSuurennaClick()
{
    if (m_zoom * kZoomStep <= kMaxZoom + 1e-9) {
        m_zoom *= kZoomStep;
        ShowPage();
    }
}

void TfrmEsikatselu::cmdPienennaClick()
{
    if (m_zoom / kZoomStep >= kMinZoom - 1e-9) {
        m_zoom /= kZoomStep;
        ShowPage();
    }
}

void TfrmEsikatselu::cmdTulostaClick()
{
    m_tulostus.PrintFrom(m_pages, this);
}

void TfrmEsikatselu::cmdTallennaCsvClick()
{
    m_tulostus.SaveCsv(m_pages, this);
}

void TfrmEsikatselu::cmdTallennaPdfClick()
{
    m_tulostus.SavePdf(m_pages, this);
}

// PageUp, PageDown, plus and minus reuse the button slots. Every other key goes to QDialog's own
// handling.
void TfrmEsikatselu::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        cmdSeuraavaClick();
        break;
    case Qt::Key_PageUp:
        cmdEdellinenClick();
        break;
    case Qt::Key_Plus:
        cmdSuurennaClick();
        break;
    case Qt::Key_Minus:
        cmdPienennaClick();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}
