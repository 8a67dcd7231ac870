/*
 * Shows, prints and saves laid-out report pages. Install registers one static instance with
 * TRaporttiapu, and Print goes through PrintFrom. When no printer is installed, the user is
 * offered a PDF file instead; otherwise PrintOnPrinter proposes a printer, asks for the print
 * settings, and draws the chosen pages copy by copy under a cancellable progress dialog. The
 * printer chosen last is kept in m_printer and passed to RememberPrinter when that is set.
 */
#include "raportintulostus.h"

#include "raportticsv.h"

#include "core/pm3error.h"
#include "esikatselu.h"
#include "raporttipiirto.h"
#include "widgets/tiedostodialogi.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

const QString TRaportinTulostus::NoPrinterText =
    QStringLiteral("Tietokoneeseen ei ole asennettu tulostinta, joten raporttia ei voi "
                   "tulostaa.\nHaluatko tallentaa raportin PDF-tiedostoksi?");

void TRaportinTulostus::Install()
{
    // The function-local static lives until the program ends, so the pointer handed over stays
    // valid, and repeated calls register the same object.
    static TRaportinTulostus tulostus;
    TRaporttiapu::SetNayttaja(&tulostus);
}

void TRaportinTulostus::Preview(const TRaporttiSivut& pages)
{
    TfrmEsikatselu preview(pages, *this, QApplication::activeWindow());
    preview.exec();
}

void TRaportinTulostus::Print(const TRaporttiSivut& pages)
{
    PrintFrom(pages, QApplication::activeWindow());
}

void TRaportinTulostus::PrintFrom(const TRaporttiSivut& pages, QWidget* parent)
{
    // If the user declines the PDF offer, nothing happens.
    if (Printers().isEmpty()) {
        if (AskYesNo(parent, QStringLiteral("Ei tulostinta"), NoPrinterText))
            SavePdf(pages, parent);
        return;
    }
    PrintOnPrinter(pages, parent);
}

bool TRaportinTulostus::SavePdf(const TRaporttiSivut& pages, QWidget* parent)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = AskPdfPath(parent, QDir(folder).filePath(PdfFileName(pages.Title)));
    if (path.isEmpty())
        return false;
    // Write errors arrive as EPelmaroError and are shown to the user. A cancelled dialog also
    // returns false, so callers cannot tell the two cases apart.
    try {
        TRaporttiPiirto::WritePdf(pages, path);
    } catch (const EPelmaroError& e) {
        ShowError(parent, e.Text());
        return false;
    }
    return true;
}

bool TRaportinTulostus::SaveCsv(const TRaporttiSivut& pages, QWidget* parent)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString name = PdfFileName(pages.Title);
    // chop(4) removes the ".pdf" that PdfFileName appends, so the CSV file takes the same base
    // name.
    name.chop(4);
    const QString path = AskCsvPath(parent, QDir(folder).filePath(name + QStringLiteral(".csv")));
    if (path.isEmpty())
        return false;
    try {
        TRaporttiCsv::Write(pages, path);
    } catch (const EPelmaroError& e) {
        ShowError(parent, e.Text());
        return false;
    }
    return true;
}

QString TRaportinTulostus::PdfFileName(const QString& title)
{
    QString name = title;
    // Characters that Windows forbids in file names become "-", and white space is then collapsed.
    // For example, "Tase 1/2" gives "Tase 1-2.pdf", and a title of only spaces gives
    // "Raportti.pdf".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("-"));
    name = name.simplified();
    if (name.isEmpty())
        name = QStringLiteral("Raportti");
    return name + QStringLiteral(".pdf");
}

QList<QPrinterInfo> TRaportinTulostus::Printers() const
{
    return QPrinterInfo::availablePrinters();
}

