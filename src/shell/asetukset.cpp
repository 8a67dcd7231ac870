/*
 * Builds the settings page and keeps it in step with the shared display settings object. The two
 * check boxes write straight into that object, and its Changed signal calls ShowSettings.
 * ShowSettings sets the boxes with their signals blocked and repaints every colour button's
 * caption. A colour button opens ChooseColour and stores the chosen colour through SetKindColour;
 * captions are also repainted from the settings whenever the desktop palette changes.
 */
#include "asetukset.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{

// Captions of the colour buttons, matched to ButtonKinds by index: the i-th caption labels the
// i-th kind, so both keep the same order and this table must be at least as long.
const char* const kCaptions[] = {
    "Tuotot",
    "Kulut",
    "Vaihto-omaisuus, ostot",
    "Käyttöomaisuus, lisäys",
    "Käyttöomaisuus, myyty",
    "Käyttöomaisuus, poisto",
    "Varausten lisäys",
    "Varausten vähennys",
    "ALV myynneistä",
    "ALV ostoista",
    "ALV-tilitys valtiolle",
};
// The kinds whose buttons ShowVatButtons shows or hides with VAT mode; each needs a button in
// m_buttons.
constexpr int kVatKinds[] = {22, 23, 24};

} // namespace

TAsetussivu::TAsetussivu(TNayttoasetukset& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("tsAsetukset"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(16, 12, 16, 12);

    lblAsetukset = new QLabel(QStringLiteral("ASETUKSET"), this);
    lblAsetukset->setObjectName(QStringLiteral("lblAsetukset"));
    QFont heading = lblAsetukset->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    lblAsetukset->setFont(heading);
    page->addWidget(lblAsetukset);

    auto* general = new QGroupBox(QStringLiteral("Yleiset"), this);
    general->setObjectName(QStringLiteral("gbxAsetukset_Yleiset"));
    auto* generalLayout = new QVBoxLayout(general);
    cbxAsetukset_Vakioselitteet = new QCheckBox(
        QStringLiteral("Lisää tositteen vienteihin vakioselitteet, jos muuta selitettä ei ole "
                       "annettu."),
        general);
    cbxAsetukset_Vakioselitteet->setObjectName(QStringLiteral("cbxAsetukset_Vakioselitteet"));
    cbxAsetukset_Mitat = new QCheckBox(
        QStringLiteral("Muista ohjelmaikkunan koko seuraavan avauskerran yhteydessä."), general);
    cbxAsetukset_Mitat->setObjectName(QStringLiteral("cbxAsetukset_Mitat"));
    generalLayout->addWidget(cbxAsetukset_Vakioselitteet);
    generalLayout->addWidget(cbxAsetukset_Mitat);
    page->addWidget(general);

    auto* colours = new QGroupBox(QStringLiteral("Tililajien värit"), this);
    colours->setObjectName(QStringLiteral("gbxAsetukset_Varit"));
    auto* colourLayout = new QVBoxLayout(colours);
    colourLayout->setSpacing(2);
    // Each button is stored under its kind, and its click lambda captures that kind, so one slot
    // serves them all.
    for (std::size_t i = 0; i < ButtonKinds.size(); ++i) {
        const int kind = ButtonKinds[i];
        auto* button = new QPushButton(QString::fromUtf8(kCaptions[i]), colours);
        button->setObjectName(QStringLiteral("cmdVari%1").arg(kind));
        button->setFixedWidth(220);
        colourLayout->addWidget(button);
        m_buttons[kind] = button;
        connect(button, &QPushButton::clicked, this, [this, kind] { cmdVariClick(kind); });
    }
    page->addWidget(colours, 0, Qt::AlignLeft);
    page->addStretch(1);

    // The boxes write the settings directly, and the settings' Changed signal then drives
    // ShowSettings, which is why ShowSettings blocks the boxes' signals.
    connect(cbxAsetukset_Vakioselitteet, &QCheckBox::toggled, &m_settings,
            &TNayttoasetukset::SetStandardDescriptions);
    connect(cbxAsetukset_Mitat, &QCheckBox::toggled, &m_settings,
            &TNayttoasetukset::SetRememberSize);
    connect(&m_settings, &TNayttoasetukset::Changed, this, &TAsetussivu::ShowSettings);
    // Run once here so the page shows the current values before any Changed arrives.
    ShowSettings();
    // ChooseColour is a replaceable hook. This default returns nothing on cancel, because
    // QColorDialog::getColor then gives an invalid colour.
    ChooseColour = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor colour = QColorDialog::getColor(initial, this);
        if (!colour.isValid())
            return std::nullopt;
        return colour;
    };
}

