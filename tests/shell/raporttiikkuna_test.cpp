// Reports through the real main window: the output it installs (preview, PDF) and the
// progress of a run on the bars of the page shown.
#include "reports/esikatselu.h"
#include "reports/koeraportti.h"
#include "shell/main.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

TEST(MainWindowReports, TheEngineTestReportGoesToAPdfFromThePreview)
{
    QTemporaryDir dir;
    TfrmMain window(dir.path());
    window.show();
    ASSERT_NE(TRaporttiapu::Nayttaja(), nullptr) << "the window installs the report output";
    TKoeraportti report;
    for (int n = 1; n <= 60; ++n)
        report.AddLine(QStringLiteral("1.1.2025"), QString::number(n), QStringLiteral("Rivi"),
                       QStringLiteral("1,00"));
    const QString pdf = dir.filePath(QStringLiteral("koeraportti.pdf"));

    // The user: "Tallenna PDF" in the preview, the file named in the dialog, the preview closed.
    bool asked = false;
    int tries = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(pdf);
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else if (auto* preview = qobject_cast<TfrmEsikatselu*>(modal)) {
            if (QFile::exists(pdf)) {
                preview->accept();
                poll.stop();
            } else if (!asked) {
                asked = true;
                auto* save = preview->findChild<QPushButton*>(QStringLiteral("cmdTallennaPdf"));
                QTimer::singleShot(0, save, &QPushButton::click);
            }
        }
        if (++tries > 1000 && modal)
            modal->close(); // something else opened: do not hang the suite
    });
    poll.start(10);
    TRaporttiapu::RunReport(report, true);

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_GT(file.size(), 1000);
}

TEST(MainWindowReports, ProgressGoesToTheBarsOfTheShownPage)
{
    QTemporaryDir dir;
    TfrmMain window(dir.path());
    auto* accountView = new QWidget;
    auto* shownBar = new QProgressBar(accountView);
    shownBar->setObjectName(QStringLiteral("pBarTilinakyma"));
    window.SetPage(11, accountView);
    auto* inventory = new QWidget;
    auto* hiddenBar = new QProgressBar(inventory);
    hiddenBar->setObjectName(QStringLiteral("pBarTilinakyma"));
    window.SetPage(7, inventory);

    window.ShowPage(11);
    ASSERT_EQ(window.ShownPage(), 11);
    window.ReportProgress(4, 10, QString());
    window.ReportProgress(4, 0, QString());
    EXPECT_EQ(shownBar->maximum(), 10);
    EXPECT_EQ(shownBar->value(), 1);
    EXPECT_EQ(hiddenBar->value(), -1) << "a page not shown keeps its bar";
}

} // namespace
