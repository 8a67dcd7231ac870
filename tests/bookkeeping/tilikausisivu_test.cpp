// The practitioners and fiscal years page driven through its named controls, each test in
// a program folder of its own.
#include "tilikausisivu_fixture.h"

#include "core/apufunktiot.h"
#include "core/tilikausi.h"
#include "core/tositteet.h"

#include <QSignalSpy>

namespace
{

// Compared against the WindowText colour of the message label: green for guidance, red for
// refusals.
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
// Refusal text used both by the field's live filtering and by the handlers when a name is refused.
const QString kSpecial =
    QStringLiteral("Ammatinharjoittajan nimessä ei saa käyttää erikoismerkkejä!");

TEST_F(FiscalYearPage, NameFieldDropsForbiddenCharactersAndRefusesPaths)
{
    Start();
    struct Case {
        QString typed;
        QString kept;
        bool refused;
        bool addable;
    };
    // Each case holds the pasted text, what the field keeps, whether the refusal message appears
    // and whether Add becomes enabled. For example, "Acme/Oy" loses the slash, is refused, and yet
    // "AcmeOy" can be added; "..", "..x" and ".piilo" keep their dots and cannot be added.
    const Case cases[] = {
        // What is left after the forbidden character is a good new name.
        {QStringLiteral("Acme/Oy"), QStringLiteral("AcmeOy"), true, true},
        {QStringLiteral("*?<>"), QString(), true, false},
        {QStringLiteral(".."), QStringLiteral(".."), true, false},
        {QStringLiteral("../x"), QStringLiteral("..x"), true, false},
        {QStringLiteral(".piilo"), QStringLiteral(".piilo"), true, false},
        {QStringLiteral("Äijälä Oy, Ky-ä."), QStringLiteral("Äijälä Oy, Ky-ä."), false, true},
    };
    QLineEdit* name = Edit("edtPraktiikka");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // setText delivers the whole string in one change, so the filter must strip several
        // characters at once.
        name->setText(c.typed); // pasted at once
        EXPECT_EQ(name->text(), c.kept);
        // Accepted text leaves the message empty, which also checks that the previous case's
        // refusal has been cleared.
        EXPECT_EQ(Message(), c.refused ? kSpecial : QString());
        if (c.refused)
            EXPECT_EQ(MessageColour(), kRed);
        EXPECT_EQ(Button("cmdLisaaPraktiikka")->isEnabled(), c.addable);
        // Start opens no practitioner, so Rename stays disabled whatever is typed.
        EXPECT_FALSE(Button("cmdRenamePraktiikka")->isEnabled());
    }
    // Typed key by key, the special character goes the moment it is typed.
    Type(name, QStringLiteral("Acme/"));
    EXPECT_EQ(name->text(), QStringLiteral("Acme"));
    EXPECT_EQ(Message(), kSpecial);
}

