#pragma once
// The way out of a finished report: the modal preview window, the printer the user chooses
// in the print dialog (with copies and pages; the choice is kept for the next print), and a
// PDF file. With no printer installed, printing says so in Finnish and offers the PDF.
#include "raporttiapu.h"

#include <QList>
#include <QPageRanges>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include <functional>

class QWidget;

class TRaportinTulostus : public TRaportinNayttaja
{
public:
    // Makes the preview window and the printer the output of TRaporttiapu::RunReport.
    static void Install();

    void Preview(const TRaporttiSivut& pages) override;
    void Print(const TRaporttiSivut& pages) override;

    // Asks for a file name and writes the pages into it; false when the user cancelled or
    // the file could not be written (the user has been told).
    bool SavePdf(const TRaporttiSivut& pages, QWidget* parent);
    // The same for a CSV file of the report.
    bool SaveCsv(const TRaporttiSivut& pages, QWidget* parent);
    // Prints, or offers the PDF when there is no printer.
    void PrintFrom(const TRaporttiSivut& pages, QWidget* parent);

    // A file name made of the report's title, without characters a file name cannot hold.
    static QString PdfFileName(const QString& title);

    static const QString NoPrinterText;

    // The printer chosen last; empty before the first print. Kept between runs through
    // RememberPrinter (given by the window) and SetRememberedPrinter at start.
    QString RememberedPrinter() const { return m_printer; }
    void SetRememberedPrinter(const QString& printer) { m_printer = printer; }
    std::function<void(const QString& printer)> RememberPrinter;
    // The printer the dialog opens on: the one chosen last while it is still there, else the
    // system's default, else the first there is.
    static QString PrinterToOffer(const QString& remembered, const QStringList& available,
                                  const QString& systemDefault);
    // The pages (0-based) the user chose: those of the page ranges (1-based, as "1-3,5"),
    // or all of them.
    static QList<int> PagesToPrint(QPrinter::PrintRange range, const QPageRanges& ranges,
                                   int pageCount);

protected:
    // The dialogs and the printer, apart so that tests can answer for the user.
    virtual QList<QPrinterInfo> Printers() const;
    virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& text);
    virtual QString AskPdfPath(QWidget* parent, const QString& suggestion);
    virtual QString AskCsvPath(QWidget* parent, const QString& suggestion);
    virtual void ShowError(QWidget* parent, const QString& text);
    virtual void PrintOnPrinter(const TRaporttiSivut& pages, QWidget* parent);
    // The system's print dialog on the printer: false when the user cancelled. Tests answer
    // here without a dialog.
    virtual bool AskPrintSettings(QPrinter& printer, int pageCount, QWidget* parent);

private:
    QString m_printer;
};
