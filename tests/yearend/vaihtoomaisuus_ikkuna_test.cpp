// The inventory page in the real window: "Tilinpäätös" → "Vaihto-omaisuus", a row saved, and
// the fiscal-year page showing the new inventory balance.
#include "bookkeeping/tosite_fixture.h"

#include "bookkeeping/tilikausisivu.h"
#include "core/avoimetkirjat.h"
#include "core/inventaario.h"
#include "core/recordfilecache.h"
#include "shell/main.h"
#include "shell/navigation.h"
#include "yearend/vaihtoomaisuussivu.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

TEST(VaihtoomaisuusIkkunassa, SavingFromTheMenuPageUpdatesTheFiscalYearPage)
{
    TRecordFileCache::Instance().DropAll();
    TTositeFixture files;
    files.Write(files.YearPath() + QStringLiteral("vaihtoomaisuus.pm3"),
                {"[3]", "artikkeli=Varasto", "arvo=40,00"});
    TfrmMain window(files.Folder);
    window.show();
    ASSERT_EQ(window.Books().CurrentYear(), TTositeFixture::Year);
    window.OpenMenuSection(TNavigaatio::Tilinpaatos);
    QTest::mouseClick(window.pnlMenu->Item(TVaihtoomaisuussivu::Number), Qt::LeftButton);
    ASSERT_EQ(window.ShownPage(), TVaihtoomaisuussivu::Number);
    auto* page = qobject_cast<TVaihtoomaisuussivu*>(window.Page(TVaihtoomaisuussivu::Number));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("tsVaihtoomaisuus"));
    EXPECT_EQ(page->Cell(3, 0), QStringLiteral("Varasto")) << "loaded when the year opened";

    page->SetCell(1, 0, QStringLiteral("Tavarat"));
    page->SetCell(1, 1, QStringLiteral("10,25"));
    QTest::mouseClick(page->cmdTallennaVO, Qt::LeftButton);
    EXPECT_EQ(page->lblVoMsg->text(), TInventaario::SavedMessage);
    EXPECT_EQ(window.tsTilikausi->edtVaihtoomaisuus->text(), QStringLiteral("50,25"));
    TRecordFileCache::Instance().DropAll();
}

// The page opened from the menu and typed into at once, as a user does who knows the page:
// keys that arrive while the click is still being handled start editing the highlighted
// first "Artikkeli" cell, and nothing typed is lost.
TEST(VaihtoomaisuusIkkunassa, TypingAtOnceIntoTheFirstCellKeepsEveryKey)
{
    TRecordFileCache::Instance().DropAll();
    TTositeFixture files;
    TfrmMain window(files.Folder);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* page = qobject_cast<TVaihtoomaisuussivu*>(window.Page(TVaihtoomaisuussivu::Number));
    ASSERT_NE(page, nullptr);
    // Keys the window system hands over to whatever has the focus when they are read.
    const auto typeAhead = [&](const QString& text) {
        QTimer::singleShot(0, &window, [&window, text] {
            for (const QChar c : text)
                QTest::keyClick(window.windowHandle(), c.toLatin1());
        });
    };
    const auto openPage = [&] {
        window.OpenMenuSection(TNavigaatio::Tilinpaatos);
        QTest::mouseClick(window.pnlMenu->Item(TVaihtoomaisuussivu::Number), Qt::LeftButton);
    };

    typeAhead(QStringLiteral("Ruuvit"));
    openPage();
    ASSERT_EQ(window.ShownPage(), TVaihtoomaisuussivu::Number);
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(page->Cell(1, 0), QStringLiteral("Ruuvit"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QTest::mouseClick(page->cmdTallennaVO, Qt::LeftButton);
    EXPECT_EQ(page->lblVoMsg->text(), TInventaario::SavedMessage);
    EXPECT_EQ(page->Cell(1, 1), QStringLiteral("12"));
    TRecordFileCache::Instance().DropAll();
}

} // namespace
