/*
 * Shows local HTML help pages in a QTextBrowser, in a top-level window with back, forward and
 * close buttons above it. The browser keeps the page history. Its backwardAvailable and
 * forwardAvailable signals switch the two buttons on and off, and the buttons call backward and
 * forward on it. OpenPage is the entry point: it either loads a file, or clears the browser and
 * shows a red message naming the missing file.
 */
#include "ohjeikkuna.h"

#include "widgets/naytolle.h"
#include "widgets/pagemessage.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

const QString TfrmOhje::MissingText =
    QStringLiteral("Ohjetta ei löytynyt: tiedostoa %1 ei ole ohjelman kansiossa.");

// Qt::Window makes this a separate top-level window even when it is given a parent.
TfrmOhje::TfrmOhje(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmOhje"));
    setWindowTitle(QStringLiteral("Pelmaro3 - ohje"));
    auto* tools = new QHBoxLayout;
    cmdTakaisin = new QPushButton(QStringLiteral("< Takaisin"), this);
    cmdTakaisin->setObjectName(QStringLiteral("cmdTakaisin"));
    cmdEteenpain = new QPushButton(QStringLiteral("Eteenpäin >"), this);
    cmdEteenpain->setObjectName(QStringLiteral("cmdEteenpain"));
    cmdSulje = new QPushButton(QStringLiteral("Sulje"), this);
    cmdSulje->setObjectName(QStringLiteral("cmdSulje"));
    lblOhjeMsg = new QLabel(this);
    lblOhjeMsg->setObjectName(QStringLiteral("lblOhjeMsg"));
    lblOhjeMsg->setWordWrap(true);
    tools->addWidget(cmdTakaisin);
    tools->addWidget(cmdEteenpain);
    tools->addWidget(lblOhjeMsg, 1);
    tools->addWidget(cmdSulje);

    txtOhje = new QTextBrowser(this);
    txtOhje->setObjectName(QStringLiteral("txtOhje"));
    txtOhje->setOpenLinks(true);
    txtOhje->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(txtOhje, 1);

    // Both buttons start disabled. From here on only the browser's availability signals keep them
    // in step with its history.
    cmdTakaisin->setEnabled(false);
    cmdEteenpain->setEnabled(false);
    connect(cmdTakaisin, &QPushButton::clicked, txtOhje, &QTextBrowser::backward);
    connect(cmdEteenpain, &QPushButton::clicked, txtOhje, &QTextBrowser::forward);
    connect(txtOhje, &QTextBrowser::backwardAvailable, cmdTakaisin, &QPushButton::setEnabled);
    connect(txtOhje, &QTextBrowser::forwardAvailable, cmdEteenpain, &QPushButton::setEnabled);
    connect(cmdSulje, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes the help as it closes the program's dialogs.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    FitToScreen(this, QSize(820, 700));
}

bool TfrmOhje::OpenPage(const QString& file)
{
    const QFileInfo info(file);
    // A path that does not exist and a path to a directory both fail isFile. The old page is
    // cleared so that no earlier content stays beside the red message.
    if (!info.isFile()) {
        txtOhje->clear();
        ShowPageMessage(MissingText.arg(QDir::toNativeSeparators(file)), lblOhjeMsg,
                        PageMessageRed);
        return false;
    }
    ShowPageMessage(QString(), lblOhjeMsg, PageMessageGreen);
    // The page's own folder becomes the search path, so relative images and links inside it
    // resolve. setSource then loads the page and adds it to the history that back and forward
    // walk.
    txtOhje->setSearchPaths({info.absolutePath()});
    txtOhje->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    return true;
}
