// The installer's window and dialogs, driven through their named controls as a user does.
#include "asennus.h"
#include "asennusajo.h"
#include "kuvakedlg.h"
#include "pikakuvake.h"
#include "sopimus.h"
#include "vahvistusdlg.h"

#include "jakelukansio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <ostream>

namespace
{

// The two message colours the tests compare against: green for the prompt shown at start, red for
// errors, and red again for each memo line that reports a failed copy.
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

// The working folder for one test: the installer starts in its distribution folder.
struct CurrentFolder {
    // Member initialisers run before the constructor body, so old holds the working folder in
    // force before the switch, and the destructor puts it back so no later test runs in a deleted
    // distribution folder.
    QString old = QDir::currentPath();
    explicit CurrentFolder(const QString& folder) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(old); }
};

// Reads the WindowText role of the label's palette; the tests expect the window to set the message
// colour there.
QColor TextColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

// The memo's lines with their colours.
struct MemoLine {
    QString text;
    QColor colour;
};

// Walks the memo's text blocks, one per line, and pairs each line's text with the foreground
// colour of its first fragment.
QList<MemoLine> MemoLines(const QPlainTextEdit* memo)
{
    QList<MemoLine> lines;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        QColor colour;
        // An empty line has no fragment, so its colour stays an invalid QColor, which never
        // compares equal to kRed or kGreen.
        if (block.begin() != block.end())
            colour = block.begin().fragment().charFormat().foreground().color();
        lines.append({block.text(), colour});
    }
    return lines;
}

// Splitting on '\n' gives one empty string for an empty memo, not an empty list, so a single
// folder line with nothing after it compares as a one-element list.
QStringList MemoTexts(const QPlainTextEdit* memo)
{
    return memo->toPlainText().split(QLatin1Char('\n'));
}

// The window on a distribution folder, with every dialog answered by the test.
struct Installer {
    // A fresh distribution folder for each test; tests may overwrite or remove its files before
    // Start, since the window reads them only then.
    TJakelukansio dist;
    // Temporary root that holds the target, desktop and start-menu folders, so nothing the
    // installer writes leaves the test.
    QTemporaryDir dir;
    // Held by pointer so the working folder changes only in Start, not at construction, giving a
    // test time to change the distribution folder first.
    std::unique_ptr<CurrentFolder> cwd;
    // Declared after cwd, so it is destroyed before the working folder is restored and before the
    // temporary folders go.
    std::unique_ptr<TfrmMain> win;
    // Counts calls to the window's Exit hook, which replaces leaving the process; tests compare it
    // with 0 or 1.
    int exits = 0;
    // The agreement hook presses the accept button only when this is Accepted; Rejected makes
    // Start end the installer.
    int agreement = QDialog::Accepted;
    // Counts chart confirmations; with keepChart true the hook presses No, which keeps the
    // existing chart.
    int chartQuestions = 0;
    bool keepChart = true;
    // The shortcut dialog's two boxes are set from these before OK is pressed; both false means no
    // shortcut lines and no shortcut folders.
    bool desktop = false;
    bool startMenu = false;
    // Set in the constructor because it depends on dir's path, which a default member initialiser
    // declared before dir could not use reliably.
    QString target;

    // The target lies two levels below the temporary folder, so the installation must also create
    // the intermediate folder.
    Installer() { target = dir.path() + QStringLiteral("/asennettu/pelmaro3"); }

