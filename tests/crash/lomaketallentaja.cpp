// The child of the form crash harness: saves one form of an open year through its page, as a
// user does, until it is killed. Save k writes values that all carry k, so whoever reads the
// record afterwards can tell one whole save from a mix of two.
//   lomaketallentaja FORM ROOT PRACTITIONER YEAR
// FORM "tilikausi" is the fiscal-year form. The inventory form joins here with its page.
#include "bookkeeping/tilikausisivu.h"
#include "core/avoimetkirjat.h"
#include "core/tilikausi.h"
#include "lomakeleima.h"
#include "widgets/fakewindow.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

namespace
{

[[noreturn]] void SaveFiscalYearForms(TAvoimetKirjat& books, const QString& practitioner, int year)
{
    TFakeWindow window;
    TTilikausisivu page(books, window);
    page.MessageBox = [](const QString&) {};
    page.OpenLastBooks(practitioner, year);
    TTilikausi record(books.DataRoot(), year, practitioner);
    record.ReadRecord(TTilikausi::RecordKey);
    qint64 k = TLomakeleima::FiscalYearStamp(record).value_or(0);
    std::printf("valmis\n");
    std::fflush(stdout);
    for (;;) {
        const TLomakeleima::TTilikausiArvot values = TLomakeleima::FiscalYearValues(++k, year);
        page.edtAlkupvm->setText(values.start);
        page.edtLoppupvm->setText(values.end);
        page.edtKayttoomaisuus->setText(values.fixedAssets);
        page.edtVaihtoomaisuus->setText(values.inventory);
        page.edtVaraukset->setText(values.reserves);
        page.edtPoistoprosentti->setText(values.percentage);
        page.edtALV->setText(values.vat);
        page.cmdPaivitaTilikausiClick();
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "lomaketallentaja FORM ROOT PRACTITIONER YEAR\n");
        return 2;
    }
    TAvoimetKirjat books(args[2]);
    books.LoadChart();
    if (args[1] == QLatin1String("tilikausi"))
        SaveFiscalYearForms(books, args[3], args[4].toInt());
    std::fprintf(stderr, "unknown form %s\n", qPrintable(args[1]));
    return 2;
}
