// A year of books kept as a user keeps it, through the real main window only: a business and
// its 2026 year added, 30 vouchers typed, the inventory count saved, the depreciation posted,
// the last VAT month chosen, the reports printed to PDF, a quick backup made, a voucher
// deleted and the backup restored with every figure as before; then the same year written to
// a transfer file, read into a second business and both exported by the command line.
#include "vuosi_fixture.h"

#include "bookkeeping/tilikausisivu.h"
#include "core/avoimetkirjat.h"
#include "core/tositteet.h"
#include "reports/raporttisivu.h"
#include "reports/tilinakymaruudukko.h"
#include "reports/tilinakymasivu.h"
#include "shell/varmuuskopiosivu.h"
#include "widgets/poistodlg.h"
#include "yearend/alvkksivu.h"
#include "yearend/poistolaskelmasivu.h"
#include "yearend/vaihtoomaisuussivu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTableWidget>

namespace
{

const QString kYritys = QStringLiteral("Äijälän Puutyö");
const QString kToinen = QStringLiteral("Toinen Tmi");

// The year's vouchers: a sale and a purchase each month, each with its VAT row left to the
// program, a machine bought in March and five VAT payments.
std::vector<std::vector<TRivi>> Vouchers()
{
    std::vector<std::vector<TRivi>> all;
    static const char* const sales[] = {"10.1", "10.2", "10.3", "10.4",  "10.5",  "10.6",
                                        "10.7", "10.8", "10.9", "10.10", "10.11", "10.12"};
    static const char* const buys[] = {"20.1", "20.2", "20.3", "20.4",  "20.5",  "20.6",
                                       "20.7", "20.8", "20.9", "20.10", "20.11", "20.12"};
    static const char* const payments[] = {"12.2", "12.3", "12.4", "12.5", "12.6"};
    for (int m = 0; m < 12; ++m) {
        all.push_back({{sales[m], "3000", QStringLiteral("%1,50").arg(1000 + 10 * m)},
                       {sales[m], "2930", {}}});
        all.push_back(
            {{buys[m], m % 2 ? "8000" : "4000", QString::number(100 + m)}, {buys[m], "2940", {}}});
        if (m == 2)
            all.push_back({{"15.3", "1100", QStringLiteral("2400")}, {"15.3", "2940", {}}});
    }
    for (const char* date : payments)
        all.push_back({{date, "2950", QStringLiteral("200")}});
    return all;
}

struct TRaportti {
    int section;
    int item;
    const char* file;
};
const TRaportti kRaportit[] = {
    {TNavigaatio::Raportit, 101, "paivakirja.pdf"},
    {TNavigaatio::Raportit, 102, "paakirja.pdf"},
    {TNavigaatio::Raportit, 104, "matriisi.pdf"},
    {TNavigaatio::Tilinpaatos, 106, "tuloslaskelma.pdf"},
};

// Every figure the user sees of the year: the reports' texts, the fiscal-year form and the
// VAT month.
struct TLuvut {
    std::vector<QStringList> reports;
    QStringList form;
    QStringList vat;
    bool operator==(const TLuvut&) const = default;
};

class Vuosi : public TKayttajanVuosi
{
protected:
    TRaporttisivu& ReportPage() const { return *window->tsRaportit; }

    void AddBusinessAndYear(const QString& name)
    {
        Menu(TNavigaatio::Perustiedot, 1);
        TTilikausisivu& page = *window->tsTilikausi;
        Fill(page.edtPraktiikka, name);
        Click(page.cmdLisaaPraktiikka);
        ASSERT_EQ(window->Books().CurrentPractitioner(), name);
        Fill(page.edtTilikausi, QStringLiteral("2026"));
        EXPECT_EQ(page.edtAlkupvm->text(), QStringLiteral("1.1.2026"));
        Fill(page.edtPoistoprosentti, QStringLiteral("25"));
        Click(page.cmdPaivitaTilikausi);
        ASSERT_EQ(page.lblTilikausiMsg->text(), QStringLiteral("Tilkauden tiedot tallennettu!"));
        ASSERT_TRUE(window->Books().YearOpen());
        ASSERT_EQ(window->Books().CurrentYear(), 2026);
    }

    void PrintReports(const QString& suffix)
    {
        for (const TRaportti& r : kRaportit) {
            Menu(r.section, r.item);
            ASSERT_EQ(window->ShownPage(), TfrmMain::ReportPage);
            ReportPage().cbxPreview->setChecked(false);
            if ((r.item == 101 || r.item == 102) && !ReportPage().cbxKokoTilikausi->isChecked())
                Click(ReportPage().cbxKokoTilikausi);
            output.next = suffix + QString::fromLatin1(r.file);
            Click(ReportPage().cmdPrinttaa);
            EXPECT_TRUE(QFileInfo(output.folder + output.next).size() > 1000) << r.file;
        }
    }

