/*
 * Checks the settings page's colour buttons and how their colours are kept. Each test builds
 * either a TAsetussivu over its own TNayttoasetukset or a whole TfrmMain over a temporary program
 * folder, then drives the buttons with mouse clicks. The colour dialog is swapped out through the
 * page's ChooseColour member. Each click takes the next queued answer and records what the page
 * showed at that moment. Results are read back from the buttons' ButtonText palette role and
 * through KindColour and KindColourValue.
 */
#include "core/nayttoasetukset.h"
#include "shell/asetukset.h"
#include "shell/main.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace
{

// A kind's shown colour is the ButtonText entry of its button's palette, which is the role the
// page colours for that kind.
QColor Caption(const TAsetussivu& page, int kind)
{
    return page.ColourButton(kind)->palette().color(QPalette::ButtonText);
}

// The colour dialog is replaced by a stand-in that answers in turn and notes what it saw.
struct TDialogStandIn {
    // One answer is used per click, front first, so a test queues as many answers as it clicks;
    // nullopt plays a cancelled dialog.
    QList<std::optional<QColor>> answers;
    // The colour the page handed the dialog to start from, one entry per opening.
    QList<QColor> initials;
    // Whether the kind's button was bold at the moment its dialog was open.
    QList<bool> boldWhileOpen;
};

// The lambda captures the page and the record by reference, so both must outlive every click.
// Calling this again replaces the earlier lambda, as the restart test does when it moves from kind
// 5 to kind 7.
void UseStandIn(TAsetussivu& page, TDialogStandIn& dialog, int kind)
{
    page.ChooseColour = [&page, &dialog, kind](const QColor& initial) {
        dialog.initials.append(initial);
        dialog.boldWhileOpen.append(page.ColourButton(kind)->font().bold());
        return dialog.answers.takeFirst();
    };
}

TEST(SettingsPage, TheColourDialogSetsTheCaptionAndRemembersItsChoice)
{
    TNayttoasetukset settings;
    TAsetussivu page(settings);
    TDialogStandIn dialog;
    // Taken before any click, so the loop at the end can show that the other kinds kept the page's
    // starting caption.
    const QColor design = Caption(page, 1);
    dialog.answers = {QColor(10, 20, 30), std::nullopt, QColor(Qt::red)};
    UseStandIn(page, dialog, 1);

    QTest::mouseClick(page.ColourButton(1), Qt::LeftButton);
    EXPECT_EQ(Caption(page, 1), QColor(10, 20, 30));
    EXPECT_EQ(page.KindColour(1), QColor(10, 20, 30));
    // Red sits in the low byte: 0x0A | 0x14 << 8 | 0x1E << 16 gives 0x1E140A.
    EXPECT_EQ(page.KindColourValue(1), 0x1E140Au) << "kept as 00BBGGRR";

    QTest::mouseClick(page.ColourButton(1), Qt::LeftButton);
    EXPECT_EQ(Caption(page, 1), QColor(10, 20, 30)) << "cancel changes nothing";

    QTest::mouseClick(page.ColourButton(1), Qt::LeftButton);
    EXPECT_EQ(Caption(page, 1), QColor(255, 0, 0));
    EXPECT_NE(design, QColor(255, 0, 0));

    // The first opening starts from black, not from the caption's colour, and the cancelled second
    // click does not change what the third one starts from.
    EXPECT_EQ(dialog.initials,
              QList<QColor>({QColor(Qt::black), QColor(10, 20, 30), QColor(10, 20, 30)}))
        << "the dialog starts with the colour chosen last in it";
    // Bold only while the dialog is open; the next line shows the button plain again afterwards.
    EXPECT_EQ(dialog.boldWhileOpen, QList<bool>({true, true, true}));
    EXPECT_FALSE(page.ColourButton(1)->font().bold());
    for (int kind : TAsetussivu::ButtonKinds)
        if (kind != 1)
            EXPECT_EQ(Caption(page, kind), design) << kind;
}

TEST(SettingsPage, KindColourIsGreyForKindsWithoutAButton)
{
    TNayttoasetukset settings;
    TAsetussivu page(settings);
    // Kind 0 has a button, and 0x0000FF in the 00BBGGRR layout is pure red, as its case below
    // expects.
    page.SetKindColour(0, 0x0000FF);
    page.SetKindColour(3, 0x0000FF); // no button: ignored
    const QColor grey(128, 128, 128);
    const struct {
        int kind;
        QColor colour;
    } cases[] = {
        {3, grey}, {-1, grey}, {25, grey}, {100, grey}, {0, QColor(255, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page.KindColour(c.kind), c.colour) << c.kind;
    // Kind 22 is among the buttons even while it is hidden, so it reads its own colour, here the
    // window text colour the page starts with.
    EXPECT_EQ(page.KindColour(22), page.palette().color(QPalette::WindowText))
        << "a hidden VAT button still has its colour";
}

TEST(SettingsPage, TheButtonsInTheirOrder)
{
    TNayttoasetukset settings;
    TAsetussivu page(settings);
    // Shown so the layout gives each button a real position, which the y comparison needs.
    page.show();
    const char* const captions[] = {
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
    QList<QPushButton*> buttons;
    for (int kind : TAsetussivu::ButtonKinds)
        buttons.append(page.ColourButton(kind));
    // ButtonKinds gives the on-screen order: each caption matches in turn, and each button sits
    // lower than the one before it.
    for (int i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->text(), QString::fromUtf8(captions[i]));
        if (i > 0)
            EXPECT_GT(buttons[i]->y(), buttons[i - 1]->y()) << captions[i];
    }
}

// What the user picks on the page is in the settings file and back after a restart.
TEST(SettingsPage, AChosenColourSurvivesARestart)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    TDialogStandIn dialog;
    dialog.answers = {QColor(0, 128, 0), QColor(0x12, 0x34, 0x56)};
    {
        TfrmMain window(folder);
        window.show();
        // Both clicks draw on the same answer queue: green goes to kind 5 and the second answer to
        // kind 7.
        UseStandIn(*window.tsAsetukset, dialog, 5);
        QTest::mouseClick(window.tsAsetukset->ColourButton(5), Qt::LeftButton);
        UseStandIn(*window.tsAsetukset, dialog, 7);
        QTest::mouseClick(window.tsAsetukset->ColourButton(7), Qt::LeftButton);
        window.tsAsetukset->cbxAsetukset_Vakioselitteet->setChecked(false);
        // The window's display settings follow the page at once, before any close.
        EXPECT_EQ(window.DisplaySettings().KindColour(5), QColor(0, 128, 0));
        ASSERT_TRUE(window.close());
    }
    TfrmMain again(folder);
    EXPECT_EQ(again.DisplaySettings().KindColour(5), QColor(0, 128, 0));
    EXPECT_EQ(again.DisplaySettings().KindColour(7), QColor(0x12, 0x34, 0x56));
    // Kind 3 has no button, so it reads grey after the restart as well.
    EXPECT_EQ(again.DisplaySettings().KindColour(3), QColor(128, 128, 128));
    EXPECT_FALSE(again.tsAsetukset->cbxAsetukset_Vakioselitteet->isChecked());
}

} // namespace
