#pragma once
// The display settings every page reads: standard descriptions on saved entries, the window
// size kept across runs, the colour of each account kind, and whether prints are previewed.
// Start-up fills them from the settings file, the settings page changes them, the close
// writes them back; pages follow Changed.
#include "core/colourtext.h"

#include <QColor>
#include <QObject>

#include <array>
#include <map>

class TNayttoasetukset : public QObject
{
    Q_OBJECT
public:
    explicit TNayttoasetukset(QObject* parent = nullptr);

    // Account kinds that carry a colour of their own, in the settings page's order.
    static constexpr std::array<int, 11> ColourKinds{0, 1, 2, 4, 8, 5, 7, 6, 22, 23, 24};
    static bool HasColour(int kind);

    bool StandardDescriptions() const { return m_standardDescriptions; }
    void SetStandardDescriptions(bool on);
    bool RememberSize() const { return m_rememberSize; }
    void SetRememberSize(bool on);

    // Prints go to the preview first; chosen on the reports page, kept for the run only.
    bool Preview() const { return m_preview; }
    void SetPreview(bool on);

    TColor KindColourValue(int kind) const;      // the design colour until set
    void SetKindColour(int kind, TColor colour); // ignored for a kind without a colour
    // The colour amounts of the kind are drawn in; grey for a kind without one.
    QColor KindColour(int kind) const;
    const std::map<int, TColor>& KindColours() const { return m_colours; }

signals:
    void Changed();

private:
    bool m_standardDescriptions = true;
    bool m_rememberSize = false;
    bool m_preview = true;
    std::map<int, TColor> m_colours;
};