TEST_F(FiscalYearPage, AddingPractitionersAsksForWhatIsMissing)
{
    Start();
    EXPECT_EQ(window.LastShown(), 1);
    EXPECT_EQ(Message(), QStringLiteral("Lisää ammatinharjoittaja!"));
    EXPECT_EQ(MessageColour(), kGreen);
    EXPECT_TRUE(page->pnlTilikausi->isHidden());

    // Forced on so that the handler's own blank-name check can be reached; spaces alone do not
    // enable the button.
    Button("cmdLisaaPraktiikka")->setEnabled(true);
    Type(Edit("edtPraktiikka"), QStringLiteral("  "));
    page->cmdLisaaPraktiikkaClick();
    EXPECT_EQ(Message(), QStringLiteral("Syötä ammatinharjoittajan nimi!"));

    // The surrounding spaces are trimmed, so the folder is created as "Acme Oy".
    Type(Edit("edtPraktiikka"), QStringLiteral(" Acme Oy "));
    ASSERT_TRUE(Button("cmdLisaaPraktiikka")->isEnabled());
    QTest::mouseClick(Button("cmdLisaaPraktiikka"), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(root() + QStringLiteral("Acme Oy")).isDir());
    EXPECT_EQ(Message(), QStringLiteral("Lisää tilikausi!"));
    EXPECT_EQ(books->CurrentPractitioner(), QStringLiteral("Acme Oy"));
    EXPECT_EQ(page->TreeView->currentItem(), Node(QStringLiteral("Acme Oy")));
    EXPECT_FALSE(page->pnlTilikausi->isHidden()) << "a practitioner without years gets the form";
    EXPECT_FALSE(Button("cmdLisaaPraktiikka")->isEnabled());

    // Written behind the page's back; the year count of 1 after adding Beta shows that the counts
    // are taken from disk again.
    WriteYear(QStringLiteral("Acme Oy"), 2005);
    Type(Edit("edtPraktiikka"), QStringLiteral("Beta"));
    QTest::mouseClick(Button("cmdLisaaPraktiikka"), Qt::LeftButton);
    EXPECT_EQ(Message(), QStringLiteral("Tiedot lisätty!"));
    EXPECT_EQ(books->PractitionerCount(), 2);
    EXPECT_EQ(books->FiscalYearCount(), 1);

    // The same name in other letters is the same practitioner, on any file system.
    Type(Edit("edtPraktiikka"), QStringLiteral("ACME OY"));
    EXPECT_FALSE(Button("cmdLisaaPraktiikka")->isEnabled());
    // Called directly past the disabled button: no folder is made and Acme stays current.
    page->cmdLisaaPraktiikkaClick();
    EXPECT_EQ(QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Acme Oy"), QStringLiteral("Beta")}));
    EXPECT_EQ(books->CurrentPractitioner(), QStringLiteral("Acme Oy"));
}

TEST_F(FiscalYearPage, RenameIgnoresLetterCaseAndNeverReplacesAFolder)
{
    // Lower-case folders, so "ACME" and "BETA" differ from existing names only in letter case.
    QDir().mkpath(root() + QStringLiteral("acme"));
    QDir().mkpath(root() + QStringLiteral("beta"));
    WriteYear(QStringLiteral("acme"), 2005);
    Start();
    Click(Node(QStringLiteral("acme")));
    // With no year open the title is the bare prefix, trailing space included.
    EXPECT_EQ(window.title, QStringLiteral("Pelmaro3 "));
    EXPECT_TRUE(Button("cmdPoistaPraktiikka")->isEnabled());

    // "ACME" equals the current "acme" when case is ignored, so it is neither a new name nor a
    // rename, and Delete goes off as well while the field differs from the selection.
    Type(Edit("edtPraktiikka"), QStringLiteral("ACME"));
    EXPECT_FALSE(Button("cmdLisaaPraktiikka")->isEnabled());
    EXPECT_FALSE(Button("cmdRenamePraktiikka")->isEnabled());
    EXPECT_FALSE(Button("cmdPoistaPraktiikka")->isEnabled());

    Type(Edit("edtPraktiikka"), QStringLiteral("BETA"));
    EXPECT_FALSE(Button("cmdRenamePraktiikka")->isEnabled()) << "another practitioner's name";

    // Even if asked, a rename onto an existing folder fails and loses nothing.
    page->cmdRenamePraktiikkaClick();
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "Nimeämisvirhe. Vältä erikoismerkkejä yrityksen nimessä!")});
    EXPECT_EQ(Message(), QStringLiteral("Nimenvaihto ei onnistunut"));
    // A failed rename leaves no practitioner current.
    EXPECT_EQ(books->CurrentPractitioner(), QString());
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("acme/2005/tilikausi.pm3")));

    // Reselect, since the failed rename cleared the selection.
    Click(Node(QStringLiteral("acme")));
    Type(Edit("edtPraktiikka"), QStringLiteral("Acme Oy"));
    ASSERT_TRUE(Button("cmdRenamePraktiikka")->isEnabled());
    QTest::mouseClick(Button("cmdRenamePraktiikka"), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("Acme Oy/2005/tilikausi.pm3")));
    EXPECT_EQ(books->PractitionerNames(),
              (QStringList{QStringLiteral("Acme Oy"), QStringLiteral("beta")}));
    EXPECT_EQ(books->CurrentPractitioner(), QStringLiteral("Acme Oy"));
    // The renamed practitioner has a year, so the form waits for a year to be picked.
    EXPECT_TRUE(page->pnlTilikausi->isHidden());
}

TEST_F(FiscalYearPage, TreeShowsYearFoldersNewestFirst)
{
    // Written out of order, so the newest-first order has to come from the page and not from the
    // disk.
    for (int year : {2004, 2006, 2005})
        WriteYear(QStringLiteral("Acme"), year);
    // "tmp" and "20x5" are not years, so they stay out of the tree and out of the count of 3.
    QDir().mkpath(root() + QStringLiteral("Acme/tmp"));
    QDir().mkpath(root() + QStringLiteral("Acme/20x5"));
    QDir().mkpath(root() + QStringLiteral("Beta"));
    Start();
    EXPECT_EQ(
        Children(QStringLiteral("Acme")),
        (QStringList{QStringLiteral("2006"), QStringLiteral("2005"), QStringLiteral("2004")}));
    EXPECT_EQ(Children(QStringLiteral("Beta")), QStringList());
    EXPECT_EQ(books->PractitionerCount(), 2);
    EXPECT_EQ(books->FiscalYearCount(), 3);
    // Noodi reads back a node's practitioner name, year and level: level 2 for a year row, 1 for a
    // practitioner row.
    const NoodiRec year = TTilikausisivu::Noodi(Node(QStringLiteral("Acme"))->child(0));
    EXPECT_EQ(year.name, QStringLiteral("Acme"));
    EXPECT_EQ(year.year, 2006);
    EXPECT_EQ(year.level, 2);
    EXPECT_EQ(TTilikausisivu::Noodi(Node(QStringLiteral("Beta"))).level, 1);

    ClickYear(QStringLiteral("Acme"), 2005);
    EXPECT_EQ(books->CurrentYear(), 2005);
    EXPECT_EQ(window.title, QStringLiteral("Pelmaro3 , Acme, tilikausi 2005"));
    EXPECT_EQ(Edit("edtTilikausi")->text(), QStringLiteral("2005"));
    EXPECT_EQ(Edit("edtAlkupvm")->text(), QStringLiteral("1.1.2005"));
    EXPECT_TRUE(Button("cmdPoistaTilikausi")->isEnabled());
    EXPECT_FALSE(Button("cmdPaivitaTilikausi")->isEnabled());
    // The voucher list follows the opened year.
    EXPECT_EQ(books->VoucherList()->Year, 2005);
}

