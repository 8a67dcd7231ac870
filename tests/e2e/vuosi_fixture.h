#pragma once
// A program folder laid out as run.sh lays it out (the VAT template as pm3data, the VAT
// settings file), the real main window on it, and the keys a user types into its pages.
#include "bookkeeping/tositeruudukko.h"
#include "bookkeeping/tositesivu.h"
#include "reports/raportintulostus.h"
#include "reports/raporttisivut.h"
#include "shell/main.h"
#include "shell/navigation.h"
#include "widgets/typekeys.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>

// Printing as the program does it on a machine without a printer: the user answers yes to
// the PDF question and names the file. The pages are kept to compare runs.
struct TPdfTulostus : TRaportinTulostus {
    QString folder;
    QString next; // file name of the next print
    std::vector<TRaporttiSivut> printed;
    void Print(const TRaporttiSivut& pages) override
    {
        printed.push_back(pages);
        TRaportinTulostus::Print(pages);
    }
    void Preview(const TRaporttiSivut&) override { ADD_FAILURE() << "preview while printing"; }

protected:
    QList<QPrinterInfo> Printers() const override { return {}; }
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return true; }
    QString AskPdfPath(QWidget*, const QString&) override { return folder + next; }
    void ShowError(QWidget*, const QString& text) override { ADD_FAILURE() << text.toStdString(); }
};

// Copies a folder tree.
inline bool CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QDir(from).relativeFilePath(path).prepend(QLatin1Char('/'));
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            return false;
    }
    return true;
}

// One voucher as typed: rows of date, account, amount; an empty amount is left to the
// program (the VAT row it fills in).
struct TRivi {
    const char* date;
    const char* account;
    QString amount;
};

class TKayttajanVuosi : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString folder; // the program folder, ending with "/"
    QByteArray savedHome;
    std::unique_ptr<TfrmMain> window;
    TPdfTulostus output;
    TRaportinNayttaja* installed = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // To look at the printed files afterwards.
        if (qEnvironmentVariableIsSet("PM3_E2E_KEEP")) {
            dir.setAutoRemove(false);
            std::cout << "Program folder: " << dir.path().toStdString() << std::endl;
        }
        folder = dir.path() + QStringLiteral("/");
        ASSERT_TRUE(CopyTree(QStringLiteral(PM3_DATA "/PM3DATA_ALV"), folder + "pm3data"));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(PM3_DATA "/PELMARO3ALV.INI"), folder + "pelmaro3.ini"));
        QDir().mkpath(folder + "pdf");
        QDir().mkpath(folder + "home/.local/share");
        savedHome = qgetenv("HOME");
        qputenv("HOME", (folder + "home").toUtf8());
        output.folder = folder + "pdf/";
        window = std::make_unique<TfrmMain>(folder);
        installed = TRaporttiapu::Nayttaja(); // the window's own
        TRaporttiapu::SetNayttaja(&output);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        TRaporttiapu::SetNayttaja(installed);
        window.reset();
        qputenv("HOME", savedHome);
    }

    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Type(const QString& text) { TypeKeys(Focus(), text); }
    static void Key(Qt::Key key) { QTest::keyClick(Focus(), key); }
    static void Click(QWidget* widget)
    {
        ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    // A field emptied and typed into.
    static void Fill(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        TypeKeys(edit, text);
    }
    void Menu(int section, int item)
    {
        window->OpenMenuSection(section);
        QWidget* entry = window->pnlMenu->Item(item);
        ASSERT_TRUE(entry && entry->isEnabled()) << item;
        QTest::mouseClick(entry, Qt::LeftButton);
    }

    // A new voucher from the number field, its rows typed with Tab between cells and Enter
    // on the last one saving it.
    void TypeVoucher(const std::vector<TRivi>& rows)
    {
        TTositesivu& page = *window->tsTosite;
        page.edtTositenro->setFocus();
        page.edtTositenro->selectAll();
        QTest::keyClick(page.edtTositenro, Qt::Key_Backspace);
        Key(Qt::Key_Return);
        ASSERT_EQ(page.grdTapahtuma->currentColumn(), int(TTositeruudukko::ColDate));
        for (const TRivi& row : rows) {
            Type(QString::fromLatin1(row.date));
            Key(Qt::Key_Tab);
            Type(QString::fromLatin1(row.account));
            Key(Qt::Key_Tab);
            if (!row.amount.isEmpty())
                Type(row.amount);
            Key(Qt::Key_Tab);
            if (&row != &rows.back())
                Key(Qt::Key_Tab);
        }
        ASSERT_TRUE(page.cmdPaivitaTosite->isEnabled()) << page.lblTositeMsg->text().toStdString();
        Key(Qt::Key_Return);
    }
};
