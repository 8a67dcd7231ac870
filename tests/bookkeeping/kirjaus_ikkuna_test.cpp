// The fiscal-year and voucher pages in the real main window, driven through the menu as a
// user drives them: a first year's opening balances read by the depreciation statement, a
// typed balance kept unless the user lets a year-end run replace it, the voucher page's
// messages and its VAT question, and the name field that leaves the open year alone.
#include "bookkeeping/tosite_fixture.h"

#include "bookkeeping/avaavatsaldotdlg.h"
#include "bookkeeping/tilikausisivu.h"
#include "bookkeeping/tositeruudukko.h"
#include "bookkeeping/tositesivu.h"
#include "core/avoimetkirjat.h"
#include "core/recordfilecache.h"
#include "core/tilikausi.h"
#include "shell/main.h"
#include "shell/navigation.h"
#include "widgets/poistodlg.h"
#include "widgets/typekeys.h"
#include "yearend/poistolaskelmasivu.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace
{

using Col = TTositeruudukko::Column;

struct KirjausIkkunassa : ::testing::Test {
    TTositeFixture files;
    std::unique_ptr<TfrmMain> window;

    void SetUp() override { TRecordFileCache::Instance().DropAll(); }
    void TearDown() override
    {
        window.reset();
        TRecordFileCache::Instance().DropAll();
    }
    void Start()
    {
        window = std::make_unique<TfrmMain>(files.Folder);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_EQ(window->Books().CurrentYear(), TTositeFixture::Year);
    }
    void Menu(int section, int item)
    {
        window->OpenMenuSection(section);
        QWidget* entry = window->pnlMenu->Item(item);
        ASSERT_TRUE(entry && entry->isEnabled()) << item;
        QTest::mouseClick(entry, Qt::LeftButton);
        ASSERT_EQ(window->ShownPage(), item);
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Type(const QString& text) { TypeKeys(Focus(), text); }
    static void Key(Qt::Key key) { QTest::keyClick(Focus(), key); }
    static void Fill(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        TypeKeys(edit, text);
    }
    std::unique_ptr<TTilikausi> Record(int year) const
    {
        auto record = std::make_unique<TTilikausi>(files.Root, year, TTositeFixture::Practitioner);
        record->LoadFiscalYear();
        return record;
    }
    TTositesivu& Vouchers() const { return *window->tsTosite; }
    QString Message() const { return Vouchers().lblTositeMsg->text(); }
    // A new voucher from the number field: Enter, the cursor on row 1's date.
    void NewVoucher()
    {
        Menu(TNavigaatio::Kirjaus, 2);
        Vouchers().edtTositenro->setFocus();
        Key(Qt::Key_Return);
        ASSERT_EQ(Vouchers().grdTapahtuma->currentColumn(), int(Col::ColDate));
    }
};

// A first year's opening balances typed under "Avaavat saldot" are stored as the year
// before's locked record and read by the depreciation statement as its start value; a
// balance typed into the year's own form is replaced by the statement only when the user
// says so.
TEST_F(KirjausIkkunassa, OpeningBalancesAndATypedBalanceThroughTheMenu)
{
    Start();
    Menu(TNavigaatio::Perustiedot, 1);
    TTilikausisivu& page = *window->tsTilikausi;
    EXPECT_FALSE(page.lblLoppusaldot->isHidden());
    EXPECT_TRUE(page.lblLoppusaldot->text().contains(QStringLiteral("lopun")));
    ASSERT_FALSE(page.cmdAvaavatSaldot->isHidden()) << "a year without a year before";
    page.RunOpeningDialog = [](TfrmAvaavatSaldot& dialog) {
        dialog.edtAvaavaKayttoomaisuus->setText(QStringLiteral("1.234"));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << "refused like the form refuses it";
        EXPECT_EQ(dialog.lblAvaavatMsg->text(), QStringLiteral("Käyttöomaisuus virheellinen!"));
        dialog.edtAvaavaKayttoomaisuus->setText(QStringLiteral("5000"));
        dialog.edtAvaavaVaihtoomaisuus->setText(QStringLiteral("1200"));
        dialog.edtAvaavaALV->setText(QStringLiteral("-50"));
        dialog.accept();
        return dialog.result();
    };
    QTest::mouseClick(page.cmdAvaavatSaldot, Qt::LeftButton);
    const auto opening = Record(TTositeFixture::Year - 1);
    EXPECT_EQ(opening->GetValue(QStringLiteral("kayttoomaisuus")), QStringLiteral("5000,00"));
    EXPECT_EQ(opening->GetValue(QStringLiteral("vaihtoomaisuus")), QStringLiteral("1200,00"));
    EXPECT_EQ(opening->GetValue(QStringLiteral("alv")), QStringLiteral("-50,00"));
    EXPECT_TRUE(opening->Locked());
    EXPECT_TRUE(opening->Months.isEmpty()) << "no dates: no year to keep vouchers in";
    EXPECT_EQ(window->Books().CurrentYear(), TTositeFixture::Year) << "the open year stays";
    EXPECT_EQ(page.TreeView->currentItem()->text(0), QStringLiteral("2025"));
    EXPECT_EQ(page.TreeView->currentItem()->parent()->child(1)->text(0),
              QStringLiteral("2024 (avaavat saldot)"));

    Menu(TNavigaatio::Tilinpaatos, TPoistolaskelmasivu::Number);
    auto* statement = qobject_cast<TPoistolaskelmasivu*>(window->Page(TPoistolaskelmasivu::Number));
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(statement->lblKOAlku->text(), QStringLiteral("5000,00"));
    EXPECT_EQ(Record(TTositeFixture::Year)->GetValue(QStringLiteral("kayttoomaisuus")),
              QStringLiteral("5000,00"));

    // The year's own balance typed by hand.
    Menu(TNavigaatio::Perustiedot, 1);
    Fill(page.edtKayttoomaisuus, QStringLiteral("4000"));
    QTest::mouseClick(page.cmdPaivitaTilikausi, Qt::LeftButton);
    ASSERT_EQ(Record(TTositeFixture::Year)->GetValue(QStringLiteral("kayttoomaisuus")),
              QStringLiteral("4000,00"));
    QStringList asked;
    bool replace = false;
    statement->AskReplace = [&](const QStringList& lines) {
        asked = lines;
        return replace;
    };
    Menu(TNavigaatio::Tilinpaatos, TPoistolaskelmasivu::Number);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("4000,00"))) << asked[0].toStdString();
    EXPECT_TRUE(asked[1].contains(QStringLiteral("5000,00"))) << asked[1].toStdString();
    EXPECT_EQ(Record(TTositeFixture::Year)->GetValue(QStringLiteral("kayttoomaisuus")),
              QStringLiteral("4000,00"))
        << "kept: the user said no";
    replace = true;
    asked.clear();
    Menu(TNavigaatio::Perustiedot, 1);
    Menu(TNavigaatio::Tilinpaatos, TPoistolaskelmasivu::Number);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(Record(TTositeFixture::Year)->GetValue(QStringLiteral("kayttoomaisuus")),
              QStringLiteral("5000,00"));
    EXPECT_EQ(page.edtKayttoomaisuus->text(), QStringLiteral("5000,00"));
    asked.clear();
    Menu(TNavigaatio::Perustiedot, 1);
    Menu(TNavigaatio::Tilinpaatos, TPoistolaskelmasivu::Number);
    EXPECT_TRUE(asked.isEmpty()) << "replaced with consent: no longer typed";

    // They can be corrected: the year before still holds opening balances only.
    Menu(TNavigaatio::Perustiedot, 1);
    EXPECT_FALSE(page.cmdAvaavatSaldot->isHidden());

    // The year before opens as what it is, and says where its values are changed.
    page.TreeView->setCurrentItem(page.TreeView->currentItem()->parent()->child(1));
    EXPECT_EQ(window->Books().CurrentYear(), TTositeFixture::Year - 1);
    EXPECT_TRUE(window->Books().YearLocked());
    EXPECT_EQ(page.lblTilikausiMsg->text(),
              QStringLiteral("Tilikauden 2025 avaavat saldot: muuta niitä tilikauden 2025 "
                             "painikkeella \"Avaavat saldot\"."));
    EXPECT_TRUE(page.cmdAvaavatSaldot->isHidden());
}