TEST_F(FiscalYearPage, TypingANewYearPreparesItsForm)
{
    QDir().mkpath(root() + QStringLiteral("Acme"));
    Start();
    Click(Node(QStringLiteral("Acme")));
    QLineEdit* year = Edit("edtTilikausi");
    // "05" is not a whole year, so no dates are filled in and Save stays off.
    QTest::keyClicks(year, QStringLiteral("05"));
    EXPECT_EQ(Edit("edtAlkupvm")->text(), QString());
    EXPECT_FALSE(Button("cmdPaivitaTilikausi")->isEnabled());
    // A four-digit year fills in 1.1 and 31.12 of that year.
    Type(year, QStringLiteral("2005"));
    EXPECT_EQ(Edit("edtAlkupvm")->text(), QStringLiteral("1.1.2005"));
    EXPECT_EQ(Edit("edtLoppupvm")->text(), QStringLiteral("31.12.2005"));
    EXPECT_EQ(Message(), QStringLiteral("Uuden tilikauden perustaminen"));
    EXPECT_EQ(MessageColour(), kGreen);
    EXPECT_TRUE(Button("cmdPaivitaTilikausi")->isEnabled());
    EXPECT_EQ(Button("cmdPaivitaTilikausi")->text(), QStringLiteral("Tallenna uusi tilikausi"));
    EXPECT_FALSE(books->YearOpen()) << "nothing can be saved into a year not yet made";
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("Acme/2005"))) << "saved only on Save";
}

TEST_F(FiscalYearPage, SavingANewYearChecksAndStoresTheForm)
{
    QDir().mkpath(root() + QStringLiteral("Acme"));
    // A group of laji 22 is what makes the ALV field appear; without this file the field is
    // hidden, as VatFieldOnlyWithVatBookkeeping checks.
    WriteFile(QStringLiteral("pm3data/tiliryhma.pm3"), "[22]\r\nnimi=ALV\r\nlaji=22\r\n");
    Start();
    Click(Node(QStringLiteral("Acme")));
    Type(Edit("edtTilikausi"), QStringLiteral("2005"));
    struct Case {
        const char* field;
        QString text;
        QString message;
    };
    // A case with a message types a bad value and expects Save to refuse it in red without making
    // the folder. A case with an empty message only types a good value, so the earlier field stops
    // failing before the next one is tested.
    const Case refused[] = {
        {"edtAlkupvm", QStringLiteral("31.2.2005"), QStringLiteral("Alkamispvm virheellinen!")},
        {"edtAlkupvm", QStringLiteral("1,2,2005"), QString()},
        {"edtLoppupvm", QStringLiteral("31.4.2005"), QStringLiteral("Päättymispvm virheellinen!")},
        {"edtLoppupvm", QStringLiteral("31.12.2005"), QString()},
        {"edtKayttoomaisuus", QStringLiteral("12a"),
         QStringLiteral("Käyttöomaisuus virheellinen!")},
        {"edtKayttoomaisuus", QString(), QString()},
        {"edtPoistoprosentti", QStringLiteral("x"),
         QStringLiteral("Poistoprosentti virheellinen!")},
        {"edtPoistoprosentti", QString(), QString()},
        {"edtALV", QStringLiteral("1-"), QStringLiteral("ALV väärin!")},
    };
    for (const Case& c : refused) {
        Type(Edit(c.field), c.text);
        if (c.message.isEmpty())
            continue;
        page->cmdPaivitaTilikausiClick();
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(MessageColour(), kRed);
        EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("Acme/2005")))
            << c.message.toStdString();
    }
    Type(Edit("edtALV"), QStringLiteral("-123,45"));
    EXPECT_EQ(Edit("edtAlkupvm")->text(), QStringLiteral("1.2.2005")) << "commas become points";
    QTest::mouseClick(Button("cmdPaivitaTilikausi"), Qt::LeftButton);
    EXPECT_EQ(Message(), QStringLiteral("Tilkauden tiedot tallennettu!"));
    EXPECT_EQ(MessageColour(), kGreen);
    // Dates are stored as yyyymmdd, so 1.2.2005 becomes 20050201. Blank amounts are saved as 0,00,
    // the blank percentage as 0 and the lock as 0, in this key order.
    EXPECT_EQ(YearFile(QStringLiteral("Acme"), 2005),
              QByteArray("[TILIKAUSI]\r\nalkupvm=20050201\r\nloppupvm=20051231\r\nlukitus=0\r\n"
                         "kayttoomaisuus=0,00\r\nvaihtoomaisuus=0,00\r\nvaraukset=0,00\r\n"
                         "poistoprosentti=0\r\nalv=-123,45\r\n"));
    EXPECT_EQ(books->CurrentYear(), 2005);
    EXPECT_EQ(Children(QStringLiteral("Acme")), QStringList{QStringLiteral("2005")});
    // Once saved, the year is no longer new, and Save stays off until something changes.
    EXPECT_EQ(Button("cmdPaivitaTilikausi")->text(), QStringLiteral("Tallenna"));
    EXPECT_FALSE(Button("cmdPaivitaTilikausi")->isEnabled());
    EXPECT_EQ(Find<QLabel>("lblVelkaValtiolle")->text(), QStringLiteral("(negatiivinen ALV)"));
}

