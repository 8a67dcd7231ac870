#pragma once
// The window as a page sees it, without the window: records what the page asked of it.
#include "widgets/ikkuna.h"

#include <QList>
#include <QString>

struct TFakeWindow : TIkkuna {
    QList<int> shown;      // ShowPage calls, in order
    bool headersOn = true; // as the last call left them
    QString title;
    struct Progress {
        int channel;
        int count;
        QString text;
    };
    QList<Progress> progress;

    void ShowPage(int number) override { shown.append(number); }
    void DisableMenuHeaders() override { headersOn = false; }
    void EnableMenuHeaders() override { headersOn = true; }
    void SetTitle(const QString& text) override { title = text; }
    void ReportProgress(int channel, int count, const QString& text) override
    {
        progress.append({channel, count, text});
    }
    int LastShown() const { return shown.isEmpty() ? -1 : shown.last(); }
};
