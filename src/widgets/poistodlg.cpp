/*
 * Shows a yes/no dialog whose message sits in a read-only, bold, centred memo above two buttons
 * that accept and reject. The layout is done by hand: every resize runs ArrangeButtons, which puts
 * the buttons along the bottom and the memo above them. On show, FitMessage grows the dialog to
 * its lines before it is centred on the owner window. AddLine re-centres every line each time, and
 * AskReplaceTyped is one ready-made question built on the dialog.
 */
#include "poistodlg.h"

#include "keskitys.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>

#include <algorithm>

namespace
{
// ArrangeButtons and FitMessage share these sizes, so the height FitMessage computes leaves room
// for the button row.
constexpr int kButtonHeight = 25;
constexpr int kMargin = 4;
} // namespace

TfrmPoistoDlg::TfrmPoistoDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPoistoDlg"));
    // A tool window that stays on top and has only a title and a close button.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Poisto"));

    mmoViesti = new QPlainTextEdit(this);
    mmoViesti->setObjectName(QStringLiteral("mmoViesti"));
    mmoViesti->setReadOnly(true);
    mmoViesti->setFrameShape(QFrame::NoFrame);
    mmoViesti->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoViesti->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The memo never takes keyboard focus, so the keyboard stays with the buttons.
    mmoViesti->setFocusPolicy(Qt::NoFocus);
    QFont font = mmoViesti->font();
    font.setBold(true);
    font.setPixelSize(13);
    mmoViesti->setFont(font);
    QPalette colours = mmoViesti->palette();
    // The memo's background takes the button colour, so the message reads as part of the dialog
    // rather than as an edit field.
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    mmoViesti->setPalette(colours);

    cmdOk = new QPushButton(QStringLiteral("Kyllä"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("Ei"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // This is only a starting size. Callers may resize before exec, and FitMessage only ever grows
    // the dialog.
    resize(300, 130);
}

void TfrmPoistoDlg::AddLine(const QString& line)
{
    mmoViesti->appendPlainText(line);
    CentreLines(mmoViesti);
}

QStringList TfrmPoistoDlg::Lines() const
{
    return mmoViesti->toPlainText().split(QLatin1Char('\n'));
}

void TfrmPoistoDlg::ArrangeButtons()
{
    // At 300×130: half is 150, both buttons are 145 wide at x 0 and 153, top is 130−25−4 = 101,
    // and the memo is 292×93 at (4,4).
    const int half = width() / 2;
    const int buttonWidth = half - 5;
    const int top = height() - kButtonHeight - kMargin;
    cmdOk->setGeometry(0, top, buttonWidth, kButtonHeight);
    cmdCancel->setGeometry(half + 3, top, buttonWidth, kButtonHeight);
    mmoViesti->setGeometry(kMargin, kMargin, width() - 2 * kMargin, top - 2 * kMargin);
}

void TfrmPoistoDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ArrangeButtons();
}

// Every line whole, none broken in two, the first one at the top: the dialog grows to its
// message (never beyond the screen), since callers size it before the number is known.
void TfrmPoistoDlg::FitMessage()
{
    const QFontMetrics metrics(mmoViesti->font());
    const int margins = int(2 * mmoViesti->document()->documentMargin()) + 2 * kMargin +
                        2 * mmoViesti->frameWidth() + 4;
    int widest = 0;
    const QStringList lines = Lines();
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // With no screen, a 1024×768 area is assumed.
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const int wanted = std::min(widest + margins, area.width() - 40);
    const int tall = int(lines.size()) * metrics.lineSpacing() + margins + kButtonHeight + kMargin;
    // The larger of the current and wanted sizes is kept, so callers' sizes act as minimums. For
    // example, three lines with a line spacing of 16 need a height of 48 + margins + 29, capped at
    // the area height minus 80.
    resize(std::max(width(), wanted), std::max(height(), std::min(tall, area.height() - 80)));
    mmoViesti->moveCursor(QTextCursor::Start);
    mmoViesti->ensureCursorVisible();
}

void TfrmPoistoDlg::showEvent(QShowEvent* event)
{
    // The size is fitted before centring, so the centring uses the final size.
    FitMessage();
    // Centred on the main window.
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->window()->frameGeometry();
        move(frame.center() - rect().center());
    }
    QDialog::showEvent(event);
}

bool AskReplaceTyped(QWidget* parent, const QStringList& lines)
{
    TfrmPoistoDlg dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Käsin syötetty saldo"));
    dialog.resize(460, 130);
    dialog.cmdOk->setText(QStringLiteral("Korvaa"));
    dialog.cmdCancel->setText(QStringLiteral("Ei"));
    for (const QString& line : lines)
        dialog.AddLine(line);
    return dialog.exec() == QDialog::Accepted;
}
