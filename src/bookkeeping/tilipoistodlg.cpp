/*
 * Builds the account deletion dialog: a bold centred status label, a progress bar, a read-only
 * memo and two buttons that end the dialog as Accepted or Rejected. Reset returns it to its
 * starting state before each use. The memo's lines are kept in m_lines, AddLine rewrites the whole
 * memo from them, and Lines hands them back.
 */
#include "tilipoistodlg.h"

#include "widgets/keskitys.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

const QColor TfrmTilipoistoDlg::Green{0, 128, 0};

TfrmTilipoistoDlg::TfrmTilipoistoDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTilipoistoDlg"));
    // As a tool window kept on top, the dialog stays above the page while the count runs beside
    // it.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    auto* box = new QVBoxLayout(this);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    QFont bold = lblMsg->font();
    bold.setBold(true);
    lblMsg->setFont(bold);
    box->addWidget(lblMsg);

    pBar = new QProgressBar(this);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setRange(0, 100);
    box->addWidget(pBar);

    mmoViesti = new QPlainTextEdit(this);
    mmoViesti->setObjectName(QStringLiteral("mmoViesti"));
    mmoViesti->setReadOnly(true);
    mmoViesti->setFont(bold);
    // Without focus the memo never takes the keyboard from the buttons.
    mmoViesti->setFocusPolicy(Qt::NoFocus);
    box->addWidget(mmoViesti, 1);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Poista tili"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Älä poista"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);
    box->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { btnClick(QDialog::Accepted); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { btnClick(QDialog::Rejected); });
    resize(420, 240);
    Reset();
}

void TfrmTilipoistoDlg::Reset()
{
    setWindowTitle(QStringLiteral("Tilin poisto tilikartasta"));
    // A run that ends without either button still reads as Rejected, so the account is not deleted
    // by default.
    setResult(QDialog::Rejected);
    pBar->setValue(0);
    pBar->hide();
    mmoViesti->clear();
    m_lines.clear();
    // The status is cleared in green, so the label starts empty with its default colour.
    ShowStatus(QString(), Green);
}

void TfrmTilipoistoDlg::ShowStatus(const QString& text, const QColor& colour)
{
    QPalette palette = lblMsg->palette();
    palette.setColor(QPalette::WindowText, colour);
    lblMsg->setPalette(palette);
    lblMsg->setText(text);
}

// The memo is written whole from its lines: appending to an empty memo would swallow a
// leading empty line.
void TfrmTilipoistoDlg::AddLine(const QString& line)
{
    m_lines.append(line);
    mmoViesti->setPlainText(m_lines.join(QLatin1Char('\n')));
    // Centring is applied again after each rewrite, because setPlainText replaces all of the
    // memo's text.
    CentreLines(mmoViesti);
}

QStringList TfrmTilipoistoDlg::Lines() const
{
    return m_lines;
}

// A click sets the answer and hides the dialog, which ends a modal run.
void TfrmTilipoistoDlg::btnClick(int result)
{
    // done() sets the result, hides the dialog and ends a modal exec().
    done(result);
}