    // Order matters: the working folder first, then the window, then every hook, and only then
    // FormCreate, because the agreement question is asked during FormCreate and must already reach
    // the test's hook.
    void Start()
    {
        cwd = std::make_unique<CurrentFolder>(dist.folder);
        win = std::make_unique<TfrmMain>();
        // Presses a real button on the real dialog and returns whatever result that leaves, so the
        // dialog's own button wiring is tested along with the window.
        win->ShowAgreement = [this](TfrmSopimusDlg& dialog) {
            (agreement == QDialog::Accepted ? dialog.cmdHyvaksyn : dialog.cmdEnHyvaksy)->click();
            return dialog.result();
        };
        // Each chart question is counted before it is answered; pressing No keeps the chart,
        // pressing Yes replaces it.
        win->ShowConfirm = [this](TfrmVahvistusDlg& dialog) {
            ++chartQuestions;
            (keepChart ? dialog.cmdEi : dialog.cmdKylla)->click();
            return dialog.result();
        };
        // The dialog's result after OK encodes the two boxes, so the window learns the choice from
        // that result alone.
        win->ShowShortcutChoice = [this](TfrmKuvakeDlg& dialog) {
            dialog.cbxTyopoyta->setChecked(desktop);
            dialog.cbxKaynnistysvalikko->setChecked(startMenu);
            dialog.cmdOK->click();
            return dialog.result();
        };
        // Stands in for leaving the program; the window itself stays alive so its controls can
        // still be checked afterwards.
        win->Exit = [this] { ++exits; };
        // Only the root is reported as mounted, so the drive box and the folder list start from
        // the same single entry on every machine.
        win->MountedVolumes = [] { return QStringList{QStringLiteral("/")}; };
        // Both folders sit inside the temporary root and are not created here; the tests check
        // whether they exist to see whether a shortcut was written.
        win->DesktopFolder = [this] { return dir.path() + QStringLiteral("/Työpöytä"); };
        win->StartMenuFolder = [this] { return dir.path() + QStringLiteral("/valikko"); };
        win->FormCreate();
    }

