/*
 * Holds the display settings in memory. Each setter emits Changed only when it alters a value, so
 * pages redraw only on real changes. Kind colours live in a map that starts with the window-text
 * colour for every kind in ColourKinds.
 */
#include "nayttoasetukset.h"

#include <QGuiApplication>

#include <algorithm>

TNayttoasetukset::TNayttoasetukset(QObject* parent) : QObject(parent)
{
    for (int kind : ColourKinds)
        m_colours[kind] = TColourText::clWindowText;
}

bool TNayttoasetukset::HasColour(int kind)
{
    // A linear search over the eleven kinds.
    return std::find(ColourKinds.begin(), ColourKinds.end(), kind) != ColourKinds.end();
}

void TNayttoasetukset::SetStandardDescriptions(bool on)
{
    if (on == m_standardDescriptions)
        return;
    m_standardDescriptions = on;
    emit Changed();
}

void TNayttoasetukset::SetRememberSize(bool on)
{
    if (on == m_rememberSize)
        return;
    m_rememberSize = on;
    emit Changed();
}

void TNayttoasetukset::SetPreview(bool on)
{
    if (on == m_preview)
        return;
    m_preview = on;
    emit Changed();
}

TColor TNayttoasetukset::KindColourValue(int kind) const
{
    const auto found = m_colours.find(kind);
    return found != m_colours.end() ? found->second : TColourText::clWindowText;
}

void TNayttoasetukset::SetKindColour(int kind, TColor colour)
{
    // Kinds outside ColourKinds are never added, so the map keeps exactly the keys it started
    // with.
    if (!HasColour(kind) || m_colours[kind] == colour)
        return;
    m_colours[kind] = colour;
    emit Changed();
}

QColor TNayttoasetukset::KindColour(int kind) const
{
    if (!HasColour(kind))
        return QColor(128, 128, 128);
    return TColourText::ToQColor(KindColourValue(kind), QGuiApplication::palette());
}