TEST_F(FiscalYearPage, ChangeDetectionEnablesSaveOnlyForRealChanges)
{
    // Stored values 100,00 and 5,00 are what the edits below are compared against.
    WriteYear(QStringLiteral("Acme"), 2005, "kayttoomaisuus=100,00\r\nalv=5,00\r\n");
    Start();
    // Start opened this year on its own, since it is the only year of the only practitioner.
    ASSERT_EQ(books->CurrentYear(), 2005);
    QPushButton* save = Button("cmdPaivitaTilikausi");
    QCheckBox* lock = Find<QCheckBox>("cbxLukitus");
    EXPECT_FALSE(save->isEnabled());

    lock->click();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(Message(), QStringLiteral("Tallenna tekemäsi muutokset, jos haluat ne voimaan!"));
    EXPECT_EQ(MessageColour(), kGreen);
    // Undoing the click disables Save again, so changes are judged against the stored values
    // rather than by any edit having happened.
    lock->click();
    EXPECT_FALSE(save->isEnabled());

    // "100" and "100.00" equal the stored 100,00 and "100,01" differs from it; "1x" is invalid and
    // does not count as a change.
    const std::pair<QString, bool> balances[] = {
        {QStringLiteral("100"), false},
        {QStringLiteral("100,01"), true},
        {QStringLiteral("1x"), false},
        {QStringLiteral("100.00"), false},
    };
    for (const auto& [text, enabled] : balances) {
        Type(Edit("edtKayttoomaisuus"), text);
        EXPECT_EQ(save->isEnabled(), enabled) << text.toStdString();
    }
    // The commas are turned into points, and the changed end date enables Save.
    Type(Edit("edtLoppupvm"), QStringLiteral("30,6,2006"));
    EXPECT_EQ(Edit("edtLoppupvm")->text(), QStringLiteral("30.6.2006"));
    EXPECT_TRUE(save->isEnabled());
    Type(Edit("edtLoppupvm"), QStringLiteral("31.12.2005"));
    EXPECT_FALSE(save->isEnabled());

    // The lock takes effect only when saved.
    lock->click();
    // YearLocked reports the stored lock, not the checkbox.
    EXPECT_FALSE(books->YearLocked());
    save->click();
    EXPECT_TRUE(books->YearLocked());
    EXPECT_FALSE(Find<QLabel>("imgLukko")->isHidden());
    EXPECT_TRUE(YearFile(QStringLiteral("Acme"), 2005).contains("lukitus=1\r\n"));
}

TEST_F(FiscalYearPage, VatNoteFollowsTheVatField)
{
    WriteFile(QStringLiteral("pm3data/tiliryhma.pm3"), "[22]\r\nnimi=ALV\r\nlaji=22\r\n");
    WriteYear(QStringLiteral("Acme"), 2005);
    Start();
    QLabel* note = Find<QLabel>("lblVelkaValtiolle");
    EXPECT_FALSE(Edit("edtALV")->isHidden());
    // The sign of the value chooses the note; "-" and "0" clear it. Order matters: the empty field
    // keeps the note left by the case before it.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("-123,45"), QStringLiteral("(negatiivinen ALV)")},
        {QString(), QStringLiteral("(negatiivinen ALV)")}, // an empty field keeps the note
        {QStringLiteral("123,45"), QStringLiteral("(velka valtiolle)")},
        {QStringLiteral("-"), QString()},
        {QStringLiteral("12"), QStringLiteral("(velka valtiolle)")},
        {QStringLiteral("0"), QString()},
    };
    for (const auto& [vat, shown] : cases) {
        Type(Edit("edtALV"), vat);
        EXPECT_EQ(note->text(), shown) << vat.toStdString();
    }
}

TEST_F(FiscalYearPage, VatFieldOnlyWithVatBookkeeping)
{
    WriteYear(QStringLiteral("Acme"), 2005);
    Start();
    EXPECT_TRUE(Edit("edtALV")->isHidden());
    EXPECT_TRUE(Find<QLabel>("lblVelkaValtiolle")->isHidden());
    // Hidden, but still holding its default text.
    EXPECT_EQ(Find<QLabel>("lblVelkaValtiolle")->text(), QStringLiteral("(jäämä)"));
}

