// Receipts on the voucher page of the real main window: files dropped on the page are kept
// with the voucher shown, listed with their sizes and viewed beside the grid (an image scaled,
// a PDF from its first page on); the voucher list marks the voucher; a receipt is removed into
// the trash after a question; a deleted voucher's receipts go with it or stay apart from its
// number, as the user answers.
#include "bookkeeping/tosite_fixture.h"

#include "bookkeeping/kuittinakyma.h"
#include "bookkeeping/kuittinauha.h"
#include "bookkeeping/tositelista.h"
#include "bookkeeping/tositelistamalli.h"
#include "bookkeeping/tositesivu.h"
#include "core/avoimetkirjat.h"
#include "core/kuitit.h"
#include "core/recordfilecache.h"
#include "core/taysilevy.h"
#include "shell/main.h"
#include "shell/navigation.h"
#include "widgets/poistodlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Runs the real main window over the fixture's books. HOME and XDG_DATA_HOME point inside the test
// folder, so the desktop trash is home/.local/share/Trash, where the tests look for removed files.
struct KuititIkkunassa : ::testing::Test {
    TTositeFixture files;
    QString outside; // the user's downloads
    std::unique_ptr<TfrmMain> window;
    QByteArray savedHome, savedData;
    QStringList asked; // the questions' first lines
    // Returned to each delete question by the hook that Start installs; a test sets it before it
    // clicks.
    int answer = QDialog::Accepted;

