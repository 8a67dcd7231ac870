// The practitioner's VAT details on the fiscal-year page: a business ID without its check
// digit is refused with a red message and nothing written; saved details follow the
// practitioner chosen.
#include "tosite_fixture.h"

#include "bookkeeping/alvperustietoruutu.h"
#include "core/alvperustiedot.h"
#include "core/avoimetkirjat.h"
#include "widgets/pagemessage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

TEST(AlvPerustietoruutu, RefusesABadIdAndFollowsThePractitioner)
{
    TTositeFixture files;
    // A second practitioner folder with no VAT details, used later as the practitioner to switch
    // to.
    QDir().mkpath(files.Root + QStringLiteral("Muu Oy"));
    TAvoimetKirjat books(files.Root);
    books.LoadChart();
    books.ListPractitioners();
    TAlvPerustietoruutu box(books);
    box.show();
    books.SelectPractitioner(TTositeFixture::Practitioner);
    ASSERT_TRUE(box.isVisible()) << "the VAT edition";
    const QString file = TTositeFixture::Practitioner + QStringLiteral("/alvtiedot.pm3");

    // This ID is refused: the message turns red, names the ID, and no file is written.
    box.edtYtunnus->setText(QStringLiteral("1234567-2"));
    QTest::mouseClick(box.cmdTallennaALVtiedot, Qt::LeftButton);
    EXPECT_EQ(box.lblALVtiedotMsg->palette().color(QPalette::WindowText), PageMessageRed);
    EXPECT_TRUE(box.lblALVtiedotMsg->text().contains(QStringLiteral("1234567-2")));
    EXPECT_EQ(files.Read(file), QByteArray());

    box.edtYtunnus->setText(QStringLiteral("1234567-1"));
    // Index 2 is the yearly period; it is stored as kausi=V and shown back as "vuosi".
    box.cmbALVjakso->setCurrentIndex(2);
    box.edtPuhelin->setText(QStringLiteral("040 123"));
    QTest::mouseClick(box.cmdTallennaALVtiedot, Qt::LeftButton);
    // The file holds the ID, the period and the phone, in that order, with CRLF line ends.
    EXPECT_EQ(files.Read(file),
              QByteArray("[ALV]\r\nytunnus=1234567-1\r\nkausi=V\r\npuhelin=040 123\r\n"));

    // A practitioner with no saved details empties the ID and resets the period to index 0.
    books.SelectPractitioner(QStringLiteral("Muu Oy"));
    EXPECT_EQ(box.edtYtunnus->text(), QString());
    EXPECT_EQ(box.cmbALVjakso->currentIndex(), 0);
    // Switching back reloads the saved details from the file.
    books.SelectPractitioner(TTositeFixture::Practitioner);
    EXPECT_EQ(box.edtYtunnus->text(), QStringLiteral("1234567-1"));
    EXPECT_EQ(box.cmbALVjakso->currentText(), QStringLiteral("vuosi"));
}

} // namespace