    void SaveInventoryCount()
    {
        Menu(TNavigaatio::Tilinpaatos, TVaihtoomaisuussivu::Number);
        auto* page = qobject_cast<TVaihtoomaisuussivu*>(window->Page(TVaihtoomaisuussivu::Number));
        page->SetCell(1, 0, QStringLiteral("Lautaa"));
        page->SetCell(1, 1, QStringLiteral("1234,56"));
        Click(page->cmdTallennaVO);
        EXPECT_EQ(window->tsTilikausi->edtVaihtoomaisuus->text(), QStringLiteral("1234,56"));
    }

    TLuvut Figures()
    {
        TLuvut figures;
        output.printed.clear();
        PrintReports(QStringLiteral("x-"));
        for (const TRaporttiSivut& pages : output.printed) {
            QStringList texts;
            for (int p = 0; p < pages.PageCount(); ++p)
                texts += pages.PageTexts(p);
            figures.reports.push_back(texts);
        }
        Menu(TNavigaatio::Perustiedot, 1);
        const TTilikausisivu& year = *window->tsTilikausi;
        figures.form = {year.edtKayttoomaisuus->text(), year.edtVaihtoomaisuus->text(),
                        year.edtPoistoprosentti->text(), year.lblVelkaValtiolle->text()};
        Menu(TNavigaatio::Alv, TALVkksivu::Number);
        auto* vat = qobject_cast<TALVkksivu*>(window->Page(TALVkksivu::Number));
        vat->cmbALVkk->setFocus();
        QTest::keyClick(vat->cmbALVkk, Qt::Key_End);
        figures.vat = {vat->cmbALVkk->currentText(), vat->lblVahALVkk->text(),
                       vat->lblNegALVkk->text(), vat->lblMakALVkk->text()};
        return figures;
    }