    void SetUp() override
    {
        // The record file cache is emptied before and after each test, so no file read earlier is
        // served from memory.
        TRecordFileCache::Instance().DropAll();
        // Both variables are saved so that TearDown can put them back.
        savedHome = qgetenv("HOME");
        savedData = qgetenv("XDG_DATA_HOME");
        const QString home = files.Folder + QStringLiteral("home");
        QDir().mkpath(home + QStringLiteral("/.local/share"));
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
        outside = files.Folder + QStringLiteral("lataukset/");
        QDir().mkpath(outside);
        // Vouchers 1 and 2 of the year.
        files.Write(files.YearPath() + QStringLiteral("tosite.pm3"),
                    {"[00001]", "tapahtumat=0000101;", "", "[00002]", "tapahtumat=0000201;"});
        files.Write(files.YearPath() + QStringLiteral("tapahtuma.pm3"),
                    {"[0000101]", "tili=4000", "pvm=20250105", "arvo=45,50", "selite=Kynät", "",
                     "[0000201]", "tili=3000", "pvm=20250203", "arvo=100,00", "selite=Myynti"});
    }
    void TearDown() override
    {
        // The window is destroyed first, before the cache and the environment it ran under are
        // reset.
        window.reset();
        TRecordFileCache::Instance().DropAll();
        qputenv("HOME", savedHome);
        // If the variable had no value before the test, it is unset rather than left as an empty
        // string.
        if (savedData.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedData);
    }
    void Start()
    {
        // Start must run before Page, Strip or any helper that reaches through window, because
        // window is null until then.
        window = std::make_unique<TfrmMain>(files.Folder);
        window->resize(1200, 800);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Opening the Kirjaus section and clicking its item 2 brings up page 2, the voucher page.
        window->OpenMenuSection(TNavigaatio::Kirjaus);
        QTest::mouseClick(window->pnlMenu->Item(2), Qt::LeftButton);
        ASSERT_EQ(window->ShownPage(), 2);
        // The page's dialog runner is replaced, so no dialog is shown. The first line of each
        // question is recorded in asked, and the current answer is returned.
        Page().RunDialog = [this](TfrmPoistoDlg& dialog) {
            asked << dialog.Lines().value(0);
            return answer;
        };
    }
    TTositesivu& Page() const { return *window->tsTosite; }
    TKuittinauha& Strip() const { return *Page().pnlKuitit; }
    void Choose(int number)
    {
        Page().edtTositenro->setFocus();
        // The number is set directly into the focused field, which is enough for the page to show
        // that voucher.
        Page().edtTositenro->setText(QString::number(number));
    }
    QStringList Listed() const
    {
        QStringList lines;
        for (int i = 0; i < Strip().lbxKuitit->count(); ++i)
            lines << Strip().lbxKuitit->item(i)->text();
        return lines;
    }
    // A photo of 1600 x 1200 pixels.
    QString Photo(const QString& name) const
    {
        QImage image(1600, 1200, QImage::Format_RGB32);
        image.fill(QColor(250, 240, 200));
        QPainter(&image).fillRect(100, 100, 400, 300, Qt::darkBlue);
        // The image is saved in the downloads folder, outside the books, like a file the user
        // would drop.
        EXPECT_TRUE(image.save(outside + name, "PNG"));
        return outside + name;
    }
    // An invoice of two pages.
    QString Invoice(const QString& name) const
    {
        {
            // The writer and painter sit in their own block, so the PDF is finished and closed
            // before its path is returned.
            QPdfWriter writer(outside + name);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            painter.drawText(200, 400, QStringLiteral("LASKU sivu 1"));
            writer.newPage();
            painter.drawText(200, 400, QStringLiteral("LASKU sivu 2"));
        }
        return outside + name;
    }
    // Files dropped on the page, as the desktop's file manager drops them.
    void Drop(const QStringList& paths, QWidget* target = nullptr)
    {
        // With no target given, the drop lands on the whole voucher page at its centre.
        QWidget* on = target ? target : &Page();
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        mime.setUrls(urls);
        const QPointF at(on->width() / 2.0, on->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &enter);
        // The enter event must be accepted; otherwise the drop event that follows would not be one
        // a real drag delivers.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &drop);
        EXPECT_TRUE(drop.isAccepted());
    }
    QString Kept(int voucher, const QString& name) const
    {
        // Receipts sit under kuitit in the year folder, with the voucher number padded to five
        // digits; voucher 1's a.png is kuitit/00001/a.png.
        return files.Root + files.YearPath() +
               QStringLiteral("kuitit/%1/").arg(voucher, 5, 10, QLatin1Char('0')) + name;
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        // A missing file reads as "<puuttuu>", so comparing two missing files fails instead of
        // matching as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<puuttuu>");
    }
    // Marked asks the list model. Mark reads the decoration of the number column, whose model row
    // is the grid row minus one; the value is invalid when no mark is drawn.
    bool Marked(int voucher) const { return Page().pnlTositelista->Model().HasReceipts(voucher); }
    QVariant Mark(int gridRow) const
    {
        const TTositelistaMalli& model = Page().pnlTositelista->Model();
        return model.data(model.index(gridRow - 1, TTositelistaMalli::ColNumber),
                          Qt::DecorationRole);
    }
};

