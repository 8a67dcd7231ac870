#pragma once
// What a page may ask of the main window, and nothing more: only the window owns the menu,
// the page area, the title and the progress bars of the shown page.
#include <QString>

class TIkkuna
{
public:
    virtual ~TIkkuna() = default;

    // As if the page's menu item had been chosen: its section opened, the item marked, the
    // page shown.
    virtual void ShowPage(int number) = 0;
    // The section headers but "Hallinta", while a long computation runs or no year is open.
    virtual void DisableMenuHeaders() = 0;
    virtual void EnableMenuHeaders() = 0;
    virtual void SetTitle(const QString& title) = 0;
    // A count above zero resets the channel's bar to that maximum, zero steps it by one.
    virtual void ReportProgress(int channel, int count, const QString& text) = 0;
    // The voucher page shown on that voucher with the message in red (a report found the
    // voucher invalid). Windows without a voucher page ignore it.
    virtual void ShowVoucher(int number, const QString& message)
    {
        (void)number;
        (void)message;
    }
};

// The headers come back however the work ends; a failure goes on to the general error
// display with the menu usable.
class THeadersOffWhile
{
public:
    explicit THeadersOffWhile(TIkkuna& window) : m_window(window) { m_window.DisableMenuHeaders(); }
    ~THeadersOffWhile() { m_window.EnableMenuHeaders(); }
    THeadersOffWhile(const THeadersOffWhile&) = delete;
    THeadersOffWhile& operator=(const THeadersOffWhile&) = delete;

private:
    TIkkuna& m_window;
};