    // ASSERT cannot be used in a function that returns a value, so a missing control is reported
    // by its name with EXPECT and nullptr is returned to the caller.
    template <typename T> T* Find(const char* name) const
    {
        T* control = win->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QPushButton* Asenna() const { return Find<QPushButton>("cmdAsenna"); }
    QLineEdit* Path() const { return Find<QLineEdit>("edtToPath"); }
    QLabel* Message() const { return Find<QLabel>("lblMsg"); }
    QPlainTextEdit* Memo() const { return Find<QPlainTextEdit>("mmoEdistyminen"); }
    QListWidget* Folders() const { return Find<QListWidget>("lbxDirectory"); }

    // A mouse click rather than setChecked, so the window reacts through the same signals a user's
    // click raises.
    void Choose(const char* edition) const
    {
        QTest::mouseClick(Find<QRadioButton>(edition), Qt::LeftButton);
    }
    // Selects and deletes the old text, then types the new one key by key, so the window sees each
    // edit as typing; an empty text leaves only the deletion.
    void SetPath(const QString& text) const
    {
        Path()->selectAll();
        Path()->del();
        QTest::keyClicks(Path(), text);
    }
    // The edition must come first: the install button stays disabled until one is chosen, so a
    // click before it would do nothing.
    void Install(const char* edition) const
    {
        Choose(edition);
        SetPath(target);
        Asenna()->click();
    }
};

// The state right after start: a green prompt, the default path, a disabled install button, and
// the fixed texts, sizes and grey background.
TEST(InstallerWindow, StartsWaitingForAnEdition)
{
    Installer in;
    // The installer file is given a version marker, which the window shows in parentheses after
    // "aov.".
    in.dist.Put(TJakelukansio::kInstaller, "installer " + VersionMarker("1.2.3.4"));
    in.Start();
    TfrmMain& win = *in.win;
    EXPECT_EQ(win.windowTitle(), QStringLiteral("Pelmaro3:n asennus"));
    EXPECT_EQ(win.SourceFolder, in.dist.folder);
    EXPECT_EQ(in.exits, 0);
    // The window's height is fixed.
    EXPECT_EQ(win.height(), 407);
    EXPECT_EQ(in.Message()->text(), QStringLiteral("Valitse asennusversio!"));
    EXPECT_EQ(TextColour(in.Message()), kGreen);
    // The default target folder is shown with the platform's path separators.
    EXPECT_EQ(in.Path()->text(), QDir::toNativeSeparators(DefaultTargetFolder()));
    EXPECT_TRUE(in.Path()->isEnabled());
    EXPECT_EQ(in.Asenna()->text(), QStringLiteral("Asenna"));
    EXPECT_FALSE(in.Asenna()->isEnabled());
    EXPECT_EQ(in.Find<QLabel>("lblPM3versio")->text(), QStringLiteral("PM3, v.3.1.0.12"));
    EXPECT_EQ(in.Find<QLabel>("lblPM3versio")->toolTip(),
              QStringLiteral("Asennettavan Pelmaro 3:n versio"));
    EXPECT_EQ(in.Find<QLabel>("lblVersio")->text(), QStringLiteral("(aov.1.2.3.4)"));
    EXPECT_EQ(in.Find<QLabel>("lblVersio")->toolTip(), QStringLiteral("Asennusohjelman versio"));
    EXPECT_EQ(in.Find<QLabel>("lblKohde")->text(),
              QStringLiteral("Pelmaro3 asennetaan  kansioon:"));
    EXPECT_EQ(in.Find<QRadioButton>("rbtRVL")->text(), QStringLiteral("Ravuliversio "));
    EXPECT_EQ(in.Find<QRadioButton>("rbtEiAlv")->text(), QStringLiteral("Ei ALV-versio"));
    EXPECT_EQ(in.Find<QRadioButton>("rbtALV")->text(), QStringLiteral("ALV-versio"));
    EXPECT_EQ(win.palette().color(QPalette::Window), QColor(205, 205, 205));
    // The progress memo shares the window's grey as its base colour.
    EXPECT_EQ(in.Memo()->palette().color(QPalette::Base), QColor(205, 205, 205));
    // Changing the path before an edition is chosen enables nothing.
    in.SetPath(QStringLiteral("/tmp/x"));
    EXPECT_FALSE(in.Asenna()->isEnabled());
}

// When no version can be read, both labels stay empty rather than showing a placeholder.
TEST(InstallerWindow, VersionLabelsStayEmptyWithoutVersions)
{
    Installer in;
    in.dist.Put(TJakelukansio::kProgram, "no version");
    in.Start();
    EXPECT_EQ(in.Find<QLabel>("lblPM3versio")->text(), QString());
    EXPECT_EQ(in.Find<QLabel>("lblVersio")->text(), QString());
}

// One value of the edition-choice setting, the text of the INI file holding it, and whether the
// edition group should show.
struct ChoiceCase {
    const char* name;
    const char* ini; // nullptr: no ASENNUS.INI
    // Whether the group box holding the edition buttons is visible to the window.
    bool shown;
};

// Makes gtest print a case by its name in failure output instead of its raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditionChoiceTest : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(EditionChoiceTest, ShownBySetting)
{
    const ChoiceCase& c = GetParam();
    Installer in;
    // Removes any INI the distribution folder carries, so only the cases that give text have a
    // settings file.
    QFile::remove(in.dist.folder + "ASENNUS.INI");
    if (c.ini)
        in.dist.Put("ASENNUS.INI", c.ini);
    in.Start();
    // isVisibleTo is used because the window is never shown here; plain isVisible would be false
    // in every case.
    EXPECT_EQ(in.Find<QGroupBox>("gbxAsennusversio")->isVisibleTo(in.win.get()), c.shown);
    EXPECT_EQ(in.Find<QGroupBox>("gbxAsennusversio")->title(),
              QStringLiteral("Valitse asennusversio"));
}

// Only a value that reads as 1, spaces around it allowed, shows the group; 0, 2, a missing key and
// a missing file all hide it.
INSTANTIATE_TEST_SUITE_P(
    Asetukset, EditionChoiceTest,
    ::testing::Values(ChoiceCase{"One", "[MAIN]\r\nversiovalinta=1\r\n", true},
                      ChoiceCase{"OneWithSpaces", "[MAIN]\r\nversiovalinta= 1 \r\n", true},
                      ChoiceCase{"Zero", "[MAIN]\r\nversiovalinta=0\r\n", false},
                      ChoiceCase{"Two", "[MAIN]\r\nversiovalinta=2\r\n", false},
                      ChoiceCase{"MissingKey", "[MAIN]\r\nmuu=1\r\n", false},
                      ChoiceCase{"NoFile", nullptr, false}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

// Declining is settled inside Start: by the time Start returns, the Exit hook has been called
// once, Ended is set and no target folder exists.
TEST(InstallerWindow, DecliningTheAgreementEndsTheInstaller)
{
    Installer in;
    in.agreement = QDialog::Rejected;
    in.Start();
    EXPECT_EQ(in.exits, 1);
    EXPECT_TRUE(in.win->Ended);
    EXPECT_FALSE(QFileInfo::exists(in.target));
}

// The dialog starts as Rejected; each button sets its own result, and a later click overrides an
// earlier one.
TEST(AgreementDialog, AcceptsOnlyWithItsButton)
{
    TfrmSopimusDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Käyttöoikeussopimus"));
    auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("mmoSopimus"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("KÄYTTÖOIKEUSSOPIMUS")));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblHuomautus"))->text(),
              QStringLiteral("Pelmaro3-asennusta ei jatketa, ellei käyttäjä hyväksy ohjelman "
                             "käyttöoikeussopimusta!"));
    EXPECT_EQ(dialog.cmdHyvaksyn->text(), QStringLiteral("Hyväksyn sopimuksen"));
    EXPECT_TRUE(dialog.cmdHyvaksyn->font().bold());
    EXPECT_EQ(dialog.cmdEnHyvaksy->text(), QStringLiteral("En hyväksy sopimusta"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.cmdHyvaksyn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    dialog.cmdEnHyvaksy->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Without the program in the distribution folder the only way is out.
TEST(InstallerWindow, MissingProgramLeavesOnlyTheWayOut)
{
    // Without the program file the window turns the install button into an exit button, disables
    // the path and folder list, and shows the message in red.
    Installer in;
    QFile::remove(in.dist.folder + QString::fromLatin1(TJakelukansio::kProgram));
    in.Start();
    EXPECT_EQ(in.Message()->text(), QStringLiteral("Asennusohjelma ei löydä asennuksessa "
                                                   "tarvittavia komponentteja - eikä asennusta "
                                                   "voida jatkaa!"));
    EXPECT_EQ(TextColour(in.Message()), kRed);
    EXPECT_EQ(in.Asenna()->text(), QStringLiteral("Poistu asennuksesta"));
    EXPECT_TRUE(in.Asenna()->font().bold());
    EXPECT_TRUE(in.Asenna()->isEnabled());
    EXPECT_FALSE(in.Path()->isEnabled());
    EXPECT_FALSE(in.Folders()->isEnabled());
    // Even with an edition chosen, the click only exits: nothing is written to the memo and
    // nothing is created at the shown path.
    in.Choose("rbtALV");
    in.Asenna()->click();
    EXPECT_EQ(in.exits, 1);
    EXPECT_TRUE(in.Memo()->toPlainText().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(in.Path()->text()));
}

// Clearing the path disables the button once an edition is chosen; an edition click
// enables it even then, and the empty path is reported as a bad folder name.
TEST(InstallerWindow, EmptyPathIsABadFolderName)
{
    // The button state follows the path text once an edition is chosen: a blank path counts as
    // empty and disables it.
    Installer in;
    in.Start();
    in.Choose("rbtALV");
    EXPECT_TRUE(in.Asenna()->isEnabled());
    in.SetPath(QString());
    EXPECT_FALSE(in.Asenna()->isEnabled());
    in.SetPath(QStringLiteral("   "));
    EXPECT_FALSE(in.Asenna()->isEnabled());
    in.SetPath(QStringLiteral("x"));
    EXPECT_TRUE(in.Asenna()->isEnabled());
    in.SetPath(QString());
    EXPECT_FALSE(in.Asenna()->isEnabled());
    in.Choose("rbtEiAlv");
    EXPECT_TRUE(in.Asenna()->isEnabled());
    // The click writes only the folder line with an empty name, so that line is logged before the
    // name is checked and nothing follows it.
    QTest::mouseClick(in.Asenna(), Qt::LeftButton);
    EXPECT_EQ(in.Message()->text(), QStringLiteral("Kohdekansion nimi viallinen!"));
    EXPECT_EQ(TextColour(in.Message()), kRed);
    EXPECT_EQ(MemoTexts(in.Memo()), QStringList{QStringLiteral("Perustetaan kansio ")});
    // The user may correct the path and press again.
    EXPECT_EQ(in.Asenna()->text(), QStringLiteral("Asenna"));
    EXPECT_TRUE(in.Path()->isEnabled());
    EXPECT_EQ(in.exits, 0);
}

// A click on a drive root in the folder list gives a "pelmaro3" folder on it; a click on
// any other folder gives that folder; opening a folder lists its subfolders.
TEST(InstallerWindow, FolderListSetsThePath)
{
    // Drives the folder list and drive box through real mouse clicks and activation.
    Installer in;
    in.Start();
    TfrmMain& win = *in.win;
    // The window is shown and exposed so that visualItemRect gives real geometry for the clicks
    // below.
    win.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
    QListWidget* list = in.Folders();
    // Scrolls the item into view first, since a row outside the viewport has no rectangle that can
    // be clicked.
    auto click = [list](int row) {
        QListWidgetItem* item = list->item(row);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
    };

    // Showing the root puts the root itself in the first row.
    win.ShowFolder(QStringLiteral("/"));
    ASSERT_GE(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QDir::toNativeSeparators(QStringLiteral("/")));
    click(0);
    // Clicking a drive root appends a "pelmaro3" folder to it instead of using the root itself.
    EXPECT_EQ(in.Path()->text(), QDir::toNativeSeparators(QStringLiteral("/pelmaro3")));

    win.ShowFolder(in.dist.folder);
    // The folder's subfolders fill the last rows of the list in case-insensitive name order, so
    // the first of them is at count minus their number; with 7 rows and 3 subfolders that is row
    // 4.
    const QStringList below =
        QDir(in.dist.folder)
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    const int first = list->count() - int(below.size());
    ASSERT_EQ(list->item(first)->text().trimmed(), below.first());
    click(first);
    EXPECT_EQ(in.Path()->text(), QDir::toNativeSeparators(in.dist.folder + below.first()));

    // Opening a folder shows its own subfolders below it.
    const int img = first + int(below.indexOf(QStringLiteral("IMG")));
    // Emitting itemActivated stands in for a double click or Enter on the row.
    emit list->itemActivated(list->item(img));
    EXPECT_EQ(list->currentItem()->text().trimmed(), QStringLiteral("IMG"));
    EXPECT_EQ(list->currentItem()->data(Qt::UserRole).toString(), in.dist.folder + "IMG");
    // After the opened IMG row come its own subfolders, here IMG and muut, at the end of the list.
    EXPECT_EQ(list->item(list->count() - 2)->text().trimmed(), QStringLiteral("IMG"));
    EXPECT_EQ(list->item(list->count() - 1)->text().trimmed(), QStringLiteral("muut"));
    // Opening a folder on the root leaves the drive box on the root.
    EXPECT_EQ(in.Find<QComboBox>("dcbLevy")->currentText(), QDir::toNativeSeparators("/"));
}

// The whole installation through the window; with no shortcuts there are no shortcut
// lines, and the button then only leaves.
TEST(InstallerWindow, InstallsTheVatEdition)
{
    // Without shortcuts chosen, the success line is the memo's last line and no shortcut folder is
    // created.
    Installer in;
    in.Start();
    in.Install("rbtALV");
    const QStringList lines = MemoTexts(in.Memo());
    EXPECT_EQ(lines.first(), QStringLiteral("Perustetaan kansio ") + in.target);
    EXPECT_EQ(lines.last(), QStringLiteral("Pelmaro3:n asennus onnistui!"));
    EXPECT_FALSE(lines.contains(QStringLiteral("Listään kuvake työpöydälle")));
    EXPECT_FALSE(lines.contains(QStringLiteral("Listään kuvake Käynnistä-valikkoon")));
    EXPECT_FALSE(QFileInfo::exists(in.dir.path() + "/Työpöytä"));
    EXPECT_FALSE(QFileInfo::exists(in.dir.path() + "/valikko"));
    // The VAT edition's data comes from PM3DATA_ALV into pm3data, and its settings file
    // PELMARO3ALV.INI is written as pelmaro3.ini.
    EXPECT_EQ(ReadBytes(in.target + "/pm3data/tiliryhma.pm3"),
              in.dist.Bytes("PM3DATA_ALV/tiliryhma.pm3"));
    EXPECT_EQ(ReadBytes(in.target + "/pelmaro3.ini"), in.dist.Bytes("PELMARO3ALV.INI"));
    // The window keeps the target folder with a trailing slash.
    EXPECT_EQ(in.win->TargetFolder, in.target + QLatin1Char('/'));
    // Uncoloured lines carry an invalid colour, so this only fails for a line actually drawn in
    // red.
    for (const MemoLine& line : MemoLines(in.Memo()))
        EXPECT_NE(line.colour, kRed) << line.text.toStdString();

    // After success the button only leaves: it says so in bold, the path and folder list are
    // disabled, and Exit is called on the next click, not before.
    EXPECT_EQ(in.Asenna()->text(),
              QStringLiteral("Asennus onnistui - pääset pois ohjelmasta painamalla tästä"));
    EXPECT_TRUE(in.Asenna()->font().bold());
    EXPECT_FALSE(in.Path()->isEnabled());
    EXPECT_FALSE(in.Folders()->isEnabled());
    EXPECT_EQ(in.exits, 0);
    in.Asenna()->click();
    EXPECT_EQ(in.exits, 1);
}

TEST(InstallerWindow, ShortcutsGoWhereChosen)
{
    // With both boxes checked, both shortcut lines come after the copying and both shortcut files
    // are written.
    Installer in;
    in.desktop = true;
    in.startMenu = true;
    in.Start();
    in.Install("rbtRVL");
    const QStringList lines = MemoTexts(in.Memo());
    const qsizetype desktopLine = lines.indexOf(QStringLiteral("Listään kuvake työpöydälle"));
    // At least 1 because the desktop line is preceded by a single-space separator line, which the
    // comparison below starts from.
    ASSERT_GE(desktopLine, 1);
    EXPECT_EQ(lines.mid(desktopLine - 1),
              (QStringList{" ", "Listään kuvake työpöydälle", "Listään kuvake Käynnistä-valikkoon",
                           " ", "Pelmaro3:n asennus onnistui!"}));
    EXPECT_TRUE(QFileInfo::exists(in.dir.path() + "/Työpöytä/" + ShortcutFileName()));
    EXPECT_TRUE(QFileInfo::exists(in.dir.path() + "/valikko/" + ShortcutFileName()));
    // The Ravuli edition gets PELMARO3.INI as its settings, unlike the VAT edition.
    EXPECT_EQ(ReadBytes(in.target + "/pelmaro3.ini"), in.dist.Bytes("PELMARO3.INI"));
}

// Which boxes stay checked and the result code the dialog should give after OK.
struct ShortcutDialogCase {
    const char* name;
    bool desktop;
    bool startMenu;
    int result;
};

void PrintTo(const ShortcutDialogCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShortcutDialogTest : public ::testing::TestWithParam<ShortcutDialogCase>
{
};

TEST_P(ShortcutDialogTest, OkGivesTheResultOfTheBoxes)
{
    const ShortcutDialogCase& c = GetParam();
    TfrmKuvakeDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kuvakevahvistus"));
    EXPECT_EQ(dialog.lblOtsikko->text(), QStringLiteral("Lisätään ohjelman käynnistyskuvakkeet:"));
    EXPECT_TRUE(dialog.lblOtsikko->font().bold());
    EXPECT_EQ(dialog.cbxTyopoyta->text(), QStringLiteral("Työpöydälle"));
    EXPECT_EQ(dialog.cbxKaynnistysvalikko->text(), QStringLiteral("Käynnistä-valikkoon"));
    // Both boxes start checked, so each case clicks only the boxes it wants cleared.
    EXPECT_TRUE(dialog.cbxTyopoyta->isChecked());
    EXPECT_TRUE(dialog.cbxKaynnistysvalikko->isChecked());
    EXPECT_EQ(dialog.cmdOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.pos(), QPoint(10, 140));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    if (!c.desktop)
        QTest::mouseClick(dialog.cbxTyopoyta, Qt::LeftButton);
    if (!c.startMenu)
        QTest::mouseClick(dialog.cbxKaynnistysvalikko, Qt::LeftButton);
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    // The result code, not Accepted or Rejected, carries the choice: -4 for both boxes, -2 for the
    // desktop only, -3 for the menu only, -1 for neither.
    EXPECT_EQ(dialog.result(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Valinnat, ShortcutDialogTest,
                         ::testing::Values(ShortcutDialogCase{"Both", true, true, -4},
                                           ShortcutDialogCase{"DesktopOnly", true, false, -2},
                                           ShortcutDialogCase{"MenuOnly", false, true, -3},
                                           ShortcutDialogCase{"Neither", false, false, -1}),
                         [](const ::testing::TestParamInfo<ShortcutDialogCase>& info) {
                             return info.param.name;
                         });

// Installing again asks about the existing chart in its own dialog; keeping it leaves the
// file byte for byte.
TEST(InstallerWindow, AgainAsksAboutTheChart)
{
    // Runs against a target that already holds its own chart and groups, so the window must ask
    // before overwriting either.
    Installer in;
    const QByteArray own("[3000]\r\nnimi=Oma tili\r\n");
    ASSERT_TRUE(WriteTestFile(in.target, "/pm3data/Tilikartta.pm3", own));
    ASSERT_TRUE(WriteTestFile(in.target, "/pm3data/tiliryhma.pm3", "old groups"));
    QString caption, yes, no, message;
    QRect geometry;
    in.Start();
    // The hook is replaced after Start, which is early enough because the questions come only
    // during the installation.
    QStringList others; // the groups question, answered by its default
    in.win->ShowConfirm = [&](TfrmVahvistusDlg& dialog) {
        // Any question other than the chart's returns the result it was opened with, Rejected,
        // without a click, which keeps the file.
        if (dialog.windowTitle() != QStringLiteral("Tilikartan korvaaminen")) {
            others << dialog.windowTitle();
            EXPECT_TRUE(dialog.cmdEi->isDefault()) << "keeping is the default";
            return dialog.result();
        }
        ++in.chartQuestions;
        caption = dialog.windowTitle();
        yes = dialog.cmdKylla->text();
        no = dialog.cmdEi->text();
        message = dialog.mmoViesti->toPlainText();
        geometry = dialog.geometry();
        EXPECT_TRUE(dialog.mmoViesti->font().bold());
        // The dialog is still Rejected before any button is pressed.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        dialog.cmdEi->click();
        return dialog.result();
    };
    in.Install("rbtALV");
    EXPECT_EQ(in.chartQuestions, 1);
    EXPECT_EQ(caption, QStringLiteral("Tilikartan korvaaminen"));
    EXPECT_EQ(yes, QStringLiteral("Korvaa tilikartta uudella"));
    EXPECT_EQ(no, QStringLiteral("Säilytä vanha tilikartta"));
    EXPECT_EQ(message, QStringLiteral("Kopioidaanko uusi tilikartta nykyisen päälle?\n"
                                      "Mikäli valitset päällekirjoituksen ja olet muokannut "
                                      "vanhaa tilikarttaa, tarkasta ja korjaa asennuksen jälkeen "
                                      "tilikartta ajan tasalle."));
    // The chart dialog is placed at 10,10 with a height of 130.
    EXPECT_EQ(geometry.topLeft(), QPoint(10, 10));
    EXPECT_EQ(geometry.height(), 130);
    EXPECT_EQ(ReadBytes(in.target + "/pm3data/Tilikartta.pm3"), own);
    EXPECT_EQ(others, QStringList{QStringLiteral("Tiliryhmien korvaaminen")});
    // The groups file is kept because its question was answered Rejected.
    EXPECT_EQ(ReadBytes(in.target + "/pm3data/tiliryhma.pm3"), "old groups");
    EXPECT_TRUE(MemoTexts(in.Memo()).contains(
        QStringLiteral("   ---> säilytetään vanha tiedosto: ") +
        QDir::toNativeSeparators(in.target + "/pm3data/Tilikartta.pm3")));
}

// Yes sets Accepted and No sets Rejected; the last click decides the result.
TEST(ConfirmDialog, YesIsOkAndNoIsCancel)
{
    TfrmVahvistusDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vahvistus"));
    EXPECT_EQ(dialog.cmdKylla->text(), QStringLiteral("Kyllä"));
    EXPECT_EQ(dialog.cmdEi->text(), QStringLiteral("Ei"));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.cmdKylla->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    dialog.cmdEi->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Files that could not be copied are listed in red and success is not claimed; the user
// may remove the cause and install again.
TEST(InstallerWindow, CopyFailuresAreShownInRed)
{
    Installer in;
    // A folder named like the readme file stands in the way, so copying that one file fails.
    ASSERT_TRUE(WriteTestFile(in.target, "/lueminut.txt/este", "a folder in the way"));
    // A desktop shortcut is asked for so the test can see it is not written while the installation
    // has failed.
    in.desktop = true;
    in.Start();
    in.Install("rbtALV");
    const QList<MemoLine> lines = MemoLines(in.Memo());
    QStringList red;
    for (const MemoLine& line : lines) {
        if (line.colour == kRed)
            red.append(line.text);
    }
    // Exactly two red lines: the heading, then the failed copy as source ---> destination.
    EXPECT_EQ(red, (QStringList{QStringLiteral("Seuraavia tiedostoja ei voitu kopioida:"),
                                QStringLiteral("   ") +
                                    QDir::toNativeSeparators(in.dist.folder + "lueminut.txt") +
                                    QStringLiteral(" ---> ") +
                                    QDir::toNativeSeparators(in.target + "/lueminut.txt")}));
    EXPECT_FALSE(MemoTexts(in.Memo()).contains(QStringLiteral("Pelmaro3:n asennus onnistui!")));
    EXPECT_EQ(in.Message()->text(),
              QStringLiteral("Kaikkia tiedostoja ei voitu kopioida - asennus ei onnistunut!"));
    EXPECT_EQ(TextColour(in.Message()), kRed);
    // After a failure the button stays an install button and the path stays editable, so the user
    // can try again.
    EXPECT_EQ(in.Asenna()->text(), QStringLiteral("Asenna"));
    EXPECT_TRUE(in.Asenna()->isEnabled());
    EXPECT_TRUE(in.Path()->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(in.dir.path() + "/Työpöytä"));

    // The second click needs no new edition or path: both are still set from the first attempt.
    ASSERT_TRUE(QDir(in.target + "/lueminut.txt").removeRecursively());
    in.Asenna()->click();
    EXPECT_EQ(MemoTexts(in.Memo()).last(), QStringLiteral("Pelmaro3:n asennus onnistui!"));
    // Success clears the red message, the readme now arrives, and the shortcut chosen earlier is
    // written.
    EXPECT_EQ(in.Message()->text(), QString());
    EXPECT_EQ(ReadBytes(in.target + "/lueminut.txt"), "read me");
    EXPECT_TRUE(QFileInfo::exists(in.dir.path() + "/Työpöytä/" + ShortcutFileName()));
}

} // namespace
