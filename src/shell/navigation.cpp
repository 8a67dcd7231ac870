/*
 * Builds the menu column from a fixed list of page items plus the report table's menu rows: one
 * panel per section, holding a header button and an items widget below it. Each section's header
 * height and full height are measured once at construction. Collapsing or expanding only resizes a
 * panel between those two heights, and Restack then lays the visible panels one under another.
 * Items report clicks as ItemClicked with their page number, and headers as HeaderClicked with
 * their section. An event filter turns Enter, and Space on captions, into the same clicks, and
 * marking recolours the captions kept per number.
 */
#include "navigation.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The pictures live in a resource of this static library; it has to be pulled in by name.
static void InitMenuPictures()
{
    Q_INIT_RESOURCE(kuvat);
}

namespace
{

// Edge of each item picture in device-independent pixels; MenuPicture draws it at scales 1 and 2,
// so at 32 and 64 real pixels.
constexpr int kPictureSize = 32;
// Room around each header button, so the column shows between them.
constexpr int kHeaderInset = 1;

// Indexed by section number, so the order must follow TValikonOsa; these titles are shown on the
// header buttons.
const char* const kSectionTitles[TNavigaatio::SectionCount] = {
    "Perustiedot", "Kirjaus", "Raportit", "Graafit", "Tilinpäätös", "ALV", "Hallinta",
};
// The same titles without the umlaut, used only in object names such as pnlMenu_Tilinpaatos.
const char* const kSectionNames[TNavigaatio::SectionCount] = {
    "Perustiedot", "Kirjaus", "Raportit", "Graafit", "Tilinpaatos", "ALV", "Hallinta",
};

// A caption that reacts to a click, for the items that are captions alone and for help.
class TMenuCaption : public QLabel
{
public:
    using QLabel::QLabel;
    // Left empty unless AddEntry finds captionClicks set on the entry, and then the caption
    // ignores clicks.
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A click counts only when the left button is released inside the caption, so dragging off
        // before release cancels it.
        if (clicked && event->button() == Qt::LeftButton &&
            rect().contains(event->position().toPoint()))
            clicked();
        QLabel::mouseReleaseEvent(event);
    }
};

// Text colour goes through the palette; both the first painting and the marking use this, so a
// label shows whichever colour was painted last.
void PaintLabel(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QIcon MenuPicture(const QString& path)
{
    QIcon icon;
    // Sharp on ordinary and on high-density screens.
    for (const int scale : {1, 2})
        icon.addPixmap(TNavigaatio::Picture(path, QSize(kPictureSize, kPictureSize), scale));
    return icon;
}

} // namespace

