#pragma once
// A page of the main window's page area. The window calls these when the user works the
// menu; everything else a page follows through the open books' signals.
class QWidget;

class TSivu
{
public:
    virtual ~TSivu() = default;

    // The page's menu item was chosen (number: the item, 101-107 for the reports); the page
    // is already shown.
    virtual void MenuItemChosen(int number) { (void)number; }
    // A menu item was clicked, whatever page it shows (also the shown page's own item).
    virtual void MenuItemClicked(int number) { (void)number; }
    // A menu section header was clicked, whatever page is shown.
    virtual void MenuHeaderClicked(int section) { (void)section; }
    // The control that takes the focus when the page is shown; nullptr for none.
    virtual QWidget* FirstField() const { return nullptr; }
};
