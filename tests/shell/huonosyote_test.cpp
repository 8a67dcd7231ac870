// Bad input through the pages: every text field of every page, found by its object name (and
// every cell editor of the voucher grid), gets overlong text, control characters, a line that
// would start a record of its own, characters Windows-1252 cannot hold, and amounts and dates
// with letters, each confirmed with Enter and the page's save. Nothing may crash, no record
// file may be written wrong, and the only general error is the refusal that names the
// character the code page cannot hold.
#include "bookkeeping/tilikarttasivu.h"
#include "bookkeeping/tosite_fixture.h"
#include "bookkeeping/tositeruudukko.h"
#include "bookkeeping/tositesivu.h"
#include "core/avoimetkirjat.h"
#include "core/recordfilecache.h"
#include "crash/kokonainen.h"
#include "shell/main.h"
#include "shell/navigation.h"
#include "shell/pm3application.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>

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

struct TSyote {
    const char* name;
    QString text;
    bool unencodable = false; // holds a character the code page cannot
};

const TSyote kSyotteet[] = {
    {"overlong letters", QString(4000, QChar(0xC4))},
    {"overlong digits", QString(60, QLatin1Char('9'))},
    {"control characters", QStringLiteral("a\tb\x01"
                                          "c\x7f"
                                          "d\x1b")},
    {"a record of its own", QStringLiteral("x\r\n[99999]\r\nINJ=1\n")},
    {"outside Windows-1252", QStringLiteral("Łódź"), true},
    {"amount with letters", QStringLiteral("12,5x")},
    {"letters alone", QStringLiteral("abc")},
    {"date with letters", QStringLiteral("1.x.2025")},
    {"date past the month", QStringLiteral("31.2.2025a")},
    {"blank", QStringLiteral("   ")},
};

// A page, how it is brought to a valid record being edited, and the buttons that store what
// its fields hold.
struct TSivu {
    int number;
    const char* name;
    std::vector<const char*> saves;
    std::function<void(TfrmMain&)> ready;
    bool grid = false; // the voucher grid's cell editors too
};

const TSivu kSivut[] = {
    {1,
     "tsTilikausi",
     {"cmdPaivitaTilikausi", "cmdLisaaPraktiikka", "cmdTallennaALVtiedot"},
     {}}, // the open year
    {2,
     "tsTosite",
     {"cmdPaivitaTosite"},
     [](TfrmMain& w) { w.tsTosite->edtTositenro->setText(QStringLiteral("1")); },
     true},
    {3,
     "tsTilikartta",
     {"cmdPaivitaTili", "cmdLisaaTili"},
     [](TfrmMain& w) { w.tsTilikartta->edtTilinro->setText(QStringLiteral("3000")); }},
    {13, "tsAsetukset", {}, {}},
    {12, "tsVarmuuskopio", {}, {}},
    {TfrmMain::ReportPage, "tsRaportit", {}, {}},
};

// The fields whose text is stored as it stands: a character the code page cannot hold must be
// refused there with a message that names it.
const QStringList kTekstikentat = {QStringLiteral("edtPraktiikka"), QStringLiteral("edtTilinimi"),
                                   QStringLiteral("edtTiliselite"),
                                   QStringLiteral("grdTapahtuma/selite")};

