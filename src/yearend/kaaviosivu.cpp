/*
 * Builds the shared chart page: a heading, a body layout for the subclass's own controls, a
 * progress bar above the chart image, and two save buttons beside a message label. Rakenna runs
 * the subclass's Laske; on success Redraw asks Piirros for a drawing at the image's size, paints
 * it into a new image and keeps the drawing. A resize draws again from the figures already
 * computed, and changes to the books rebuild or clear the chart. Saving replays the kept drawing
 * at the shown image's size.
 */
#include "kaaviosivu.h"

#include "core/avoimetkirjat.h"
#include "core/pm3error.h"
#include "widgets/boldlabel.h"
#include "widgets/ikkuna.h"
#include "widgets/pagemessage.h"
#include "widgets/tiimalasi.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TKaaviokuva::TKaaviokuva(QWidget* parent) : QWidget(parent)
{
    // Expanding lets the image take the page's spare room, and each resize then redraws through
    // Resized.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(200, 120);
}

void TKaaviokuva::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!Image.isNull())
        painter.drawImage(0, 0, Image);
}

void TKaaviokuva::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit Resized();
}

TKaaviosivu::TKaaviosivu(TAvoimetKirjat& books, TNayttoasetukset& settings, TIkkuna& window,
                         int number, const QString& heading, QWidget* parent)
    : QWidget(parent), m_books(books), m_settings(settings), m_window(window), m_number(number)
{
    AskFileName = [this](const QString& caption, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, QString(), filter);
    };
    auto* page = new QVBoxLayout(this);
    page->addWidget(BoldLabel(heading, this));
    Body = new QVBoxLayout;
    page->addLayout(Body);

    pnlKaavio = new QWidget(this);
    auto* chart = new QVBoxLayout(pnlKaavio);
    chart->setContentsMargins(0, 0, 0, 0);
    pBar = new QProgressBar(pnlKaavio);
    pBar->setTextVisible(false);
    pBar->hide();
    chart->addWidget(pBar);
    img = new TKaaviokuva(pnlKaavio);
    chart->addWidget(img, 1);
    page->addWidget(pnlKaavio, 1);

    auto* buttons = new QHBoxLayout;
    cmdTallennaPng = new QPushButton(QStringLiteral("Tallenna PNG-kuvana..."), this);
    cmdTallennaPng->setObjectName(QStringLiteral("cmdTallennaPng"));
    cmdTallennaPdf = new QPushButton(QStringLiteral("Tallenna PDF-tiedostona..."), this);
    cmdTallennaPdf->setObjectName(QStringLiteral("cmdTallennaPdf"));
    lblKaavioMsg = BoldLabel(QString(), this);
    lblKaavioMsg->setObjectName(QStringLiteral("lblKaavioMsg"));
    buttons->addWidget(cmdTallennaPng);
    buttons->addWidget(cmdTallennaPdf);
    buttons->addWidget(lblKaavioMsg, 1);
    page->addLayout(buttons);
    // Nothing can be saved until the first Redraw enables the buttons.
    cmdTallennaPng->setEnabled(false);
    cmdTallennaPdf->setEnabled(false);

    connect(cmdTallennaPng, &QPushButton::clicked, this, &TKaaviosivu::cmdTallennaPngClick);
    connect(cmdTallennaPdf, &QPushButton::clicked, this, &TKaaviosivu::cmdTallennaPdfClick);
    // Every resize asks for a redraw, but Redraw returns at once until a computation has
    // succeeded.
    connect(img, &TKaaviokuva::Resized, this, &TKaaviosivu::Redraw);
    // Opening a year, changing the chart, saving or deleting a voucher all rebuild or clear;
    // closing the year only clears.
    for (auto signal : {&TAvoimetKirjat::YearOpened, &TAvoimetKirjat::ChartChanged})
        connect(&m_books, signal, this, &TKaaviosivu::BooksChanged);
    connect(&m_books, &TAvoimetKirjat::VoucherSaved, this, &TKaaviosivu::BooksChanged);
    connect(&m_books, &TAvoimetKirjat::VoucherDeleted, this, &TKaaviosivu::BooksChanged);
    connect(&m_books, &TAvoimetKirjat::YearClosed, this, &TKaaviosivu::Clear);
}

void TKaaviosivu::MenuItemChosen(int number)
{
    if (number == m_number)
        Rakenna();
}

void TKaaviosivu::Rakenna()
{
    // The headers-off guard and the hourglass last until the method returns, also after a caught
    // exception.
    const THeadersOffWhile headersOff(m_window);
    const TTiimalasi hourglass;
    NaytaTulokset(false);
    img->hide();
    pBar->show();
    try {
        // m_drawn is set only on success; a false Laske, like an exception, skips the redraw and
        // leaves the image as it was.
        if (Laske()) {
            m_drawn = true;
            Redraw();
        }
    } catch (const EPelmaroError&) {
        // A chart that cannot be computed is not drawn; the old one stays.
    } catch (const std::exception&) {
    }
    pBar->hide();
    NaytaTulokset(true);
    img->show();
}

// The page's chart no longer matches the books: drawn again while it is shown, else dropped
// until the menu item is chosen.
void TKaaviosivu::BooksChanged()
{
    if (isVisible())
        Rakenna();
    else
        Clear();
}

void TKaaviosivu::Clear()
{
    // With m_drawn false, later resizes and save clicks do nothing until Rakenna succeeds again.
    m_drawn = false;
    m_drawing.clear();
    img->Image = QImage();
    img->update();
    cmdTallennaPng->setEnabled(false);
    cmdTallennaPdf->setEnabled(false);
}

void TKaaviosivu::Redraw()
{
    if (!m_drawn)
        return;
    // The drawing is kept so that a save replays exactly the steps shown.
    m_drawing = Piirros(img->size());
    QImage image = KaavioKuva(img->size());
    {
        QPainter painter(&image);
        Piirra(painter, m_drawing);
    }
    img->Image = image;
    img->update();
    cmdTallennaPng->setEnabled(true);
    cmdTallennaPdf->setEnabled(true);
}

void TKaaviosivu::cmdTallennaPngClick()
{
    Tallenna(false);
}

void TKaaviosivu::cmdTallennaPdfClick()
{
    Tallenna(true);
}

void TKaaviosivu::Tallenna(bool pdf)
{
    if (!m_drawn)
        return;
    QString path = AskFileName(pdf ? QStringLiteral("Tallenna kaavio PDF-tiedostona")
                                   : QStringLiteral("Tallenna kaavio PNG-kuvana"),
                               pdf ? QStringLiteral("PDF-tiedostot (*.pdf)")
                                   : QStringLiteral("PNG-kuvat (*.png)"));
    if (path.isEmpty())
        return;
    const QString suffix = pdf ? QStringLiteral(".pdf") : QStringLiteral(".png");
    // The check ignores case, so a name typed as chart.PNG keeps its suffix while chart gets .png
    // added.
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    // The shown image and the kept drawing were made by the same Redraw for the same size, so the
    // file matches the screen.
    const QSize size = img->Image.size();
    const bool saved =
        pdf ? TallennaPdf(m_drawing, size, path) : TallennaPng(m_drawing, size, path);
    if (saved)
        ShowPageMessage(QStringLiteral("Kaavio tallennettu tiedostoon ") + path, lblKaavioMsg,
                        PageMessageGreen);
    else
        ShowPageMessage(QStringLiteral("Kaavion tallennus ei onnistunut: ") + path, lblKaavioMsg,
                        PageMessageRed);
}
