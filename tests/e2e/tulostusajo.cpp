// The journal printed through the real main window to the default printer, for the print
// queue step of tulostin.sh: a business, its 2026 year and one voucher, then "Raportit" ->
// "Päiväkirja" with the preview off. Exits 0 once the printer took the pages.
#include "bookkeeping/tilikausisivu.h"
#include "core/avoimetkirjat.h"
#include "core/tositteet.h"
#include "reports/raportintulostus.h"
#include "reports/raporttisivu.h"
#include "shell/main.h"
#include "shell/navigation.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <iostream>

namespace
{

// The program's own printing; the print dialog answered as it opens (on the printer it
// offers), and only a failure is written out in place of a message box.
struct TTulostus : TRaportinTulostus {
    int printed = 0;
    bool failed = false;
    QString offered; // the printer the dialog opened on
    void Print(const TRaporttiSivut& pages) override
    {
        if (Printers().isEmpty()) {
            std::cerr << "no printer\n";
            failed = true;
            return;
        }
        TRaportinTulostus::Print(pages);
        ++printed;
    }

protected:
    bool AskPrintSettings(QPrinter& printer, int, QWidget*) override
    {
        offered = printer.printerName();
        return true;
    }
    void ShowError(QWidget*, const QString& text) override
    {
        std::cerr << text.toStdString() << '\n';
        failed = true;
    }
};

int Fail(const char* what)
{
    std::cerr << what << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        return Fail("usage: tulostusajo PROGRAM_FOLDER");
    TfrmMain window(QString::fromLocal8Bit(argv[1]));
    window.show();
    TTulostus output;
    TRaportinNayttaja* own = TRaporttiapu::Nayttaja();
    TRaporttiapu::SetNayttaja(&output);

    window.OpenMenuSection(TNavigaatio::Perustiedot);
    QTest::mouseClick(window.pnlMenu->Item(1), Qt::LeftButton);
    TTilikausisivu& years = *window.tsTilikausi;
    years.edtPraktiikka->setText(QStringLiteral("Tulostus Oy"));
    QTest::mouseClick(years.cmdLisaaPraktiikka, Qt::LeftButton);
    years.edtTilikausi->setText(QStringLiteral("2026"));
    QTest::mouseClick(years.cmdPaivitaTilikausi, Qt::LeftButton);
    if (!window.Books().YearOpen())
        return Fail("the year did not open");
    const int number = window.Books().VoucherList()->NewVoucher();
    window.Books().SaveVoucher(number, {{QStringLiteral("3.2.2026"), QStringLiteral("3000"),
                                         QStringLiteral("Höyläystyö"), QStringLiteral("432,10")}});

    window.OpenMenuSection(TNavigaatio::Raportit);
    QTest::mouseClick(window.pnlMenu->Item(101), Qt::LeftButton);
    TRaporttisivu& page = *window.tsRaportit;
    page.cbxPreview->setChecked(false);
    if (!page.cbxKokoTilikausi->isChecked())
        QTest::mouseClick(page.cbxKokoTilikausi, Qt::LeftButton);
    QTest::mouseClick(page.cmdPrinttaa, Qt::LeftButton);
    TRaporttiapu::SetNayttaja(own);
    if (output.failed || output.printed != 1)
        return Fail("the journal was not printed");
    if (output.offered != QPrinterInfo::defaultPrinterName() ||
        output.RememberedPrinter() != output.offered)
        return Fail("the dialog did not offer the default printer, or the choice was not kept");
    return 0;
}