TEST_F(KuititIkkunassa, DroppedFilesAreKeptListedAndViewed)
{
    Start();
    Choose(1);
    // With nothing listed yet, adding is open for a saved voucher and removing is not.
    EXPECT_TRUE(Strip().cmdKuittiLisaa->isEnabled());
    EXPECT_FALSE(Strip().cmdKuittiPoista->isEnabled());
    EXPECT_EQ(Strip().nkyKuitti->Shown(), TKuittinakyma::None);
    // Closed until asked for, so the grid keeps its description column.
    EXPECT_EQ(Page().splKuitit->sizes().value(1), 0);
    EXPECT_EQ(Page().cmdKuitit->text(), QStringLiteral("Kuitit"));

    const QString photo = Photo(QStringLiteral("kuitti.png"));
    const QString invoice = Invoice(QStringLiteral("lasku.pdf"));
    // Both files are dropped together; each is copied byte for byte into voucher 1's folder.
    Drop({photo, invoice});
    EXPECT_EQ(Bytes(Kept(1, "kuitti.png")), Bytes(photo));
    EXPECT_EQ(Bytes(Kept(1, "lasku.pdf")), Bytes(invoice));
    // A drop opens the strip's side of the splitter to at least the strip's minimum width.
    EXPECT_GE(Page().splKuitit->sizes().value(1), Strip().minimumWidth()) << "a drop opens it";
    // The button shows the receipt count in brackets.
    EXPECT_EQ(Page().cmdKuitit->text(), QStringLiteral("Kuitit (2)"));
    const QStringList listed = Listed();
    ASSERT_EQ(listed.size(), 2);
    // Each list line is the name, two spaces and the TKuitit::SizeText of the size in brackets.
    EXPECT_EQ(listed[0],
              QStringLiteral("kuitti.png  (%1)").arg(TKuitit::SizeText(QFileInfo(photo).size())));
    EXPECT_TRUE(listed[1].startsWith(QStringLiteral("lasku.pdf  (")));
    EXPECT_EQ(Strip().lblKuittiMsg->text(),
              QStringLiteral("Tositteelle 1 lisätty: kuitti.png, lasku.pdf"));
    EXPECT_TRUE(Marked(1));
    EXPECT_TRUE(Mark(1).isValid()) << "voucher 1 is marked in the list";
    EXPECT_FALSE(Mark(2).isValid());

    // The image fits the side view's width, its shape kept.
    Strip().lbxKuitit->setCurrentRow(0);
    ASSERT_EQ(Strip().nkyKuitti->Shown(), TKuittinakyma::Image);
    EXPECT_EQ(Strip().nkyKuitti->ImageSize(), QSize(1600, 1200));
    const QSize shown = Strip().nkyKuitti->imgKuitti->pixmap().size();
    EXPECT_LE(shown.width(), Strip().nkyKuitti->width());
    EXPECT_GT(shown.width(), 50);
    EXPECT_NEAR(double(shown.height()) / shown.width(), 0.75, 0.01);

    // The PDF's first page at once, the second by scrolling.
    Strip().lbxKuitit->setCurrentRow(1);
    ASSERT_EQ(Strip().nkyKuitti->Shown(), TKuittinakyma::Pdf);
    EXPECT_EQ(Strip().nkyKuitti->Document()->pageCount(), 2);
    QPdfView* view = Strip().nkyKuitti->pdfKuitti;
    // Pending events are processed so the view has laid out its pages before the scroll position
    // is read.
    QApplication::processEvents();
    EXPECT_EQ(view->pageNavigator()->currentPage(), 0);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    ASSERT_GT(view->verticalScrollBar()->maximum(), 0) << "the second page lies below";
    // Scrolling to the bottom makes the navigator's current page the second one, index 1.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(view->pageNavigator()->currentPage(), 1);

    // "Avaa" hands the file to the desktop.
    QUrl opened;
    // OpenUrl is replaced so the click hands its URL to the test instead of the desktop. Row 1 is
    // still selected, so the kept lasku.pdf is opened.
    Strip().OpenUrl = [&](const QUrl& url) {
        opened = url;
        return true;
    };
    QTest::mouseClick(Strip().cmdKuittiAvaa, Qt::LeftButton);
    EXPECT_EQ(opened, QUrl::fromLocalFile(Kept(1, "lasku.pdf")));

    // Another voucher shows its own (none), and the first one's again when chosen.
    Choose(2);
    // Voucher 2 has no receipts, so the list is empty and the button shows no count.
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_EQ(Page().cmdKuitit->text(), QStringLiteral("Kuitit"));
    QTest::mouseClick(Page().cmdKuitit, Qt::LeftButton);
    EXPECT_EQ(Page().splKuitit->sizes().value(1), 0) << "the button closes it again";
    EXPECT_EQ(Strip().nkyKuitti->Shown(), TKuittinakyma::None);
    // Choosing voucher 1 again lists its two receipts, which are read again for that voucher.
    Choose(1);
    EXPECT_EQ(Listed().size(), 2);
}

