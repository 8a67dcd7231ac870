/*
 * Builds the notice dialog in code. The lines are joined into a borderless, read-only text box,
 * every paragraph is centred, and a default Ok button accepts the dialog.
 */
#include "okdlg.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVBoxLayout>

TfrmOkDlg::TfrmOkDlg(const QString& caption, const QStringList& lines, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOkDlg"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    mmoViesti = new QPlainTextEdit(this);
    mmoViesti->setObjectName(QStringLiteral("mmoViesti"));
    mmoViesti->setReadOnly(true);
    QFont font = mmoViesti->font();
    font.setBold(false);
    mmoViesti->setFont(font);
    mmoViesti->setFrameShape(QFrame::NoFrame);
    mmoViesti->setPlainText(lines.join(QLatin1Char('\n')));
    // Each joined line becomes its own block, so selecting the whole document and merging one
    // format centres every line.
    QTextCursor cursor(mmoViesti->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
    layout->addWidget(mmoViesti);
    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // Being the default button, Enter presses it.
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(cmdOk, 0, Qt::AlignHCenter);
    resize(520, 120);
}
