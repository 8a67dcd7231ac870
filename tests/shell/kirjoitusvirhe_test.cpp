// Nothing lost when the disk refuses a save: each real save of the program (a voucher, the
// fiscal-year form, an account of the chart, the settings at close), made through the main
// window, meets a read-only file, a folder it may not write in, a full disk and a folder in
// place of its file. The save ends with "Unable to write to <path>" on the general error
// display (the close says nothing and still closes), every file stays byte for byte as it was,
// and once the fault is gone the same save goes through.
#include "bookkeeping/tilikarttasivu.h"
#include "bookkeeping/tilikausisivu.h"
#include "bookkeeping/tosite_fixture.h"
#include "bookkeeping/tositeruudukko.h"
#include "bookkeeping/tositesivu.h"
#include "core/avoimetkirjat.h"
#include "core/recordfilecache.h"
#include "core/taysilevy.h"
#include "core/tosite.h"
#include "core/tositteet.h"
#include "shell/asetukset.h"
#include "shell/main.h"
#include "shell/navigation.h"
#include "shell/pm3application.h"
#include "widgets/typekeys.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <unistd.h>

namespace
{

// The button's click as its connections receive it. A failure thrown out of a mouse event
// would unwind through Qt's own frames, which free nothing on the way (a leak the sanitizer
// reports, not one of ours).
void Press(QPushButton* button)
{
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    emit button->clicked(false);
}

using TLift = std::function<void()>;

// Lifts a fault however the case ends.
struct TLiftGuard {
    TLift lift;
    ~TLiftGuard()
    {
        if (lift)
            lift();
    }
};

void Refuse(TDiskStep step, const QString& prefix)
{
    TRecordFileCache::Instance().SetDiskRefusal([step, prefix](TDiskStep s, const QString& path) {
        return s == step && path.startsWith(prefix);
    });
}

struct TVika {
    const char* name;
    bool folderWide; // any file of the folder may be the one refused first
    std::function<TLift(const QString& file)> put;
};

const QFileDevice::Permissions kWritable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ReadOther;

const TVika kViat[] = {
    {"read-only file", false,
     [](const QString& file) -> TLift {
         QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
         return [file] { QFile::setPermissions(file, kWritable); };
     }},
    // Root writes in a folder without rights: there the disk refuses through the seam.
    {"read-only folder", true,
     [](const QString& file) -> TLift {
         const QString folder = QFileInfo(file).path() + QLatin1Char('/');
         QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         if (geteuid() == 0)
             Refuse(TDiskStep::Write, folder);
         return [folder] {
             QFile::setPermissions(folder, kWritable | QFileDevice::ExeOwner);
             TRecordFileCache::Instance().SetDiskRefusal({});
         };
     }},
    // A real short write: the disk takes half of the file's old size and refuses the rest.
    {"full disk", true,
     [](const QString& file) -> TLift {
         auto full = std::make_shared<TFullDiskGuard>(QFileInfo(file).size() / 2);
         return [full]() mutable { full.reset(); };
     }},
    {"folder in place of the file", false,
     [](const QString& file) -> TLift {
         QFile in(file);
         in.open(QIODevice::ReadOnly);
         const QByteArray bytes = in.readAll();
         in.close();
         QFile::remove(file);
         QDir().mkdir(file);
         return [file, bytes] {
             QDir().rmdir(file);
             QFile out(file);
             if (out.open(QIODevice::WriteOnly))
                 out.write(bytes);
         };
     }},
};

// Every file and folder under the program folder with its bytes.
std::map<QString, QByteArray> Snapshot(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files[path] = it.fileInfo().isDir()            ? QByteArray("<folder>")
                      : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                       : QByteArray("<unreadable>");
    }
    return files;
}

struct WriteFaults : ::testing::Test {
    std::unique_ptr<TTositeFixture> books;
    std::unique_ptr<TfrmMain> window;
    QStringList shown; // the general error display

    QString Program() const { return books->Folder; }

    void Start()
    {
        TRecordFileCache::Instance().DropAll();
        window.reset();
        books = std::make_unique<TTositeFixture>();
        books->Write(books->YearPath() + QStringLiteral("tosite.pm3"),
                     {"[00001]", "tapahtumat=0000101;"});
        books->Write(books->YearPath() + QStringLiteral("tapahtuma.pm3"),
                     {"[0000101]", "tili=3000", "pvm=20250105", "arvo=10,00", "selite=Myynti"});
        ASSERT_TRUE(WriteTestFile(Program(), QStringLiteral("pelmaro3.ini"),
                                  "[MAIN]\r\npraktiikka=Koe Oy\r\ntilikausi=2025\r\n"));
        window = std::make_unique<TfrmMain>(Program());
        ASSERT_EQ(window->Books().CurrentYear(), TTositeFixture::Year);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // A user action as the application delivers it: what escapes goes to the display.
    void Deliver(const std::function<void()>& action)
    {
        DeliverGuarded(
            [&] {
                action();
                return true;
            },
            [&](const QString& text) { shown.append(text); });
    }
    static void Retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        TypeKeys(edit, text);
    }
};