TEST_F(KuititIkkunassa, RefusedFilesSayWhyAndAnUnsavedVoucherTakesNone)
{
    Start();
    Choose(2);
    WriteTestFile(outside, QStringLiteral("muistio.txt"), "teksti");
    Drop({outside + QStringLiteral("muistio.txt")});
    // A .txt file is refused with the wrong-kind message naming it, and nothing is copied.
    EXPECT_EQ(Strip().lblKuittiMsg->text(), TKuitit::WrongKindMessage.arg("muistio.txt"));
    EXPECT_FALSE(QFileInfo::exists(Kept(2, "muistio.txt")));
    EXPECT_TRUE(Listed().isEmpty());

    // A disk that fills during the copy: no half file, the reason on the strip.
    const QString photo = Photo(QStringLiteral("iso.png"));
    {
        // The guard lets only half of the photo's size reach the disk, so the copy fails part way.
        // Voucher 2's folder must then hold no entry, hidden ones included.
        const TFullDiskGuard full(QFileInfo(photo).size() / 2);
        Drop({photo});
    }
    EXPECT_EQ(Strip().lblKuittiMsg->text(),
              TKuitit::CopyFailedMessage.arg("iso.png", "levy on täynnä"));
    EXPECT_TRUE(QDir(Kept(2, "")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_FALSE(Mark(2).isValid());

    // A voucher typed but not saved: the receipt would belong to nothing on disk.
    Page().edtTositenro->setFocus();
    // Return in the number field moves to number 3, a voucher that is not yet saved.
    QTest::keyClick(Page().edtTositenro, Qt::Key_Return);
    ASSERT_EQ(Page().edtTositenro->text(), QStringLiteral("3"));
    EXPECT_FALSE(Strip().cmdKuittiLisaa->isEnabled());
    Drop({Photo(QStringLiteral("a.png"))});
    // Dropping on an unsaved voucher gives the save-first text and creates no folder for it.
    EXPECT_EQ(Strip().lblKuittiMsg->text(), TKuittinauha::SaveFirstText);
    EXPECT_FALSE(QFileInfo::exists(Kept(3, "")));
}

TEST_F(KuititIkkunassa, RemoveAsksAndMovesTheFileToTheTrash)
{
    Start();
    Choose(1);
    Drop({Photo(QStringLiteral("a.png")), Photo(QStringLiteral("b.png"))});
    Strip().lbxKuitit->setCurrentRow(0);

    // Declined first: the question's first line names the voucher and the file, and both receipts
    // stay listed.
    answer = QDialog::Rejected;
    QTest::mouseClick(Strip().cmdKuittiPoista, Qt::LeftButton);
    EXPECT_EQ(asked, QStringList{"Olet poistamassa tositteen 1 kuitin a.png."});
    EXPECT_EQ(Listed().size(), 2) << "declined";

    answer = QDialog::Accepted;
    // Accepted: a.png leaves the voucher's folder for the trash under the test's home, b.png
    // stays, and the voucher stays marked.
    QTest::mouseClick(Strip().cmdKuittiPoista, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(Kept(1, "a.png")));
    EXPECT_TRUE(
        QFileInfo::exists(files.Folder + QStringLiteral("home/.local/share/Trash/files/a.png")));
    ASSERT_EQ(Listed().size(), 1);
    EXPECT_TRUE(Listed()[0].startsWith(QStringLiteral("b.png")));
    EXPECT_TRUE(Marked(1));
    // A second click removes b.png, the last receipt, and the voucher's mark goes.
    QTest::mouseClick(Strip().cmdKuittiPoista, Qt::LeftButton);
    EXPECT_FALSE(Marked(1));
    EXPECT_FALSE(Mark(1).isValid());
}

// Only the last voucher can be deleted; its receipts go along or stay apart, never on the
// next voucher of the same number.
TEST_F(KuititIkkunassa, ADeletedVouchersReceiptsGoAlongOrStayApart)
{
    // One after the other: what the first case set aside stays there.
    struct Case {
        // deleteThem answers the second question, about the receipts. setAside is the count of
        // folders expected under kuitit afterwards, and trashed is whether 00002 reaches the
        // trash.
        bool deleteThem;
        int setAside;
        bool trashed;
    } cases[] = {{false, 1, false}, {true, 1, true}};
    Start();
    // Both cases run in one window. The folder that the first case sets apart stays under kuitit,
    // so the second case also counts one folder while its own receipts go to the trash.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleteThem);
        Choose(2);
        Drop({Invoice(QStringLiteral("lasku.pdf"))});
        ASSERT_TRUE(Marked(2));
        asked.clear();
        // The first question, deleting the voucher, is always accepted. The second, about its
        // receipts, is accepted only when the case deletes them.
        int question = 0;
        Page().RunDialog = [&](TfrmPoistoDlg& dialog) {
            asked << dialog.Lines().value(0);
            // The voucher goes; the receipts as the case says.
            return ++question == 1 || c.deleteThem ? int(QDialog::Accepted)
                                                   : int(QDialog::Rejected);
        };
        // Voucher 2 is the last voucher, so it can be deleted.
        QTest::mouseClick(Page().cmdPoistaTosite, Qt::LeftButton);
        ASSERT_EQ(asked.size(), 2);
        EXPECT_EQ(asked[1], QStringLiteral("Tositteella 2 on kuitteja 1 kpl."));
        // In both cases kuitit/00002 is gone, so a later voucher 2 cannot pick up the old
        // receipts.
        EXPECT_FALSE(QFileInfo::exists(Kept(2, "")));
        const QStringList aside = QDir(files.Root + files.YearPath() + QStringLiteral("kuitit"))
                                      .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        EXPECT_EQ(aside.size(), c.setAside);
        EXPECT_EQ(
            QFileInfo::exists(files.Folder + QStringLiteral("home/.local/share/Trash/files/00002")),
            c.trashed);
        // A new voucher 2 starts without receipts.
        Page().edtTositenro->setFocus();
        QTest::keyClick(Page().edtTositenro, Qt::Key_Return);
        ASSERT_EQ(Page().edtTositenro->text(), QStringLiteral("2"));
        EXPECT_TRUE(Listed().isEmpty());
        EXPECT_FALSE(Marked(2));
        // Saved again for the next case.
        files.Write(files.YearPath() + QStringLiteral("tosite.pm3"),
                    {"[00001]", "tapahtumat=0000101;", "", "[00002]", "tapahtumat=0000201;"});
        files.Write(files.YearPath() + QStringLiteral("tapahtuma.pm3"),
                    {"[0000101]", "tili=4000", "pvm=20250105", "arvo=45,50", "selite=Kynät", "",
                     "[0000201]", "tili=3000", "pvm=20250203", "arvo=100,00", "selite=Myynti"});
        TRecordFileCache::Instance().DropAll();
        window->Books().OpenFiscalYear(TTositeFixture::Practitioner, TTositeFixture::Year);
        // The hook is put back because the one set above refers to this round's case and counter.
        Page().RunDialog = [this](TfrmPoistoDlg& dialog) {
            asked << dialog.Lines().value(0);
            return answer;
        };
    }
}

// The list reads the receipts when it fills, so books that already keep some show marked.
TEST_F(KuititIkkunassa, TheListMarksReceiptsKeptBeforeTheStart)
{
    // The receipt is on disk before the window opens, so only reading the receipts when the list
    // fills can mark voucher 2.
    ASSERT_TRUE(
        WriteTestFile(files.Root, files.YearPath() + QStringLiteral("kuitit/00002/a.jpg"), "x"));
    Start();
    EXPECT_FALSE(Mark(1).isValid());
    EXPECT_TRUE(Mark(2).isValid());
    const TTositelistaMalli& model = Page().pnlTositelista->Model();
    // Model row 1 is voucher 2, which carries the tooltip.
    EXPECT_EQ(model.data(model.index(1, TTositelistaMalli::ColNumber), Qt::ToolTipRole).toString(),
              QStringLiteral("Tositteella on kuitteja"));
}

} // namespace