TEST_F(FiscalYearPage, DeletingTheOpenYearLeavesThePractitionerWithAnEmptyForm)
{
    WriteYear(QStringLiteral("Acme"), 2005);
    WriteYear(QStringLiteral("Acme"), 2006);
    Start();
    // Start opens the newest year.
    ASSERT_EQ(books->CurrentYear(), 2006);

    // Declined: the dialog's contents are recorded and the folder stays.
    answer = false;
    QTest::mouseClick(Button("cmdPoistaTilikausi"), Qt::LeftButton);
    // Six entries in the order Confirm records them: title, "WxH", OK text, Cancel text, then the
    // two message lines.
    EXPECT_EQ(confirmed,
              (QStringList{QStringLiteral("Tilikauden poistaminen"), QStringLiteral("300x130"),
                           QStringLiteral("Poista"), QStringLiteral("Ei"),
                           QStringLiteral("Olet poistamassa tilikautta 2006 tositteineen."),
                           QStringLiteral("Poistetaanko tiedot?")}));
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("Acme/2006")));

    answer = true;
    QTest::mouseClick(Button("cmdPoistaTilikausi"), Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("Acme/2006")));
    // Moved into the fixture's trash rather than removed outright.
    EXPECT_TRUE(QFileInfo::exists(trash() + QStringLiteral("2006/tilikausi.pm3")));
    EXPECT_EQ(Children(QStringLiteral("Acme")), QStringList{QStringLiteral("2005")});
    EXPECT_EQ(books->CurrentPractitioner(), QStringLiteral("Acme"));
    // After deleting the open year, the practitioner row is current, with an empty, editable year
    // field and Delete off.
    EXPECT_EQ(page->TreeView->currentItem(), Node(QStringLiteral("Acme")));
    EXPECT_FALSE(page->pnlTilikausi->isHidden());
    EXPECT_EQ(Edit("edtTilikausi")->text(), QString());
    EXPECT_TRUE(Edit("edtTilikausi")->isEnabled());
    EXPECT_FALSE(Button("cmdPoistaTilikausi")->isEnabled());
}

TEST_F(FiscalYearPage, DeletingAPractitionerConfirmsAndTrashesItsBooks)
{
    WriteYear(QStringLiteral("Acme"), 2005);
    QDir().mkpath(root() + QStringLiteral("Beta"));
    Start();
    Click(Node(QStringLiteral("Acme")));
    answer = true;
    QTest::mouseClick(Button("cmdPoistaPraktiikka"), Qt::LeftButton);
    // Title, size, two button texts and two message lines.
    ASSERT_EQ(confirmed.size(), 6);
    EXPECT_EQ(confirmed[0], QStringLiteral("Ammatinharjoittajan tietojen poistaminen"));
    EXPECT_EQ(confirmed[1], QStringLiteral("500x130"));
    EXPECT_EQ(confirmed[4], QStringLiteral("Olet poistamassa yrityksen \"Acme\" tietoja. Samalla "
                                           "poistetaan ko. toiminimen kaikki tilikaudet "
                                           "tositteineen."));
    EXPECT_EQ(confirmed[5], QStringLiteral("Poistetaanko tiedot?"));
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("Acme")));
    // The whole practitioner folder, years included, goes to the trash.
    EXPECT_TRUE(QFileInfo::exists(trash() + QStringLiteral("Acme/2005/tilikausi.pm3")));
    EXPECT_EQ(books->PractitionerNames(), QStringList{QStringLiteral("Beta")});
    EXPECT_EQ(books->CurrentPractitioner(), QString());
    EXPECT_TRUE(page->pnlTilikausi->isHidden());
}

TEST_F(FiscalYearPage, NoNameReachesOutsideTheDataRoot)
{
    // folder()/x is where "../x" leads from the data root; it must survive every name tried.
    QDir().mkpath(folder() + QStringLiteral("x/2005"));
    WriteYear(QStringLiteral("Acme"), 2005);
    Start();
    // Lists folder() with hidden entries, so anything created beside pm3data or the home folder
    // would show up.
    const auto outside = [&] {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QStringList before = outside();
    const QString names[] = {QStringLiteral(".."), QStringLiteral("../x"),
                             QStringLiteral("x/../../y"), QStringLiteral("..\\x"),
                             QStringLiteral(".")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Past the field's own filtering, as if typed into a field that let it through.
        {
            const QSignalBlocker blocker(Edit("edtPraktiikka"));
            Edit("edtPraktiikka")->setText(name);
        }
        page->cmdLisaaPraktiikkaClick();
        EXPECT_EQ(Message(), kSpecial);

        // Acme is made current so the rename has a source whose year file must stay where it is.
        books->SelectPractitioner(QStringLiteral("Acme"));
        page->cmdRenamePraktiikkaClick();
        EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("Acme/2005/tilikausi.pm3")));

        books->OpenFiscalYear(name, 2005); // as if the name had ever been opened
        answer = true;
        page->cmdPoistaPraktiikkaClick();
        EXPECT_EQ(Message(), QStringLiteral("Tietojen poistaminen ei onnistunut!"));
        {
            const QSignalBlocker blocker(Edit("edtTilikausi"));
            Edit("edtTilikausi")->setText(QStringLiteral("2005"));
        }
        // Tried with the bad name current and year 2005 in the field.
        page->cmdPoistaTilikausiClick();
        // Forces the form open so that the save reaches its name check.
        page->EnableFiscalYearForm();
        {
            const QSignalBlocker blocker(Edit("edtPraktiikka"));
            Edit("edtPraktiikka")->setText(name);
        }
        Edit("edtTilikausi")->setText(QStringLiteral("2007"));
        Edit("edtAlkupvm")->setText(QStringLiteral("1.1.2007"));
        Edit("edtLoppupvm")->setText(QStringLiteral("31.12.2007"));
        // The name in the field is what gets checked, not the practitioner that is current.
        page->cmdPaivitaTilikausiClick();
        EXPECT_EQ(Message(), QStringLiteral("Nimessä ei saa olla erikoismerkkejä!"));
        EXPECT_EQ(outside(), before);
        EXPECT_TRUE(QFileInfo::exists(folder() + QStringLiteral("x/2005")));
        // After each name the data root still holds Acme and nothing else.
        EXPECT_EQ(QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Acme")});
    }
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("Acme/2005/tilikausi.pm3")));
    // The trash was never created, so nothing was deleted.
    EXPECT_FALSE(QFileInfo::exists(trash()));
}

