#pragma once
// What the two chart pages share: the chart image that follows the page's size, the progress
// bar, saving as PNG or PDF, and the rebuild when the books change.
#include "kaaviopiirto.h"

#include "widgets/sivu.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class TAvoimetKirjat;
class TIkkuna;
class TNayttoasetukset;

// Shows the chart image at its top left and reports its size changes.
class TKaaviokuva : public QWidget
{
    Q_OBJECT
public:
    explicit TKaaviokuva(QWidget* parent = nullptr);
    QImage Image;

signals:
    void Resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class TKaaviosivu : public QWidget, public TSivu
{
    Q_OBJECT
public:
    void MenuItemChosen(int number) override;

    // The file the chart goes to; empty to cancel. A save dialog by default.
    std::function<QString(const QString& caption, const QString& filter)> AskFileName;

    // Hides the chart, runs the computation with the menu headers off, the hourglass and the
    // progress bar, and shows the chart again; a failing computation leaves the chart as it
    // was.
    void Rakenna();
    // The chart as it is shown; null while none is drawn.
    const QImage& Image() const { return img->Image; }

    TKaaviokuva* img;
    QProgressBar* pBar;
    QPushButton* cmdTallennaPng;
    QPushButton* cmdTallennaPdf;
    QLabel* lblKaavioMsg;

public slots:
    void cmdTallennaPngClick();
    void cmdTallennaPdfClick();

protected:
    TKaaviosivu(TAvoimetKirjat& books, TNayttoasetukset& settings, TIkkuna& window, int number,
                const QString& heading, QWidget* parent);

    // Computes what to draw from the open books; false leaves nothing to draw.
    virtual bool Laske() = 0;
    // The drawing at that size, after Laske returned true.
    virtual TPiirrot Piirros(QSize size) = 0;
    // The panels around the image while it is hidden for a run and shown again.
    virtual void NaytaTulokset(bool shown) { (void)shown; }
    // Draws again at the image's size.
    void Redraw();

    TAvoimetKirjat& m_books;
    TNayttoasetukset& m_settings;
    TIkkuna& m_window;
    QVBoxLayout* Body;  // under the heading: the page's own controls
    QWidget* pnlKaavio; // the progress bar and the image

private:
    void Clear();
    void Tallenna(bool pdf);
    void BooksChanged();

    int m_number;
    bool m_drawn = false;
    TPiirrot m_drawing;
};