std::map<QString, QByteArray> RecordFiles(const QString& root)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(root, {QStringLiteral("*.pm3")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        files[it.filePath()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return files;
}

struct BadInput : ::testing::Test {
    std::unique_ptr<TTositeFixture> books;
    std::unique_ptr<TfrmMain> window;
    QStringList shown;

    void Start()
    {
        window.reset();
        TRecordFileCache::Instance().DropAll();
        books = std::make_unique<TTositeFixture>();
        books->Write(books->YearPath() + QStringLiteral("tosite.pm3"),
                     {"[00001]", "tapahtumat=0000101;"});
        books->Write(books->YearPath() + QStringLiteral("tapahtuma.pm3"),
                     {"[0000101]", "tili=3000", "pvm=20250105", "arvo=10,00", "selite=Myynti"});
        ASSERT_TRUE(WriteTestFile(books->Folder, QStringLiteral("pelmaro3.ini"),
                                  "[MAIN]\r\npraktiikka=Koe Oy\r\ntilikausi=2025\r\n"));
        window = std::make_unique<TfrmMain>(books->Folder);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void Deliver(const std::function<void()>& action)
    {
        DeliverGuarded(
            [&] {
                action();
                return true;
            },
            [&](const QString& text) { shown.append(text); });
    }
};

// The page's fields by name, each with the way to its editor.
using TKentat = std::vector<std::pair<QString, std::function<QLineEdit*()>>>;

TKentat Fields(QWidget* page, bool grid)
{
    TKentat kentat;
    for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
        // An editable combo box's edit is known by the box's name.
        const QString name =
            !edit->objectName().isEmpty() ? edit->objectName() : edit->parentWidget()->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QPointer<QLineEdit> guarded(edit);
        kentat.emplace_back(name, [guarded] { return guarded.data(); });
    }
    if (grid) {
        auto* tosite = static_cast<TTositesivu*>(page);
        using C = TTositeruudukko;
        for (const auto& [column, name] : {std::pair{C::ColDate, "pvm"},
                                           {C::ColAccount, "tili"},
                                           {C::ColAmount, "summa"},
                                           {C::ColDescription, "selite"}})
            kentat.emplace_back(QStringLiteral("grdTapahtuma/") + QLatin1String(name),
                                [tosite, column = column]() -> QLineEdit* {
                                    tosite->grdTapahtuma->setFocus();
                                    tosite->grdTapahtuma->GoToCell(1, column);
                                    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
                                });
    }
    return kentat;
}

QStringList PageMessages(QWidget* page)
{
    QStringList messages;
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->objectName().endsWith(QLatin1String("Msg")))
            messages << label->text();
    return messages;
}

TEST_F(BadInput, EveryFieldOfEveryPageTakesItWithoutCrashOrAWrongFile)
{
    QStringList walked;
    QStringList named; // text fields where the refusal named the character
    for (const TSivu& sivu : kSivut) {
        // Each field on a window of its own, the rest of the page valid.
        for (int field = 0;; ++field) {
            Start();
            if (HasFatalFailure())
                return;
            emit window->pnlMenu->ItemClicked(sivu.number);
            QWidget* page = window->findChild<QWidget*>(QLatin1String(sivu.name));
            ASSERT_NE(page, nullptr) << sivu.name;
            ASSERT_EQ(window->pgSivut->currentWidget(), page) << sivu.name;
            const TKentat kentat = Fields(page, sivu.grid);
            if (field >= int(kentat.size()))
                break;
            const auto& [name, open] = kentat[size_t(field)];
            walked << name;
            for (const TSyote& syote : kSyotteet) {
                SCOPED_TRACE(QStringLiteral("%1 %2: %3")
                                 .arg(QLatin1String(sivu.name), name, QLatin1String(syote.name))
                                 .toStdString());
                const auto before = RecordFiles(books->Root);
                shown.clear();
                Deliver([&] {
                    if (sivu.ready)
                        sivu.ready(*window); // a save may have moved the page on
                    QLineEdit* edit = open();
                    if (!edit || !edit->isEnabled() || edit->isReadOnly())
                        return;
                    edit->setFocus();
                    edit->selectAll();
                    edit->insert(syote.text); // as pasted: control characters come along
                    QTest::keyClick(edit, Qt::Key_Return);
                });
                for (const char* save : sivu.saves) {
                    auto* button = page->findChild<QPushButton*>(QLatin1String(save));
                    ASSERT_NE(button, nullptr) << save;
                    if (button->isEnabled() && button->isVisible())
                        Deliver([&] { Press(button); });
                }
                for (const QString& text : shown)
                    EXPECT_TRUE(syote.unencodable && text.contains(QStringLiteral("'Ł'")))
                        << text.left(200).toStdString();
                if (syote.unencodable &&
                    (shown + PageMessages(page)).join(QLatin1Char('|')).contains(QChar(0x141)))
                    named << name;
                const auto after = RecordFiles(books->Root);
                if (syote.unencodable)
                    EXPECT_TRUE(after == before) << "a file changed";
                for (const auto& [path, bytes] : after) {
                    EXPECT_TRUE(Whole(path)) << path.toStdString();
                    EXPECT_FALSE(bytes.contains("\n[99999]") || bytes.contains("\nINJ="))
                        << path.toStdString();
                }
                if (HasFatalFailure())
                    return;
            }
        }
    }
    // Every field walked, not a page that lost its fields on the way.
    const QStringList expected = {"edtPraktiikka",      "edtTilikausi",        "edtAlkupvm",
                                  "edtLoppupvm",        "edtKayttoomaisuus",   "edtVaihtoomaisuus",
                                  "edtVaraukset",       "edtPoistoprosentti",  "edtALV",
                                  "edtYtunnus",         "edtPuhelin",          "edtTositenro",
                                  "edtTositehaku",      "grdTapahtuma/pvm",    "grdTapahtuma/tili",
                                  "grdTapahtuma/summa", "grdTapahtuma/selite", "edtTilinro",
                                  "edtTilinimi",        "edtTiliselite",       "edtALVpros",
                                  "edtSijoituspaikka",  "edtPraktiikkaOtsikko"};
    EXPECT_EQ(walked, expected) << walked.join(QLatin1Char(' ')).toStdString();
    for (const QString& name : kTekstikentat)
        EXPECT_TRUE(named.contains(name)) << name.toStdString() << " took 'Ł' without a word";
    window.reset();
}

} // namespace