TEST_F(FiscalYearPage, YearFolderWithoutRecordOpensAsANewYear)
{
    // A year folder without a tilikausi.pm3 in it.
    QDir().mkpath(root() + QStringLiteral("Acme/2005"));
    Start();
    ClickYear(QStringLiteral("Acme"), 2005);
    EXPECT_EQ(books->CurrentYear(), 2005);
    EXPECT_EQ(Edit("edtTilikausi")->text(), QStringLiteral("2005"));
    // No record, so no dates; saving it counts as creating a new year.
    EXPECT_EQ(Edit("edtAlkupvm")->text(), QString());
    EXPECT_EQ(Button("cmdPaivitaTilikausi")->text(), QStringLiteral("Tallenna uusi tilikausi"));
    EXPECT_TRUE(Button("cmdPaivitaTilikausi")->isEnabled());
    EXPECT_EQ(Message(), QString());
}

TEST_F(FiscalYearPage, AYearLongerThanTheReportMonthsOpensWithAWarning)
{
    // 1.1.2005 to 30.6.2007 spans 12 + 12 + 6 = 30 months.
    WriteFile(QStringLiteral("pm3data/Acme/2005/tilikausi.pm3"),
              "[TILIKAUSI]\r\nalkupvm=20050101\r\nloppupvm=20070630\r\n");
    Start();
    ClickYear(QStringLiteral("Acme"), 2005);
    EXPECT_EQ(books->CurrentYear(), 2005);
    EXPECT_EQ(books->FiscalYearRecord()->MonthCount(), 30);
    EXPECT_EQ(MessageColour(), kRed);
    // The red warning names the month count.
    EXPECT_TRUE(Message().contains(QStringLiteral("30")));
}

TEST_F(FiscalYearPage, HintsOfTheFormControls)
{
    WriteFile(QStringLiteral("pm3data/tiliryhma.pm3"), "[22]\r\nnimi=ALV\r\nlaji=22\r\n");
    WriteYear(QStringLiteral("Acme"), 2005);
    Start();
    auto* memo = Find<QPlainTextEdit>("mmoTilikausiNeuvo");
    EXPECT_EQ(
        Find<QCheckBox>("cbxLukitus")->toolTip(),
        QStringLiteral("Tilikauden lukitseminen estää tallennettujen tositteiden muuttamisen"));
    const std::pair<QWidget*, QString> cases[] = {
        {Find<QCheckBox>("cbxLukitus"), QStringLiteral("Lukitun tilikauden tositteita ei voi")},
        {Edit("edtKayttoomaisuus"), QStringLiteral("Poistolaskelma laskee")},
        {Edit("edtVaihtoomaisuus"), QStringLiteral("Kirjausvalikon vaihto-omaisuuden")},
        {Edit("edtVaraukset"), QStringLiteral("Tuloslaskelma laskee")},
        {Edit("edtALV"), QStringLiteral("ALV:n jäämäarvo.")},
        {page->pnlTilikausi, QString()},
    };
    // An Enter event sent directly stands in for the pointer moving onto the control.
    for (const auto& [control, start] : cases) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(control, &enter);
        EXPECT_TRUE(memo->toPlainText().startsWith(start)) << control->objectName().toStdString();
        // The empty check is needed for the panel row, because startsWith of an empty string is
        // always true; it shows that the panel clears the hint.
        EXPECT_EQ(memo->toPlainText().isEmpty(), start.isEmpty());
    }
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(Edit("edtALV"), &enter);
    EXPECT_TRUE(memo->toPlainText().contains(
        QStringLiteral("kohdasta \"Kohdekuukausi kkvvvv\" kauden viimeinen kuukausi.")));
    EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral("perustetaan Pelmaro3:een.")));
}

