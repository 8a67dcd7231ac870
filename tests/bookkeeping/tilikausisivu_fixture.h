/*
 * Gives each test its own temporary program folder, with HOME and XDG_DATA_HOME pointed inside it
 * so the desktop trash also lands under folder(); SetUp saves the old variables and TearDown puts
 * them back after destroying the page and then the books. Start builds the open books over the
 * data root and makes the page. It replaces the page's confirmation and message box with lambdas
 * that record into confirmed and boxes, then opens with no practitioner and no year. The helpers
 * find controls by object name, type as a user would, and click tree rows at their on-screen
 * rectangle so the tree's own mouse handling runs.
 */
#pragma once
// A program folder of its own for each test, with the desktop trash kept inside it; the page
// alone on the open books of that folder, with a fake of the window.
#include "bookkeeping/tilikausisivu.h"
#include "core/avoimetkirjat.h"
#include "testfiles.h"
#include "widgets/fakewindow.h"
#include "widgets/poistodlg.h"
#include "widgets/typekeys.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

class FiscalYearPage : public ::testing::Test
{
protected:
    // Deleted with its contents when the fixture is destroyed, which is after TearDown has already
    // released the page and the books.
    QTemporaryDir dir;
    // HOME and XDG_DATA_HOME as they were before SetUp, restored in TearDown.
    QByteArray savedHome;
    QByteArray savedData;
    std::unique_ptr<TAvoimetKirjat> books;
    TFakeWindow window;
    // Owns the page; page is the pointer the tests use, null until Start runs.
    std::unique_ptr<TTilikausisivu> owned;
    TTilikausisivu* page = nullptr;
    // Every call appends exactly six entries, as the deletion tests count.
    QStringList confirmed; // caption, size and lines of every confirmation asked
    // What each recorded confirmation answers; tests set it to false to decline a deletion.
    bool answer = true;
    // Text of every message box the page raised, in order.
    QStringList boxes;

    QString folder() const { return dir.path() + QLatin1Char('/'); }
    // Practitioners are the subfolders of this root and their years are subfolders below them, as
    // WriteYear lays them out.
    QString root() const { return folder() + QStringLiteral("pm3data/"); }
    // Follows from XDG_DATA_HOME set in SetUp: the trash keeps only the last path part, so a
    // deleted year 2006 shows up as files/2006.
    QString trash() const { return folder() + QStringLiteral("home/.local/share/Trash/files/"); }

    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before the environment has been touched.
        ASSERT_TRUE(dir.isValid());
        savedHome = qgetenv("HOME");
        savedData = qgetenv("XDG_DATA_HOME");
        // The data home must exist before it is exported as XDG_DATA_HOME.
        QDir().mkpath(folder() + QStringLiteral("home/.local/share"));
        qputenv("HOME", (folder() + QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_HOME", (folder() + QStringLiteral("home/.local/share")).toUtf8());
        QDir().mkpath(root());
    }
    void TearDown() override
    {
        // The page is built over *books, so it is destroyed first.
        owned.reset();
        books.reset();
        qputenv("HOME", savedHome);
        // qgetenv gives an empty array both for an unset and for an empty variable, and either
        // case ends up unset.
        if (savedData.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedData);
    }

    void WriteFile(const QString& relative, const QByteArray& bytes) const
    {
        // An ASSERT inside a void helper leaves only this helper; the test records the failure and
        // goes on.
        ASSERT_TRUE(WriteTestFile(folder(), relative, bytes));
    }
    void WriteYear(const QString& practitioner, int year, const QByteArray& fields = {}) const
    {
        // For year 2005 this writes alkupvm=20050101 and loppupvm=20051231. fields is appended as
        // it stands, so each extra key must end in its own \r\n.
        const QByteArray y = QByteArray::number(year);
        WriteFile(QStringLiteral("pm3data/%1/%2/tilikausi.pm3").arg(practitioner).arg(year),
                  "[TILIKAUSI]\r\nalkupvm=" + y + "0101\r\nloppupvm=" + y + "1231\r\n" + fields);
    }
    QByteArray YearFile(const QString& practitioner, int year) const
    {
        QFile file(root() + QStringLiteral("%1/%2/tilikausi.pm3").arg(practitioner).arg(year));
        // A missing file gives an empty array, so a comparison fails instead of throwing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // As start-up does without a settings file.
    void Start()
    {
        books = std::make_unique<TAvoimetKirjat>(root());
        books->LoadChart();
        owned = std::make_unique<TTilikausisivu>(*books, window);
        page = owned.get();
        // Replaced so that no modal dialog blocks the test. It records the title, the size as
        // "WxH", both button texts and then each line of the message.
        page->Confirm = [this](TfrmPoistoDlg& dialog) {
            confirmed << dialog.windowTitle()
                      << QStringLiteral("%1x%2").arg(dialog.width()).arg(dialog.height())
                      << dialog.cmdOk->text() << dialog.cmdCancel->text() << dialog.Lines();
            return answer;
        };
        page->MessageBox = [this](const QString& text) { boxes << text; };
        // An empty name together with NoYear is how start-up opens without a settings file.
        page->OpenLastBooks(QString(), TAvoimetKirjat::NoYear);
        // A fixed size keeps the row rectangles that Click aims at stable.
        page->resize(740, 520);
        page->show();
    }

    template <class T> T* Find(const char* name) const
    {
        T* control = page->findChild<T*>(QLatin1String(name));
        // EXPECT rather than ASSERT: the missing name is reported, and the caller still gets the
        // null pointer back.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(name); }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }
    QString Message() const { return Find<QLabel>("lblTilikausiMsg")->text(); }
    QColor MessageColour() const
    {
        return Find<QLabel>("lblTilikausiMsg")->palette().color(QPalette::WindowText);
    }
    // Replaces the text as a user does: select all, then type.
    void Type(QLineEdit* edit, const QString& text) const
    {
        // Focus and select all, so the typed text replaces the whole field. Empty text is a Delete
        // press on that selection, because typing nothing would leave the old text.
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            TypeKeys(edit, text);
    }
    QTreeWidgetItem* Node(const QString& practitioner) const
    {
        // Without Qt::MatchRecursive, findItems matches only top-level items, so a year node never
        // matches a practitioner's name.
        const auto found = page->TreeView->findItems(practitioner, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    void Click(QTreeWidgetItem* node) const
    {
        ASSERT_NE(node, nullptr);
        // Scrolling first puts the row inside the viewport, so its centre is a real point for the
        // mouse click.
        page->TreeView->scrollToItem(node);
        const QRect rect = page->TreeView->visualItemRect(node);
        QTest::mouseClick(page->TreeView->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void ClickYear(const QString& practitioner, int year) const
    {
        QTreeWidgetItem* node = Node(practitioner);
        ASSERT_NE(node, nullptr);
        // Expanding gives the year rows a visual rectangle to click.
        node->setExpanded(true);
        for (int i = 0; i < node->childCount(); ++i)
            if (node->child(i)->text(0) == QString::number(year))
                return Click(node->child(i));
        // Reached only when no child's text equals the year.
        FAIL() << "no year node " << year;
    }
    QStringList Children(const QString& practitioner) const
    {
        QStringList years;
        // A practitioner that is not in the tree gives an empty list.
        if (QTreeWidgetItem* node = Node(practitioner))
            for (int i = 0; i < node->childCount(); ++i)
                years << node->child(i)->text(0);
        return years;
    }
};
