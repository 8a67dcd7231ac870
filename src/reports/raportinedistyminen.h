#pragma once
// Progress of long report runs: the main window's ReportProgress(channel, count, text).
// A count above zero resets the channel's bar to 0 with that maximum; a count of zero
// advances it by one. The channel names the bar.
#include <QElapsedTimer>
#include <QString>
#include <functional>

using TReportProgress = std::function<void(int channel, int count, const QString& text)>;

struct TProgressChannel {
    int Channel;
    const char* BarName; // objectName of the progress bar
    bool StepsOnly;      // a count above zero is ignored
    bool AppendsText;    // the text also goes as a new line to ProgressMemoName
};

class TRaportinEdistyminen
{
public:
    // The combined income statement's progress memo (channel 3).
    static const char* const ProgressMemoName;
    // The channel's entry: a report's from the table of reports (raporttitaulu.h), or
    // another long run's; nullptr for a channel that has no bar.
    static const TProgressChannel* Channel(int channel);
};

// Lets pending window messages run between the rows of a long walk, but not more often
// than the eye can see: after each of 100,000 rows they would cost more than the rows.
class TViestivali
{
public:
    void Step();

private:
    unsigned m_steps = 0;
    QElapsedTimer m_last; // since the last run; invalid before the first
};
