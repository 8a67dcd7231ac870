#pragma once
// The voucher page alone on the open books of a program folder, with a fake of the window:
// the year opened through the books, the page shown and its menu item chosen.
#include "bookkeeping/tositesivu.h"
#include "core/avoimetkirjat.h"
#include "core/nayttoasetukset.h"
#include "widgets/fakewindow.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

struct TVoucherPageRig {
    std::unique_ptr<TAvoimetKirjat> books;
    TNayttoasetukset settings;
    TFakeWindow window;
    std::unique_ptr<TTositesivu> page;

    void Open(const QString& folder, const QString& practitioner, int year,
              QSize size = QSize(850, 520))
    {
        books = std::make_unique<TAvoimetKirjat>(folder + QStringLiteral("pm3data/"));
        books->LoadChart();
        page = std::make_unique<TTositesivu>(*books, settings, window);
        books->OpenFiscalYear(practitioner, year);
        page->resize(size);
        page->show();
        QApplication::setActiveWindow(page.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        page->MenuItemChosen(2);
    }
    ~TVoucherPageRig()
    {
        page.reset(); // before the books it follows
    }
};
