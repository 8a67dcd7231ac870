#pragma once
// The menu column of the main window: sections stacked from the top, each a header button
// and, when expanded, its items (a picture with its caption under it, or a caption alone).
// One section is expanded at a time. The column only shows and reports clicks; what a click
// does is the main window's business.
#include "reports/raporttitaulu.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <map>
#include <vector>

class QLabel;
class QPixmap;
class QPushButton;

// One menu item: the section it sits in, the number of the page it shows, its caption lines
// and the picture that is the item (none for a caption alone).
struct TMenuEntry {
    int section;
    int number;
    const char* name;     // objectName of the control that is the item
    const char* captions; // lines separated by "\n"
    const char* picture;  // resource path, nullptr for a caption alone
    bool captionClicks;   // the caption reacts as well (report items and help)
};

class TNavigaatio : public QWidget
{
    Q_OBJECT
public:
    using TSection = TValikonOsa;
    using enum TValikonOsa;
    static constexpr int SectionCount = 7;
    // The pages' items and the reports' items of the table of reports, section by section.
    static const std::vector<TMenuEntry>& Entries();

    static const QColor ColumnColour;  // the column, RGB 0,174,239
    static const QColor SectionColour; // the items of an expanded section
    static const QColor CaptionColour; // white
    static const QColor MarkColour;    // the last chosen item, RGB 102,204,255

    explicit TNavigaatio(QWidget* parent = nullptr);
    // A picture of the program's resource, drawn at `size` for a screen of `scale`.
    static QPixmap Picture(const QString& path, QSize size, qreal scale = 1.0);

    QLabel* lblVersio;

    QPushButton* Header(int section) const;
    QWidget* SectionPanel(int section) const;
    // The control that is the item; nullptr for an unknown number.
    QWidget* Item(int number) const;
    QList<QLabel*> Captions(int number) const;

    bool IsExpanded(int section) const;
    int HeaderHeight(int section) const;
    int FullHeight(int section) const;

    // Every section to header height, every header caption in normal weight, restacked.
    void CollapseAll();
    // The section to its full height with its header caption bold, restacked.
    void Expand(int section);
    // Sections from the top, each directly below the one before; "ALV" only in VAT mode.
    void Restack();
    void SetVatMode(bool on);
    bool VatMode() const { return m_vatMode; }

    // Every caption white, then the item's captions in the mark colour.
    void MarkItem(int number);
    void ClearMarks();
    // Every header but "Hallinta".
    void SetHeadersEnabled(bool on);

signals:
    void HeaderClicked(int section);
    void ItemClicked(int number);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Enter on a header or an item does what a click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TSectionParts {
        QWidget* panel = nullptr;
        QPushButton* header = nullptr;
        QWidget* items = nullptr;
        QList<QWidget*> focusable; // the items Tab reaches, in menu order
        int headerHeight = 0;
        int fullHeight = 0;
    };
    void BuildSection(int section, const QString& title);
    void AddEntry(const TMenuEntry& entry);
    void PlaceVersion();
    void SetHeaderBold(int section, bool bold);
    void ChainFocus();

    TSectionParts m_sections[SectionCount];
    std::map<int, QWidget*> m_items;
    std::map<int, QList<QLabel*>> m_captions;
    bool m_vatMode = false;
};
