/*
 * Declares the preview dialog. It holds references to the pages and to the printing object, not
 * copies, so both must outlive the dialog. The button slots are public and also serve the key
 * handler.
 */
#pragma once
// The modal preview window of a report: one page at a time, zoom, print, save as PDF or CSV.
#include "raporttisivut.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;
class TRaportinTulostus;

class TfrmEsikatselu : public QDialog
{
    Q_OBJECT
public:
    TfrmEsikatselu(const TRaporttiSivut& pages, TRaportinTulostus& tulostus,
                   QWidget* parent = nullptr);

    int CurrentPage() const { return m_page; }
    qreal Zoom() const { return m_zoom; }

public slots:
    void cmdEdellinenClick();
    void cmdSeuraavaClick();
    void cmdSuurennaClick();
    void cmdPienennaClick();
    void cmdTulostaClick();
    void cmdTallennaPdfClick();
    void cmdTallennaCsvClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowPage();

    const TRaporttiSivut& m_pages;
    TRaportinTulostus& m_tulostus;
    // The shown page index, counted from 0, and the zoom factor, where 1.0 is the screen's logical
    // dpi. Both can be read back through CurrentPage and Zoom.
    int m_page = 0;
    qreal m_zoom = 1.0;
    QLabel* m_image;
    QLabel* m_pageLabel;
    QScrollArea* m_scroll;
    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_zoomIn;
    QPushButton* m_zoomOut;
};
