#pragma once
// The side view of the voucher page's receipts: an image scaled to the view's width, or a
// PDF with its first page shown at once and the others reached by scrolling.
#include <QImage>
#include <QStackedWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QScrollArea;

class TKuittinakyma : public QStackedWidget
{
    Q_OBJECT
public:
    explicit TKuittinakyma(QWidget* parent = nullptr);

    enum TLaji { None, Image, Pdf, Unreadable };

    QLabel* lblKuvaton; // the text shown without a receipt, or why one does not show
    QScrollArea* sbxKuva;
    QLabel* imgKuitti;
    QPdfView* pdfKuitti;

    // Shows the file by its kind (a PDF by its suffix, else an image).
    void ShowFile(const QString& path);
    void Clear();

    TLaji Shown() const { return m_shown; }
    QPdfDocument* Document() const { return m_document; }
    QSize ImageSize() const { return m_image.size(); } // as the file has it

    static const QString NothingText;    // "Valitse kuitti, niin se näkyy tässä."
    static const QString UnreadableText; // %1 the file name

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ScaleImage();
    void ShowText(const QString& text);

    QPdfDocument* m_document;
    QImage m_image;
    TLaji m_shown = None;
};
