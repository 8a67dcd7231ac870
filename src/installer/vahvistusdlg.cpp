/*
 * Builds a yes/no confirmation whose message sits in a read-only text edit made to look like a
 * label. SetMessage fills it and centres every line, and the two buttons end the dialog with
 * Accepted or Rejected.
 */
#include "vahvistusdlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TfrmVahvistusDlg::TfrmVahvistusDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVahvistusDlg"));
    setWindowTitle(QStringLiteral("Vahvistus"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    mmoViesti = new QTextEdit(this);
    mmoViesti->setObjectName(QStringLiteral("mmoViesti"));
    mmoViesti->setReadOnly(true);
    // With no frame, no focus and no filled viewport, the edit reads as part of the dialog rather
    // than as an input field.
    mmoViesti->setFrameShape(QFrame::NoFrame);
    mmoViesti->setFocusPolicy(Qt::NoFocus);
    mmoViesti->viewport()->setAutoFillBackground(false);
    QFont bold = mmoViesti->font();
    bold.setBold(true);
    mmoViesti->setFont(bold);

    cmdKylla = new QPushButton(QStringLiteral("Kyllä"), this);
    cmdKylla->setObjectName(QStringLiteral("cmdKylla"));
    cmdEi = new QPushButton(QStringLiteral("Ei"), this);
    cmdEi->setObjectName(QStringLiteral("cmdEi"));
    connect(cmdKylla, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(cmdEi, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdKylla);
    buttons->addWidget(cmdEi);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mmoViesti, 1);
    layout->addLayout(buttons);
    // Rejected by default, so closing the window counts as "Ei".
    setResult(QDialog::Rejected);
}

void TfrmVahvistusDlg::SetMessage(const QStringList& lines)
{
    mmoViesti->setPlainText(lines.join(QLatin1Char('\n')));
    QTextCursor cursor(mmoViesti->document());
    // The alignment is merged after setPlainText because it must reach the blocks that call has
    // just created, one for each line.
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignCenter);
    cursor.mergeBlockFormat(centred);
}