    // The command-line export to a PDF file.
    void ExportPdf(const QStringList& arguments, const QString& name)
    {
        QProcess run;
        run.start(QStringLiteral(PM3_PROGRAM),
                  arguments + QStringList{QStringLiteral("--data"),
                                          folder + QStringLiteral("pm3data"),
                                          QStringLiteral("--pdf"), output.folder + name});
        EXPECT_TRUE(run.waitForFinished(60000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    }

    // The command-line export of the year of a business, with the business's name made
    // neutral so that two businesses can be compared.
    QByteArray Csv(const QString& business, const QString& code, const QStringList& more = {})
    {
        const QString file = folder + QStringLiteral("pdf/%1-%2.csv").arg(code, business);
        QProcess run;
        run.setProgram(QStringLiteral(PM3_PROGRAM));
        run.setArguments(QStringList{QStringLiteral("--raportti"), code,
                                     QStringLiteral("--ammatinharjoittaja"), business,
                                     QStringLiteral("--tilikausi"), QStringLiteral("2026"),
                                     QStringLiteral("--data"), folder + QStringLiteral("pm3data"),
                                     QStringLiteral("--csv"), file} +
                         more);
        run.start();
        EXPECT_TRUE(run.waitForFinished(60000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(in.readAll()).replace(business, QStringLiteral("X")).toUtf8();
    }
};

TEST_F(Vuosi, AYearKeptThroughTheWindowSurvivesBackupRestoreAndTransfer)
{
    AddBusinessAndYear(kYritys);

    // The vouchers, typed.
    Menu(TNavigaatio::Kirjaus, 2);
    ASSERT_EQ(window->ShownPage(), 2);
    const auto vouchers = Vouchers();
    ASSERT_EQ(vouchers.size(), 30u);
    for (const auto& v : vouchers) {
        TypeVoucher(v);
        if (HasFatalFailure())
            return;
    }
    TTositteet& list = *window->Books().VoucherList();
    ASSERT_EQ(list.VoucherCount(), 30);
    EXPECT_EQ(window->tsTosite->grdTapahtuma->Cell(1, TTositeruudukko::ColAccount), QString());

    SaveInventoryCount();

    // The depreciation statement, posted: 25 % of the 2400,00 machine.
    Menu(TNavigaatio::Tilinpaatos, TPoistolaskelmasivu::Number);
    auto* depreciation =
        qobject_cast<TPoistolaskelmasivu*>(window->Page(TPoistolaskelmasivu::Number));
    EXPECT_EQ(depreciation->lblKOLisays->text(), QStringLiteral("2400,00"));
    EXPECT_EQ(depreciation->lblKOpoistooikeus->text(), QStringLiteral("600,00"));
    ASSERT_TRUE(depreciation->cmdKirjaaPoisto->isVisible())
        << depreciation->lblPoistolaskelmaMsg->text().toStdString();
    Click(depreciation->cmdKirjaaPoisto);
    ASSERT_EQ(list.VoucherCount(), 31);
    EXPECT_EQ(window->tsTilikausi->edtKayttoomaisuus->text(), QStringLiteral("1800,00"));

    // The reports, printed to PDF files for the eye.
    PrintReports(QString());
    // The VAT page has no print of its own: its grid is printed by the command.
    ExportPdf({QStringLiteral("--raportti"), QStringLiteral("alv"),
               QStringLiteral("--ammatinharjoittaja"), kYritys, QStringLiteral("--tilikausi"),
               QStringLiteral("2026"), QStringLiteral("--kuukausi"), QStringLiteral("202612")},
              QStringLiteral("alv.pdf"));
    const TLuvut before = Figures();
    ASSERT_EQ(before.reports.size(), 4u);
    EXPECT_TRUE(before.vat.value(0).startsWith(QStringLiteral("JOULUKUU")))
        << before.vat.value(0).toStdString();
    const QStringList& statement = before.reports[3];
    // 12666,00 sales - 630,00 purchases + 1234,56 stock - 600,00 depreciation - 636,00.
    EXPECT_TRUE(statement.contains(QStringLiteral("TILIKAUDEN VOITTO")));
    EXPECT_TRUE(statement.contains(QStringLiteral("12.034,56")));
    EXPECT_TRUE(statement.contains(QStringLiteral("-604,56"))) << "the materials used";
    EXPECT_EQ(before.vat.mid(1),
              (QStringList{QStringLiteral("28,31"), QString(), QStringLiteral("254,87")}));

    // A quick backup, a voucher deleted, the backup restored.
    Menu(TNavigaatio::Hallinta, 12);
    TVarmuuskopiosivu& backup = *window->tsVarmuuskopio;
    backup.Confirm = [](TfrmPoistoDlg&) { return true; };
    Click(backup.cmdVarmista);
    Menu(TNavigaatio::Kirjaus, 2);
    window->tsTosite->RunDialog = [](TfrmPoistoDlg&) { return int(QDialog::Accepted); };
    Fill(window->tsTosite->edtTositenro, QStringLiteral("31"));
    Click(window->tsTosite->cmdPoistaTosite);
    ASSERT_EQ(list.VoucherCount(), 30);
    EXPECT_NE(Figures(), before) << "the deletion shows in the figures";
    Menu(TNavigaatio::Hallinta, 12);
    backup.grdBackup->selectRow(0);
    Click(backup.cmdPalauta);
    ASSERT_EQ(window->Books().VoucherList()->VoucherCount(), 31);
    EXPECT_EQ(Figures(), before);

    // The account view of the sales account after the restore: the year's sales in its total.
    Menu(TNavigaatio::Kirjaus, TTilinakymasivu::Number);
    auto* view = qobject_cast<TTilinakymasivu*>(window->Page(TTilinakymasivu::Number));
    ASSERT_NE(view, nullptr);
    const QList<QListWidgetItem*> sales =
        view->lbxTilinakyma->findItems(QStringLiteral("3000:"), Qt::MatchStartsWith);
    ASSERT_EQ(sales.size(), 1);
    QTest::mouseClick(view->lbxTilinakyma->viewport(), Qt::LeftButton, {},
                      view->lbxTilinakyma->visualItemRect(sales[0]).center());
    EXPECT_EQ(view->lblTilinro->text(), QStringLiteral("3000"));
    QStringList cells;
    for (const QStringList& row : view->grdTilinakyma->Rows())
        cells += row;
    EXPECT_TRUE(cells.join(QLatin1Char('|')).contains(QStringLiteral("12666,00")))
        << cells.join(QLatin1Char('|')).toStdString();

    // The year through a transfer file into a second business.
    Menu(TNavigaatio::Perustiedot, 1);
    TTilikausisivu& years = *window->tsTilikausi;
    const QString transfer = folder + QStringLiteral("siirto.txt");
    years.SaveTransferFile = [&](const QString&) { return transfer; };
    years.OpenTransferFile = [&] { return transfer; };
    Click(years.cmdSiirtoKirjoita);
    ASSERT_TRUE(QFileInfo::exists(transfer));
    AddBusinessAndYear(kToinen);
    Click(years.cmdSiirtoLue);
    ASSERT_EQ(window->Books().VoucherList()->VoucherCount(), 31);
    // The file carries the vouchers; the count of the stock is the year's own.
    SaveInventoryCount();
    for (const char* code :
         {"paivakirja", "paakirja", "tositeluettelo", "matriisi", "tuloslaskelma"}) {
        const QByteArray first = Csv(kYritys, QString::fromLatin1(code));
        EXPECT_FALSE(first.isEmpty()) << code;
        EXPECT_EQ(first.toStdString(), Csv(kToinen, QString::fromLatin1(code)).toStdString())
            << code;
    }
    const QStringList salesAccount{QStringLiteral("--tili"), QStringLiteral("3000")};
    EXPECT_EQ(Csv(kYritys, QStringLiteral("tilinviennit"), salesAccount),
              Csv(kToinen, QStringLiteral("tilinviennit"), salesAccount));
    const QStringList december{QStringLiteral("--kuukausi"), QStringLiteral("202612")};
    EXPECT_EQ(Csv(kYritys, QStringLiteral("alv"), december),
              Csv(kToinen, QStringLiteral("alv"), december));
}

} // namespace