// The voucher page through the menu: a row's fault stays on the line while the cursor
// moves; Enter says why; a VAT row that differs from its base asks before it is saved.
TEST_F(KirjausIkkunassa, VoucherFaultsStayShownAndAVatDifferenceIsAsked)
{
    Start();
    NewVoucher();
    Type(QStringLiteral("5.1.2025"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("3000"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("80o"));
    const QString fault = QStringLiteral("Tositteen rivillä 1 on virheellinen vienti!");
    ASSERT_EQ(Message(), fault);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Message(), fault) << "left the cell; the row is still wrong";
    Key(Qt::Key_Return);
    EXPECT_EQ(Message(), fault);
    EXPECT_EQ(files.Read(files.YearPath() + QStringLiteral("tosite.pm3")), QByteArray());

    TTositeruudukko* grid = Vouchers().grdTapahtuma;
    grid->GoToCell(1, Col::ColAmount);
    Focus()->setProperty("text", QString());
    Type(QStringLiteral("800"));
    EXPECT_EQ(Message(), QString());
    grid->GoToCell(2, Col::ColAccount);
    Type(QStringLiteral("2935"));
    ASSERT_EQ(grid->Cell(2, Col::ColAmount), QStringLiteral("204,00"));
    grid->GoToCell(1, Col::ColAmount);
    Focus()->setProperty("text", QString());
    Type(QStringLiteral("900"));
    QStringList asked;
    Vouchers().RunDialog = [&](TfrmPoistoDlg& dialog) {
        asked = dialog.Lines();
        return int(QDialog::Rejected);
    };
    Key(Qt::Key_Return);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(
        asked.first(),
        QStringLiteral("Rivin 2 ALV on 204,00, mutta yllä olevan rivin mukaan se on 229,50."));
    EXPECT_EQ(files.Read(files.YearPath() + QStringLiteral("tosite.pm3")), QByteArray());
    Vouchers().RunDialog = [](TfrmPoistoDlg&) { return int(QDialog::Accepted); };
    Key(Qt::Key_Return);
    EXPECT_TRUE(
        files.Read(files.YearPath() + QStringLiteral("tapahtuma.pm3")).contains("arvo=204,00\r\n"));
}

// A letter typed into the practitioner name field keeps the year open: the voucher being
// typed on the voucher page is still there, and a rename saved closes the year.
TEST_F(KirjausIkkunassa, TypingInTheNameFieldLeavesTheOpenYearAndItsVoucher)
{
    Start();
    NewVoucher();
    Type(QStringLiteral("5.1.2025"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("3000"));
    Menu(TNavigaatio::Perustiedot, 1);
    TTilikausisivu& page = *window->tsTilikausi;
    page.edtPraktiikka->setFocus();
    page.edtPraktiikka->end(false);
    Type(QStringLiteral("x"));
    EXPECT_TRUE(window->Books().YearOpen());
    EXPECT_TRUE(page.cmdRenamePraktiikka->isEnabled());
    Menu(TNavigaatio::Kirjaus, 2);
    EXPECT_EQ(Vouchers().grdTapahtuma->Cell(1, Col::ColAccount), QStringLiteral("3000"));
    EXPECT_EQ(Vouchers().edtTositenro->text(), QStringLiteral("1"));

    Menu(TNavigaatio::Perustiedot, 1);
    QTest::mouseClick(page.cmdRenamePraktiikka, Qt::LeftButton);
    EXPECT_FALSE(window->Books().YearOpen());
    EXPECT_EQ(window->Books().CurrentPractitioner(), TTositeFixture::Practitioner + u'x');
}

} // namespace