bool TRaportinTulostus::AskYesNo(QWidget* parent, const QString& title, const QString& text)
{
    // The buttons are added by hand so they read Kyllä and Ei. Closing the box without pressing
    // either counts as no.
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("Kyllä"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("Ei"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

QString TRaportinTulostus::AskPdfPath(QWidget* parent, const QString& suggestion)
{
    QFileDialog dialog(parent, QStringLiteral("Tallenna raportti PDF-tiedostoksi"), suggestion,
                       QStringLiteral("PDF-tiedostot (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    SuomennaTiedostodialogi(dialog, QStringLiteral("Tallenna"));
    // An empty path means the user cancelled; callers then write nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString TRaportinTulostus::AskCsvPath(QWidget* parent, const QString& suggestion)
{
    QFileDialog dialog(parent, QStringLiteral("Tallenna raportti CSV-tiedostoksi"), suggestion,
                       QStringLiteral("CSV-tiedostot (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    SuomennaTiedostodialogi(dialog, QStringLiteral("Tallenna"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TRaportinTulostus::ShowError(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, QStringLiteral("Pelmaro3"), text);
}

QString TRaportinTulostus::PrinterToOffer(const QString& remembered, const QStringList& available,
                                          const QString& systemDefault)
{
    // Only a name that is in available is returned, tried in this order: the remembered printer,
    // the system default, the first available. With no printers the result is empty.
    if (!remembered.isEmpty() && available.contains(remembered))
        return remembered;
    if (!systemDefault.isEmpty() && available.contains(systemDefault))
        return systemDefault;
    return available.isEmpty() ? QString() : available.constFirst();
}

QList<int> TRaportinTulostus::PagesToPrint(QPrinter::PrintRange range, const QPageRanges& ranges,
                                           int pageCount)
{
    QList<int> chosen;
    // Without a page range, every page is chosen. The ranges are 1-based and the result is
    // 0-based: "2-3" of 5 pages gives 1 and 2.
    const bool some = range == QPrinter::PageRange && !ranges.isEmpty();
    for (int i = 0; i < pageCount; ++i)
        if (!some || ranges.contains(i + 1))
            chosen.append(i);
    return chosen;
}

bool TRaportinTulostus::AskPrintSettings(QPrinter& printer, int pageCount, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Tulosta"));
    // The maximum is at least 1, so an empty report does not give a maximum below the minimum.
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile |
                      QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

void TRaportinTulostus::PrintOnPrinter(const TRaporttiSivut& pages, QWidget* parent)
{
    QStringList available;
    for (const QPrinterInfo& info : Printers())
        if (!info.isNull())
            available.append(info.printerName());
    QPrinter printer(QPrinter::HighResolution);
    const QString offered =
        PrinterToOffer(m_printer, available, QPrinterInfo::defaultPrinterName());
    if (!offered.isEmpty())
        printer.setPrinterName(offered);
    printer.setDocName(pages.Title);
    // A full page with zero margins lets the pages be drawn over the whole A4 sheet.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), pages.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (!AskPrintSettings(printer, pages.PageCount(), parent))
        return;
    // A printer is remembered only when it is real rather than PDF file output, and only when it
    // changed, so RememberPrinter runs only on a change.
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty() &&
        printer.printerName() != m_printer) {
        m_printer = printer.printerName();
        if (RememberPrinter)
            RememberPrinter(m_printer);
    }
    const QList<int> chosen =
        PagesToPrint(printer.printRange(), printer.pageRanges(), pages.PageCount());
    // A range that lies wholly beyond the last page chooses nothing, and nothing is printed.
    if (chosen.isEmpty())
        return;
    // Where the printer cannot make copies itself (a PDF file), each copy is printed whole.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    // For example, 3 copies of 2 chosen pages on such a printer gives 6 page draws.
    const int total = int(chosen.size()) * copies;
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowError(parent, QStringLiteral("Tulostus ei onnistunut: tulostin %1 ei ottanut "
                                         "raporttia vastaan.")
                              .arg(printer.printerName()));
        return;
    }
    QProgressDialog progress(QString(), QStringLiteral("Keskeytä"), 0, total, parent);
    progress.setWindowTitle(QStringLiteral("Tulostetaan"));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only after the run has taken 500 ms.
    progress.setMinimumDuration(500);
    int done = 0;
    for (int copy = 0; copy < copies; ++copy) {
        for (const int page : chosen) {
            progress.setLabelText(
                QStringLiteral("Tulostetaan sivua %1 / %2").arg(page + 1).arg(pages.PageCount()));
            progress.setValue(done);
            if (progress.wasCanceled()) {
                // abort ends the print run, and the function returns without ending the painter.
                printer.abort();
                return;
            }
            // begin already opened the first page, so a new page is started only before each later
            // page.
            if (done > 0)
                printer.newPage();
            TRaporttiPiirto::DrawPage(painter, pages.Pages[size_t(page)]);
            ++done;
        }
    }
    painter.end();
    // Reaching the maximum lets the progress dialog close itself, since it closes automatically by
    // default.
    progress.setValue(total);
}