TEST(PoistoDlg, DefaultsButtonsAndResult)
{
    TfrmPoistoDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Poisto"));
    EXPECT_EQ(dialog.cmdOk->text(), QStringLiteral("Kyllä"));
    EXPECT_EQ(dialog.cmdCancel->text(), QStringLiteral("Ei"));
    EXPECT_TRUE(dialog.mmoViesti->isReadOnly());
    EXPECT_TRUE(dialog.mmoViesti->font().bold());
    EXPECT_EQ(dialog.mmoViesti->font().pixelSize(), 13);
    dialog.resize(300, 130);
    dialog.show();
    // At width 300 each button is 145 wide and Cancel starts at 153.
    EXPECT_EQ(dialog.cmdOk->width(), 145);
    EXPECT_EQ(dialog.cmdCancel->width(), 145);
    EXPECT_EQ(dialog.cmdCancel->x(), 153);
    dialog.resize(500, 130);
    // At width 500, Cancel starts at 253 and is 245 wide: each button takes half of the 200 extra
    // pixels.
    EXPECT_EQ(dialog.cmdCancel->geometry(),
              QRect(253, dialog.cmdCancel->y(), 245, dialog.cmdCancel->height()));

    // Rejecting before the dialog is shown still sets the result; then OK is clicked in the shown
    // dialog and the result becomes Accepted.
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.show();
    dialog.cmdOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace

namespace
{

// The form always belongs to the highlighted node, however it became current: the
// expander arrow of another practitioner, the arrow keys, a click.
TEST_F(FiscalYearPage, EveryWayOfMakingANodeCurrentSelectsIt)
{
    WriteYear(QStringLiteral("Acme"), 2005);
    WriteYear(QStringLiteral("Beta"), 2006);
    Start();
    ClickYear(QStringLiteral("Acme"), 2005);
    ASSERT_EQ(books->CurrentYear(), 2005);

    QTreeWidgetItem* beta = Node(QStringLiteral("Beta"));
    ASSERT_FALSE(beta->isExpanded());
    const QRect row = page->TreeView->visualItemRect(beta);
    // Half an indentation to the left of the row is the middle of the expander area, which is
    // outside the rectangle visualItemRect gives.
    const QPoint arrow(row.left() - page->TreeView->indentation() / 2, row.center().y());
    QTest::mouseClick(page->TreeView->viewport(), Qt::LeftButton, {}, arrow);
    // Confirms that the click landed on the arrow and not on the row.
    ASSERT_TRUE(beta->isExpanded());
    EXPECT_EQ(page->TreeView->currentItem(), beta);
    EXPECT_EQ(books->CurrentPractitioner(), QStringLiteral("Beta"));
    EXPECT_EQ(Edit("edtPraktiikka")->text(), QStringLiteral("Beta"));
    EXPECT_FALSE(books->YearOpen()) << "Acme's year is not left open under Beta";

    page->TreeView->setFocus();
    // Beta is expanded, so Down moves onto its only year, 2006, and opens it.
    QTest::keyClick(page->TreeView, Qt::Key_Down);
    EXPECT_EQ(books->CurrentPractitioner(), QStringLiteral("Beta"));
    EXPECT_EQ(books->CurrentYear(), 2006);
    EXPECT_EQ(Edit("edtTilikausi")->text(), QStringLiteral("2006"));
    // Up goes back to the Beta row and closes the year.
    QTest::keyClick(page->TreeView, Qt::Key_Up);
    EXPECT_FALSE(books->YearOpen());
    EXPECT_FALSE(page->pnlTilikausi->isVisible()) << "a practitioner with years waits for one";
}

// "Has fiscal years" means a plain folder named by a year: a stray file of that name does
// not hide the form that lets the first year be added.
TEST_F(FiscalYearPage, AStrayFileNamedLikeAYearStillLetsAYearBeAdded)
{
    WriteYear(QStringLiteral("Acme"), 2005);
    // "2025" is a file, not a folder, so Beta still counts as a practitioner without years.
    WriteFile(QStringLiteral("pm3data/Beta/2025"), "stray");
    Start();
    Click(Node(QStringLiteral("Beta")));
    EXPECT_TRUE(page->pnlTilikausi->isVisible());
    EXPECT_TRUE(Edit("edtTilikausi")->isEnabled());
    Type(Edit("edtTilikausi"), QStringLiteral("2026"));
    EXPECT_TRUE(Button("cmdPaivitaTilikausi")->isEnabled());
}

// Every reopen (start-up, a restore) that lands on a practitioner without years shows this
// page with its message: the headers are off and there is no other way on.
TEST_F(FiscalYearPage, EveryReopenOnAPractitionerWithoutYearsShowsThisPage)
{
    WriteYear(QStringLiteral("Beta"), 2005);
    QDir().mkpath(root() + QStringLiteral("Acme"));
    Start();
    // Twice, so that a reopen made while this page is already showing gives the same result as the
    // first one.
    for (int reopen = 0; reopen < 2; ++reopen) {
        // Cleared each pass, so LastShown reflects only this reopen.
        window.shown.clear();
        // Acme has no year 2007; the reopen still lands on Acme.
        page->OpenLastBooks(QStringLiteral("Acme"), 2007);
        EXPECT_EQ(books->CurrentPractitioner(), QStringLiteral("Acme"));
        EXPECT_FALSE(window.headersOn);
        EXPECT_EQ(window.LastShown(), 1);
        EXPECT_EQ(Message(), QStringLiteral("Lisää tilikausi!"));
    }
}

TEST_F(FiscalYearPage, AddingANameThatExistsSaysItWasOpened)
{
    WriteYear(QStringLiteral("Acme"), 2005);
    WriteYear(QStringLiteral("Beta"), 2005);
    Start();
    {
        // The blocker skips the field's live checks that would disable Add, so the handler
        // receives a case variant of an existing name.
        const QSignalBlocker blocker(Edit("edtPraktiikka"));
        Edit("edtPraktiikka")->setText(QStringLiteral("ACME"));
    }
    page->cmdLisaaPraktiikkaClick();
    EXPECT_EQ(books->CurrentPractitioner(), QStringLiteral("Acme"));
    // The template is filled with the spelling stored on disk, "Acme", not with the typed "ACME".
    EXPECT_EQ(Message(), TTilikausisivu::AlreadyExistsMessage.arg(QStringLiteral("Acme")));
    EXPECT_EQ(QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"Acme", "Beta"}));
}

} // namespace