// Renders the SVG into a transparent pixmap of size times scale and tags it with the scale. For
// example, 32x32 at scale 2 gives 64x64 real pixels that lay out as 32x32.
QPixmap TNavigaatio::Picture(const QString& path, QSize size, qreal scale)
{
    // Registered here as well, so Picture works even when no column has been built yet.
    InitMenuPictures();
    QSvgRenderer renderer(path);
    QPixmap pixmap(size * scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

const QColor TNavigaatio::ColumnColour{0, 174, 239};
const QColor TNavigaatio::SectionColour{96, 96, 96};
const QColor TNavigaatio::CaptionColour{255, 255, 255};
const QColor TNavigaatio::MarkColour{102, 204, 255};

const std::vector<TMenuEntry>& TNavigaatio::Entries()
{
    // Built once, on the first call, by this initialiser; every later call returns the same list.
    static const std::vector<TMenuEntry> entries = [] {
        // The page items are listed first, each with its page number; Ohje is the only one whose
        // caption also reacts. The report rows are appended after them.
        std::vector<TMenuEntry> list = {
            {Perustiedot, 1, "cmdTilikaudet", "Yritykset  ja\ntilikaudet", ":/kuvat/tilikaudet.svg",
             false},
            {Perustiedot, 3, "cmdTilikartta", "Tilikartta", ":/kuvat/tilikartta.svg", false},
            {Kirjaus, 2, "cmdTositteet", "Tositteet", ":/kuvat/tositteet.svg", false},
            {Kirjaus, 11, "cmdTilinViennit", "Tilin viennit", ":/kuvat/tilinviennit.svg", false},
            {Kirjaus, 15, "cmdTiliote", "Tiliotteen\ntuonti", ":/kuvat/tiliote.svg", false},
            {Graafit, 5, "cmdTuloskehitys", "Tuloskehitys", ":/kuvat/tuloskehitys.svg", false},
            {Graafit, 10, "cmdTiliryhmat", "Tiliryhmät", ":/kuvat/tiliryhmat.svg", false},
            {Tilinpaatos, 7, "cmdVaihtoomaisuus", "Vaihto-omaisuus", ":/kuvat/vaihtoomaisuus.svg",
             false},
            {Tilinpaatos, 8, "cmdKayttoomaisuus", "Käyttöomaisuus", ":/kuvat/kayttoomaisuus.svg",
             false},
            {Tilinpaatos, 9, "cmdPoistolaskelma", "Poistolaskelma", ":/kuvat/poistolaskelma.svg",
             false},
            {Alv, 14, "cmdALVkk", "Kk-ilmoitus", ":/kuvat/alv.svg", false},
            {Hallinta, 4, "cmdOhje", "Ohje", ":/kuvat/ohje.svg", true},
            {Hallinta, 12, "cmdVarmuuskopio", "Varmuuskopio", ":/kuvat/varmuuskopio.svg", false},
            {Hallinta, 13, "cmdAsetukset", "Asetukset", ":/kuvat/asetukset.svg", false},
        };
        // A report's caption alone is its item and reacts to a click.
        for (const TRaporttirivi* row : TRaporttitaulu::MenuRows())
            list.push_back({row->Section, row->Code, row->ItemName, row->Caption, row->Picture,
                            row->Picture == nullptr});
        // The reports follow the pages of their section.
        std::stable_sort(list.begin(), list.end(), [](const TMenuEntry& a, const TMenuEntry& b) {
            // Sorting by section alone keeps the listed order within a section, because
            // stable_sort keeps equal elements in place. For example, Kirjaus keeps Tositteet,
            // Tilin viennit and Tiliotteen tuonti, followed by its reports.
            return a.section < b.section;
        });
        return list;
    }();
    return entries;
}

TNavigaatio::TNavigaatio(QWidget* parent) : QWidget(parent)
{
    InitMenuPictures();
    setObjectName(QStringLiteral("pnlMenu"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ColumnColour);
    colours.setColor(QPalette::WindowText, CaptionColour);
    setPalette(colours);

    // Order matters: the sections must exist before AddEntry fills them, and every item must be in
    // place before ChainFocus links them and the heights are measured.
    for (int section = 0; section < SectionCount; ++section)
        BuildSection(section, QString::fromUtf8(kSectionTitles[section]));
    for (const TMenuEntry& entry : Entries())
        AddEntry(entry);
    ChainFocus();
    // The full heights are fixed once, from the items as laid out at start.
    for (TSectionParts& parts : m_sections) {
        // For example, a header hint of 24 gives a headerHeight of 26 with the 1-pixel inset above
        // and below; fullHeight adds the items' hint to that.
        parts.headerHeight = parts.header->sizeHint().height() + 2 * kHeaderInset;
        parts.fullHeight = parts.headerHeight + parts.items->sizeHint().height();
    }

    lblVersio = new QLabel(this);
    lblVersio->setObjectName(QStringLiteral("lblVersio"));
    lblVersio->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    PaintLabel(lblVersio, CaptionColour);
    // Starts outside VAT mode, so the ALV section stays hidden until SetVatMode(true), and then
    // every section is closed.
    SetVatMode(false);
    CollapseAll();
}

void TNavigaatio::BuildSection(int section, const QString& title)
{
    TSectionParts& parts = m_sections[section];
    const QString name = QString::fromLatin1(kSectionNames[section]);
    parts.panel = new QWidget(this);
    parts.panel->setObjectName(QStringLiteral("pnlMenu_") + name);
    parts.header = new QPushButton(title, parts.panel);
    parts.header->setObjectName(QStringLiteral("cmdMenuotsikko_") + name);
    // Tab only, so a mouse click on a header does not move the keyboard focus onto it.
    parts.header->setFocusPolicy(Qt::TabFocus);
    // The column filters the header's keys so that Enter clicks it.
    parts.header->installEventFilter(this);
    // The style's own focus mark is too faint to find the keyboard's place in the column.
    parts.header->setStyleSheet(QStringLiteral(
        "QPushButton { background: #f4f4f4; border: 1px solid #8a8a8a; border-radius: 3px; "
        "padding: 2px; }"
        "QPushButton:hover { background: #ffffff; }"
        "QPushButton:pressed { background: #dcdcdc; }"
        "QPushButton:focus { background: #ffffff; border: 2px solid #00457c; }"
        "QPushButton:disabled { color: #9a9a9a; }"));
    connect(parts.header, &QPushButton::clicked, this,
            [this, section] { emit HeaderClicked(section); });

    parts.items = new QWidget(parts.panel);
    parts.items->setObjectName(QStringLiteral("pnlMenuKohdat_") + name);
    // Filled with the grey section colour behind the white pictures and captions.
    parts.items->setAutoFillBackground(true);
    QPalette grey = parts.items->palette();
    grey.setColor(QPalette::Window, SectionColour);
    grey.setColor(QPalette::WindowText, CaptionColour);
    parts.items->setPalette(grey);
    // The white pictures stay visible under the pointer and while pressed.
    parts.items->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 4px; padding: 3px; }"
                       "QToolButton:hover { background: rgba(255, 255, 255, 45); }"
                       "QToolButton:pressed { background: rgba(0, 0, 0, 60); }"
                       "QToolButton:focus, QLabel:focus { background: rgba(255, 255, 255, 70); "
                       "border-radius: 4px; }"));
    auto* layout = new QVBoxLayout(parts.items);
    layout->setContentsMargins(2, 6, 2, 6);
    // Report items are caption rows packed without spacing; the other sections space their items 6
    // pixels apart.
    layout->setSpacing(section == Raportit ? 0 : 6);
}

