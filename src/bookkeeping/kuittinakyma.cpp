/*
 * Shows one receipt file on one of three stacked pages: a text label, a scroll area that holds an
 * image label, or a PDF view bound to a single document the widget owns. ShowFile always begins
 * with Clear, so the previous document is closed and the previous image dropped before the new
 * file is tried. The suffix decides between PDF and image, and a file that fails either way falls
 * back to the text page, which names the file. m_shown records which page holds content, and
 * resizeEvent uses it to rescale only an image.
 */
#include "kuittinakyma.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

const QString TKuittinakyma::NothingText = QStringLiteral("Valitse kuitti, niin se näkyy tässä.");
const QString TKuittinakyma::UnreadableText = QStringLiteral("Kuittia %1 ei voi näyttää.");

TKuittinakyma::TKuittinakyma(QWidget* parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("nkyKuitti"));
    lblKuvaton = new QLabel(this);
    lblKuvaton->setObjectName(QStringLiteral("lblKuvaton"));
    lblKuvaton->setAlignment(Qt::AlignCenter);
    lblKuvaton->setWordWrap(true);
    addWidget(lblKuvaton);

    // imgKuitti is created without a parent; setWidget then hands it to the scroll area.
    sbxKuva = new QScrollArea(this);
    imgKuitti = new QLabel;
    imgKuitti->setObjectName(QStringLiteral("imgKuitti"));
    imgKuitti->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    sbxKuva->setWidget(imgKuitti);
    sbxKuva->setWidgetResizable(true);
    // ScaleImage fits wide images to the viewport width, so only vertical scrolling is ever
    // needed.
    sbxKuva->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    addWidget(sbxKuva);

    m_document = new QPdfDocument(this);
    pdfKuitti = new QPdfView(this);
    pdfKuitti->setObjectName(QStringLiteral("pdfKuitti"));
    pdfKuitti->setDocument(m_document);
    pdfKuitti->setPageMode(QPdfView::PageMode::MultiPage);
    pdfKuitti->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    addWidget(pdfKuitti);
    // Called last so that the widget starts on the text page, with the nothing text shown and
    // m_shown None.
    Clear();
}

void TKuittinakyma::ShowText(const QString& text)
{
    lblKuvaton->setText(text);
    setCurrentWidget(lblKuvaton);
}

void TKuittinakyma::Clear()
{
    m_document->close();
    m_image = QImage();
    imgKuitti->clear();
    m_shown = None;
    ShowText(NothingText);
}

void TKuittinakyma::ShowFile(const QString& path)
{
    Clear();
    const QFileInfo info(path);
    if (info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        // A PDF counts only when it loads without error and has at least one page; an empty
        // document falls through to the unreadable text.
        if (m_document->load(path) == QPdfDocument::Error::None && m_document->pageCount() > 0) {
            m_shown = Pdf;
            setCurrentWidget(pdfKuitti);
            // The view is reused, so jumping to page 0 and resetting the scroll bar makes each new
            // PDF open at its top.
            pdfKuitti->pageNavigator()->jump(0, {}, 0);
            pdfKuitti->verticalScrollBar()->setValue(0);
            return;
        }
        // Closed so that Document() never holds a document that failed the page check.
        m_document->close();
    } else {
        QImageReader reader(path);
        reader.setAutoTransform(true); // a phone photo stands as it was taken
        m_image = reader.read();
        if (!m_image.isNull()) {
            m_shown = Image;
            setCurrentWidget(sbxKuva);
            ScaleImage();
            return;
        }
    }
    m_shown = Unreadable;
    ShowText(UnreadableText.arg(info.fileName()));
}

void TKuittinakyma::ScaleImage()
{
    if (m_image.isNull())
        return;
    // The viewport width less two pixels, but at least 1. For a 300 px viewport the width is 298:
    // a 1200 px image is scaled down to 298 px, while a 200 px image stays as it is.
    const int width = qMax(1, sbxKuva->viewport()->width() - 2);
    // A small image is not blown up; a large one is fitted to the width.
    const QImage shown =
        m_image.width() > width ? m_image.scaledToWidth(width, Qt::SmoothTransformation) : m_image;
    imgKuitti->setPixmap(QPixmap::fromImage(shown));
}

void TKuittinakyma::resizeEvent(QResizeEvent* event)
{
    QStackedWidget::resizeEvent(event);
    if (m_shown == Image)
        ScaleImage();
}