namespace
{

// The name goes into the settings file, which holds only Windows-1252: a name with a
// character it cannot hold is refused at once, with the character named.
TEST_F(FiscalYearPage, ANameTheSettingsFileCannotHoldIsRefused)
{
    Start();
    Type(Edit("edtPraktiikka"), QStringLiteral("Łódź Oy"));
    EXPECT_EQ(MessageColour(), kRed);
    EXPECT_TRUE(Message().contains(QStringLiteral("Ł"))) << Message().toStdString();
    EXPECT_FALSE(Button("cmdLisaaPraktiikka")->isEnabled());
    page->cmdLisaaPraktiikkaClick();
    // Even the direct call creates nothing under the data root.
    EXPECT_TRUE(QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    Type(Edit("edtPraktiikka"), QStringLiteral("Ääkkönen Oy"));
    // Accepted characters are still allowed after a refusal.
    EXPECT_TRUE(Button("cmdLisaaPraktiikka")->isEnabled()) << "Windows-1252 holds ä and ö";
}

// Without a trash of the user's own (root on a kiosk, no home), the user is asked whether
// the books go for good; nothing is ever dropped into the program folder.
TEST_F(FiscalYearPage, WithoutATrashTheUserDecidesAndNothingLandsInTheProgramFolder)
{
    WriteYear(QStringLiteral("Acme"), 2005);
    WriteYear(QStringLiteral("Acme"), 2006);
    Start();
    // Changed after Start and before the deletion, so the trash has to be looked up when deleting.
    qputenv("HOME", "/");
    qunsetenv("XDG_DATA_HOME");
    ClickYear(QStringLiteral("Acme"), 2006);
    answer = true;
    page->cmdPoistaTilikausiClick();
    // The no-trash question is among the recorded lines, and the year is deleted for good on a
    // yes.
    EXPECT_TRUE(confirmed.contains(TApufunktiot::NoTrashQuestion));
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("Acme/2006")));
    // An empty message means the deletion succeeded and nothing failed.
    EXPECT_EQ(Message(), QString());

    ClickYear(QStringLiteral("Acme"), 2005);
    confirmed.clear();
    int asked = 0;
    // The first question, whether to delete, is answered yes; the second, whether to delete for
    // good, is answered no.
    page->Confirm = [&](TfrmPoistoDlg&) { return ++asked == 1; }; // yes, then not for good
    page->cmdPoistaTilikausiClick();
    // Both questions were asked, and declining the second one keeps the year file.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("Acme/2005/tilikausi.pm3")));
    EXPECT_EQ(Message(), QString()) << "declined, not failed";
    // "files" and "info" are the subfolders a trash is made of; neither appears in the fixture
    // folder or in the working directory.
    for (const QString& place : {folder(), QDir::currentPath() + QLatin1Char('/')})
        for (const char* made : {"files", "info"})
            EXPECT_FALSE(QFileInfo::exists(place + QLatin1String(made))) << place.toStdString();
}

} // namespace

namespace
{

// Typing in the name field leaves the open year open for every page; only a saved rename
// closes it (its folder has a new name then).
TEST_F(FiscalYearPage, TypingANameKeepsTheYearOpenUntilARenameIsSaved)
{
    WriteYear(QStringLiteral("Acme"), 2005);
    Start();
    ClickYear(QStringLiteral("Acme"), 2005);
    ASSERT_TRUE(books->YearOpen());

    // Type sends one key at a time, and the year stays open through every keystroke.
    Type(Edit("edtPraktiikka"), QStringLiteral("Acme Oy"));
    EXPECT_TRUE(books->YearOpen()) << "one letter typed";
    EXPECT_EQ(books->CurrentYear(), 2005);
    EXPECT_TRUE(Button("cmdRenamePraktiikka")->isEnabled());
    EXPECT_TRUE(page->pnlTilikausi->isHidden()) << "nothing is saved under a half-typed name";

    // Back to the open year: its form as it stands, the year never reopened.
    QSignalSpy reopened(books.get(), &TAvoimetKirjat::YearOpened);
    ClickYear(QStringLiteral("Acme"), 2005);
    EXPECT_EQ(reopened.count(), 0);
    // Going back to the year resets the name field to the current practitioner.
    EXPECT_EQ(Edit("edtPraktiikka")->text(), QStringLiteral("Acme"));
    EXPECT_FALSE(page->pnlTilikausi->isHidden());
    EXPECT_EQ(Edit("edtAlkupvm")->text(), QStringLiteral("1.1.2005"));

    Type(Edit("edtPraktiikka"), QStringLiteral("Acme Oy"));
    ASSERT_TRUE(books->YearOpen());
    QTest::mouseClick(Button("cmdRenamePraktiikka"), Qt::LeftButton);
    // The year's folder now sits under the new name, so the year is closed.
    EXPECT_FALSE(books->YearOpen()) << "the renamed folder's year is closed";
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("Acme Oy/2005/tilikausi.pm3")));
    EXPECT_EQ(books->CurrentPractitioner(), QStringLiteral("Acme Oy"));
}

} // namespace