void TNavigaatio::AddEntry(const TMenuEntry& entry)
{
    QWidget* items = m_sections[entry.section].items;
    // Each entry gets its own box, so its picture and caption lines move together as one unit in
    // the section's layout.
    auto* box = new QWidget(items);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    const int number = entry.number;

    if (entry.picture) {
        auto* picture = new QToolButton(box);
        picture->setObjectName(QString::fromLatin1(entry.name));
        picture->setIcon(MenuPicture(QString::fromLatin1(entry.picture)));
        picture->setIconSize(QSize(kPictureSize, kPictureSize));
        picture->setAutoRaise(true);
        picture->setCursor(Qt::PointingHandCursor);
        picture->setFocusPolicy(Qt::TabFocus);
        picture->installEventFilter(this);
        connect(picture, &QToolButton::clicked, this, [this, number] { emit ItemClicked(number); });
        layout->addWidget(picture, 0, Qt::AlignHCenter);
        // The picture becomes the item for its number; the count check below keeps captions from
        // replacing it.
        m_items[number] = picture;
        m_sections[entry.section].focusable.append(picture);
    }
    // One label per line; for example, the caption of cmdTilikaudet gives two labels.
    const QStringList lines = QString::fromUtf8(entry.captions).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        auto* caption = new TMenuCaption(line, box);
        caption->setAlignment(Qt::AlignHCenter);
        PaintLabel(caption, CaptionColour);
        // Without a picture, every line carries the entry's own name.
        if (!entry.picture)
            caption->setObjectName(QString::fromLatin1(entry.name));
        else
            caption->setObjectName(
                QStringLiteral("lbl") + QString::fromLatin1(entry.name).mid(3) +
                (lines.size() > 1 ? QString::number(m_captions[number].size() + 1) : QString()));
        if (!entry.picture)
            caption->setContentsMargins(0, 3, 0, 3); // a caption alone is a row easy to hit
        if (entry.captionClicks) {
            caption->setCursor(Qt::PointingHandCursor);
            caption->clicked = [this, number] { emit ItemClicked(number); };
        }
        // A caption alone is the item, so the keyboard must reach it too.
        if (!entry.picture && entry.captionClicks && line == lines.front()) {
            caption->setFocusPolicy(Qt::TabFocus);
            caption->installEventFilter(this);
            m_sections[entry.section].focusable.append(caption);
        }
        layout->addWidget(caption);
        m_captions[number].append(caption);
        if (!m_items.count(number))
            m_items[number] = caption;
    }
    // The cast holds because BuildSection gave every items widget a QVBoxLayout.
    static_cast<QVBoxLayout*>(items->layout())->addWidget(box);
}

// Tab goes from a header into its open section's items, then on to the next header; the
// items of a closed section are hidden and so passed over.
void TNavigaatio::ChainFocus()
{
    // Links all headers and focusable items in one sequence, section after section.
    QWidget* previous = nullptr;
    for (const TSectionParts& parts : m_sections) {
        if (previous)
            setTabOrder(previous, parts.header);
        previous = parts.header;
        for (QWidget* item : parts.focusable) {
            setTabOrder(previous, item);
            previous = item;
        }
    }
}