// A save the user makes: brought up to the click, then the click; `saved` tells the new
// content reached its file.
struct TTallennus {
    const char* name;
    const char* file; // relative to the program folder
    std::function<void(WriteFaults&, TfrmMain&)> prepare;
    std::function<void(WriteFaults&, TfrmMain&)> save;
    std::function<bool(const QByteArray& file)> saved;
    bool shown = true; // the close shows nothing: a refused settings file must not stop it
};

// Voucher 1's amount retyped.
void PrepareVoucher(WriteFaults&, TfrmMain& w)
{
    emit w.pnlMenu->ItemClicked(2);
    TTositesivu& page = *w.tsTosite;
    WriteFaults::Retype(page.edtTositenro, QStringLiteral("1"));
    page.grdTapahtuma->setFocus();
    page.grdTapahtuma->GoToCell(1, TTositeruudukko::ColAmount);
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(editor, QStringLiteral("12,34"));
}

const TTallennus kTallennukset[] = {
    {"voucher", "pm3data/Koe Oy/2025/tapahtuma.pm3", PrepareVoucher,
     [](WriteFaults&, TfrmMain& w) { Press(w.tsTosite->cmdPaivitaTosite); },
     [](const QByteArray& file) { return file.contains("arvo=12,34"); }},
    {"fiscal-year form", "pm3data/Koe Oy/2025/tilikausi.pm3",
     [](WriteFaults&, TfrmMain& w) {
         emit w.pnlMenu->ItemClicked(1);
         WriteFaults::Retype(w.tsTilikausi->edtVaraukset, QStringLiteral("55"));
     },
     [](WriteFaults&, TfrmMain& w) { Press(w.tsTilikausi->cmdPaivitaTilikausi); },
     [](const QByteArray& file) { return file.contains("varaukset=55,00"); }},
    {"chart of accounts", "pm3data/Tilikartta.pm3",
     [](WriteFaults&, TfrmMain& w) {
         emit w.pnlMenu->ItemClicked(3);
         WriteFaults::Retype(w.tsTilikartta->edtTilinro, QStringLiteral("3000"));
         WriteFaults::Retype(w.tsTilikartta->edtTilinimi, QStringLiteral("Palvelumyynti"));
     },
     [](WriteFaults&, TfrmMain& w) { Press(w.tsTilikartta->cmdPaivitaTili); },
     [](const QByteArray& file) { return file.contains("nimi=Palvelumyynti"); }},
    {"settings at close", "pelmaro3.ini",
     [](WriteFaults&, TfrmMain& w) { w.tsAsetukset->cbxAsetukset_Mitat->setChecked(true); },
     [](WriteFaults&, TfrmMain& w) {
         w.show();
         w.close();
     },
     [](const QByteArray& file) { return file.contains("mitat=1"); }, false},
};

TEST_F(WriteFaults, EverySaveRefusedIsShownLeavesTheFilesAndGoesThroughOnceTheFaultIsGone)
{
    for (const TTallennus& tallennus : kTallennukset)
        for (const TVika& vika : kViat) {
            SCOPED_TRACE(std::string(tallennus.name) + ", " + vika.name);
            Start();
            if (HasFatalFailure())
                return;
            const QString file = Program() + QString::fromUtf8(tallennus.file);
            tallennus.prepare(*this, *window);
            shown.clear();
            std::map<QString, QByteArray> before;
            {
                TLiftGuard fault{vika.put(file)};
                before = Snapshot(Program());
                Deliver([&] { tallennus.save(*this, *window); });
                if (tallennus.shown) {
                    EXPECT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
                    const QString refused = QStringLiteral("Unable to write to ") +
                                            (vika.folderWide ? QFileInfo(file).path() : file);
                    EXPECT_TRUE(shown.value(0).startsWith(refused)) << shown.value(0).toStdString();
                } else {
                    EXPECT_EQ(shown, QStringList());
                    EXPECT_FALSE(window->isVisible()) << "the close went on";
                }
                EXPECT_TRUE(Snapshot(Program()) == before) << "a file changed";
            }
            // The books in memory were not changed by the refused save either.
            if (QString(tallennus.name) == QLatin1String("voucher")) {
                const TTosite* voucher = window->Books().VoucherList()->Voucher(1);
                ASSERT_NE(voucher, nullptr);
                EXPECT_EQ(voucher->Entries.front()->GetValue(QStringLiteral("arvo")),
                          QStringLiteral("10,00"));
            }
            shown.clear();
            Deliver([&] { tallennus.save(*this, *window); });
            EXPECT_EQ(shown, QStringList());
            QFile saved(file);
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            EXPECT_TRUE(tallennus.saved(saved.readAll())) << "the save after the fault";
        }
    window.reset();
}

} // namespace