void TAsetussivu::cmdVariClick(int kind)
{
    QPushButton* button = ColourButton(kind);
    // A kind without a button, or an empty hook, does nothing.
    if (!button || !ChooseColour)
        return;
    QFont caption = button->font();
    caption.setBold(true);
    button->setFont(caption);
    // The dialog starts from the colour last chosen on this page, not from the kind's current
    // colour; that is black until a colour is chosen.
    const std::optional<QColor> chosen = ChooseColour(m_lastChosen);
    if (chosen && chosen->isValid()) {
        // Converted to an RGB spec before it becomes both the start of the next dialog and the
        // kind's stored colour.
        m_lastChosen = chosen->toRgb();
        SetKindColour(kind, TColourText::FromQColor(m_lastChosen));
    }
    // The caption returns to normal weight whether or not a colour was chosen.
    caption.setBold(false);
    button->setFont(caption);
}

QPushButton* TAsetussivu::ColourButton(int kind) const
{
    const auto found = m_buttons.find(kind);
    return found != m_buttons.end() ? found->second : nullptr;
}

TColor TAsetussivu::KindColourValue(int kind) const
{
    return m_settings.KindColourValue(kind);
}

void TAsetussivu::SetKindColour(int kind, TColor colour)
{
    m_settings.SetKindColour(kind, colour);
}

QColor TAsetussivu::KindColour(int kind) const
{
    // Grey (128, 128, 128) for any kind without a button, whatever the settings hold.
    if (!m_buttons.count(kind))
        return QColor(128, 128, 128);
    // The stored value is resolved against the page's current palette, so a system colour follows
    // the desktop.
    return TColourText::ToQColor(KindColourValue(kind), palette());
}

std::map<int, TColor> TAsetussivu::KindColours() const
{
    return m_settings.KindColours();
}

void TAsetussivu::ShowSettings()
{
    {
        // Blocking stops toggled, which would write the same value back into the settings and fire
        // Changed again.
        const QSignalBlocker blocker(cbxAsetukset_Vakioselitteet);
        cbxAsetukset_Vakioselitteet->setChecked(m_settings.StandardDescriptions());
    }
    {
        const QSignalBlocker blocker(cbxAsetukset_Mitat);
        cbxAsetukset_Mitat->setChecked(m_settings.RememberSize());
    }
    // Every caption is repainted, because any kind's colour may have changed.
    for (const auto& [kind, button] : m_buttons)
        PaintCaption(kind);
}

void TAsetussivu::ShowVatButtons(bool on)
{
    for (int kind : kVatKinds)
        m_buttons[kind]->setVisible(on);
}

void TAsetussivu::changeEvent(QEvent* event)
{
    // System colours follow the desktop palette.
    if (event->type() == QEvent::PaletteChange)
        for (const auto& [kind, button] : m_buttons)
            PaintCaption(kind);
    // The base handler runs after the repaint, for every event type.
    QWidget::changeEvent(event);
}

void TAsetussivu::PaintCaption(int kind)
{
    // Both callers iterate m_buttons, so operator[] finds an existing button here.
    QPushButton* button = m_buttons[kind];
    QPalette caption = button->palette();
    // Only the ButtonText role changes; the rest of the button's palette is kept.
    caption.setColor(QPalette::ButtonText,
                     TColourText::ToQColor(m_settings.KindColourValue(kind), palette()));
    button->setPalette(caption);
}
