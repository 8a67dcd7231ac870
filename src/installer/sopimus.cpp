/*
 * Builds the agreement dialog: a read-only memo filled from the agreement text bundled as a Qt
 * resource, a notice and two buttons that close the dialog as accepted or rejected. AgreementText
 * loads the resource when the constructor asks for it, so the text is read once for each dialog
 * built. The caller learns the user's answer only from the dialog's result.
 */
#include "sopimus.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSopimusDlg::TfrmSopimusDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSopimusDlg"));
    setWindowTitle(QStringLiteral("Käyttöoikeussopimus"));
    // Kept in front of other windows, so the agreement stays visible while it waits for an answer.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    mmoSopimus = new QPlainTextEdit(this);
    mmoSopimus->setObjectName(QStringLiteral("mmoSopimus"));
    mmoSopimus->setReadOnly(true);
    // Without wrapping, the agreement keeps its own line breaks. Both scroll bars stay visible, so
    // long lines and the length of the text show at once.
    mmoSopimus->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoSopimus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoSopimus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoSopimus->setPlainText(AgreementText());

    lblHuomautus = new QLabel(QStringLiteral("Pelmaro3-asennusta ei jatketa, ellei käyttäjä "
                                             "hyväksy ohjelman käyttöoikeussopimusta!"),
                              this);
    lblHuomautus->setObjectName(QStringLiteral("lblHuomautus"));
    lblHuomautus->setAlignment(Qt::AlignCenter);
    lblHuomautus->setWordWrap(true);

    cmdHyvaksyn = new QPushButton(QStringLiteral("Hyväksyn sopimuksen"), this);
    cmdHyvaksyn->setObjectName(QStringLiteral("cmdHyvaksyn"));
    QFont bold = cmdHyvaksyn->font();
    bold.setBold(true);
    cmdHyvaksyn->setFont(bold);
    cmdEnHyvaksy = new QPushButton(QStringLiteral("En hyväksy sopimusta"), this);
    cmdEnHyvaksy->setObjectName(QStringLiteral("cmdEnHyvaksy"));
    // Each button ends the modal loop with its own result, so exec() returns Accepted only after
    // the accept button.
    connect(cmdHyvaksyn, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(cmdEnHyvaksy, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdHyvaksyn);
    buttons->addWidget(cmdEnHyvaksy);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mmoSopimus, 1);
    layout->addWidget(lblHuomautus);
    layout->addLayout(buttons);
    resize(550, 400);
    // Preset to Rejected, so closing the window in any other way counts as not accepting.
    setResult(QDialog::Rejected);
}

// The text is a resource of a static library, which the linker keeps only when asked to.
static void InitAgreementResource()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why it sits in a function at
    // file level.
    Q_INIT_RESOURCE(asennus);
}

QString TfrmSopimusDlg::AgreementText()
{
    InitAgreementResource();
    QFile file(QStringLiteral(":/asennus/sopimus.txt"));
    // A missing resource leaves the memo empty instead of failing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
