#pragma once
// The settings page: the two general settings and the colour of each account kind, shown
// as the caption colour of the kind's button. The page shows and changes the display
// settings object; start-up fills that from the settings file and the close writes it back.
#include "core/colourtext.h"
#include "core/nayttoasetukset.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

class TAsetussivu : public QWidget
{
    Q_OBJECT
public:
    explicit TAsetussivu(TNayttoasetukset& settings, QWidget* parent = nullptr);

    // Account kinds of the colour buttons, in page order.
    static constexpr auto ButtonKinds = TNayttoasetukset::ColourKinds;

    QLabel* lblAsetukset;
    QCheckBox* cbxAsetukset_Vakioselitteet;
    QCheckBox* cbxAsetukset_Mitat;

    // objectName "cmdVari" + kind; nullptr for a kind without a button.
    QPushButton* ColourButton(int kind) const;
    TColor KindColourValue(int kind) const; // the design colour until set
    void SetKindColour(int kind, TColor colour);
    // The colour amounts of the kind are drawn in; grey for a kind without a button.
    QColor KindColour(int kind) const;
    std::map<int, TColor> KindColours() const;
    void ShowVatButtons(bool on);

    // The colour dialog: solid colours, starting with `initial`; nothing when cancelled.
    std::function<std::optional<QColor>(const QColor& initial)> ChooseColour;

public slots:
    // Opens the colour dialog for the kind's button, its caption bold meanwhile.
    void cmdVariClick(int kind);

protected:
    void changeEvent(QEvent* event) override;

private:
    void PaintCaption(int kind);
    void ShowSettings();
    TNayttoasetukset& m_settings;
    std::map<int, QPushButton*> m_buttons;
    QColor m_lastChosen = Qt::black; // the dialog starts with the colour chosen last in it
};