bool TNavigaatio::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Buttons already react to Space themselves, so Space is taken over only on captions;
        // Enter and Return are taken over on both.
        const bool activates = key == Qt::Key_Return || key == Qt::Key_Enter ||
                               (key == Qt::Key_Space && qobject_cast<QLabel*>(watched));
        if (activates) {
            if (auto* button = qobject_cast<QAbstractButton*>(watched))
                button->click();
            else if (auto* caption = dynamic_cast<TMenuCaption*>(watched);
                     caption && caption->clicked)
                caption->clicked();
            // The key is consumed whenever it activates, so it reaches neither the control nor its
            // parents.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QPushButton* TNavigaatio::Header(int section) const
{
    // An out-of-range section gives nullptr here; IsExpanded, HeaderHeight and FullHeight index
    // without a check and need a valid section.
    return section >= 0 && section < SectionCount ? m_sections[section].header : nullptr;
}

QWidget* TNavigaatio::SectionPanel(int section) const
{
    return section >= 0 && section < SectionCount ? m_sections[section].panel : nullptr;
}

QWidget* TNavigaatio::Item(int number) const
{
    const auto found = m_items.find(number);
    return found != m_items.end() ? found->second : nullptr;
}

QList<QLabel*> TNavigaatio::Captions(int number) const
{
    const auto found = m_captions.find(number);
    return found != m_captions.end() ? found->second : QList<QLabel*>();
}

bool TNavigaatio::IsExpanded(int section) const
{
    const TSectionParts& parts = m_sections[section];
    // Expansion is read from the panel's height alone: Expand sets it to fullHeight and
    // CollapseAll sets it back to headerHeight.
    return parts.panel->height() > parts.headerHeight;
}

int TNavigaatio::HeaderHeight(int section) const
{
    return m_sections[section].headerHeight;
}

int TNavigaatio::FullHeight(int section) const
{
    return m_sections[section].fullHeight;
}

void TNavigaatio::CollapseAll()
{
    for (int section = 0; section < SectionCount; ++section) {
        TSectionParts& parts = m_sections[section];
        // Only the height changes here; Restack sets the position and the width.
        parts.panel->resize(parts.panel->width(), parts.headerHeight);
        // Hidden items take no keyboard focus while their section is closed.
        parts.items->hide();
        SetHeaderBold(section, false);
    }
    Restack();
}

void TNavigaatio::Expand(int section)
{
    TSectionParts& parts = m_sections[section];
    SetHeaderBold(section, true);
    parts.items->show();
    parts.panel->resize(parts.panel->width(), parts.fullHeight);
    Restack();
}

void TNavigaatio::Restack()
{
    int top = 0;
    for (int section = 0; section < SectionCount; ++section) {
        TSectionParts& parts = m_sections[section];
        // Outside VAT mode the ALV panel is hidden and takes no room, so the sections below it
        // move up, while its height is kept for its return.
        const bool shown = section != Alv || m_vatMode;
        parts.panel->setVisible(shown);
        const int height = parts.panel->height();
        parts.panel->setGeometry(0, top, width(), height);
        // The header is inset 2 pixels left and right and 1 pixel above and below, so the column
        // colour shows around it.
        parts.header->setGeometry(2 * kHeaderInset, kHeaderInset, width() - 4 * kHeaderInset,
                                  parts.headerHeight - 2 * kHeaderInset);
        // The items widget is always placed at full size below the header; a collapsed panel,
        // being only as high as its header, just clips it.
        parts.items->setGeometry(0, parts.headerHeight, width(),
                                 parts.fullHeight - parts.headerHeight);
        if (shown)
            top += height;
    }
}

void TNavigaatio::SetVatMode(bool on)
{
    m_vatMode = on;
    Restack();
}

void TNavigaatio::MarkItem(int number)
{
    ClearMarks();
    for (QLabel* caption : Captions(number))
        PaintLabel(caption, MarkColour);
}

void TNavigaatio::ClearMarks()
{
    for (const auto& [number, captions] : m_captions)
        for (QLabel* caption : captions)
            PaintLabel(caption, CaptionColour);
}

void TNavigaatio::SetHeadersEnabled(bool on)
{
    for (int section = 0; section < SectionCount; ++section)
        if (section != Hallinta)
            m_sections[section].header->setEnabled(on);
}

void TNavigaatio::SetHeaderBold(int section, bool bold)
{
    QPushButton* header = m_sections[section].header;
    QFont font = header->font();
    font.setBold(bold);
    header->setFont(font);
}

void TNavigaatio::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width has to reach every panel, header and items widget, and the version label has to
    // follow the new bottom edge.
    Restack();
    PlaceVersion();
}

void TNavigaatio::PlaceVersion()
{
    const int height = lblVersio->sizeHint().height();
    // The version label spans the full width and sits 6 pixels above the column's bottom edge.
    lblVersio->setGeometry(0, this->height() - height - 6, width(), height);
}
