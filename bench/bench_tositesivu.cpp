// One voucher save of five rows through the voucher page, end to end (the rows checked,
// the files written, the voucher shown again, the other pages refreshed), in generated years
// of 10,000 and 100,000 entries. The page works on the open books as in the program.
#include "benchmain.h"
#include "bookkeeping/tositelista.h"
#include "bookkeeping/tositeruudukko.h"
#include "bookkeeping/tositesivu.h"
#include "core/alvkausi.h"
#include "core/avoimetkirjat.h"
#include "core/ilmoitetutkaudet.h"
#include "core/nayttoasetukset.h"
#include "core/tositteet.h"
#include "genbooks.h"
#include "shell/main.h"
#include "widgets/ikkuna.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace
{

const QString Practitioner = QStringLiteral("Bench Oy");
constexpr int Year = 2025;

// The page asks nothing of the window while it saves.
struct TNoWindow : TIkkuna {
    void ShowPage(int) override {}
    void DisableMenuHeaders() override {}
    void EnableMenuHeaders() override {}
    void SetTitle(const QString&) override {}
    void ReportProgress(int, int, const QString&) override {}
};

struct Books {
    QTemporaryDir dir;
    std::unique_ptr<TAvoimetKirjat> open;
    TNayttoasetukset settings;
    TNoWindow window;
    std::unique_ptr<TTositesivu> page;
};

// The books and the page live until main ends them, before the application object: a
// widget must not outlive it.
std::map<int, std::unique_ptr<Books>> made; // by size

Books& BooksOf(int entries)
{
    auto& books = made[entries];
    if (books)
        return *books;
    books = std::make_unique<Books>();
    GenerateBooksOrStop(books->dir.path(), Practitioner, Year, entries);
    books->open = std::make_unique<TAvoimetKirjat>(books->dir.path() + QStringLiteral("/pm3data/"));
    books->open->LoadChart();
    books->page = std::make_unique<TTositesivu>(*books->open, books->settings, books->window);
    books->open->OpenFiscalYear(Practitioner, Year);
    books->page->resize(850, 520);
    books->page->show();
    books->page->MenuItemChosen(2);
    return *books;
}

// A voucher given five rows copied from the first one of voucher `from` (itself unless
// given). The descriptions change from save to save, so that every save has entries to write.
void FillFiveRows(TTositesivu& page, int number, int from = 0)
{
    static int round = 0;
    ++round;
    TTositeruudukko& grid = *page.grdTapahtuma;
    page.ChooseVoucher(from > 0 ? from : number);
    const QString date = grid.Cell(1, TTositeruudukko::ColDate);
    const QString account = grid.Cell(1, TTositeruudukko::ColAccount);
    if (from > 0)
        page.ChooseVoucher(number);
    for (int row = 1; row <= 5; ++row) {
        grid.SetCell(row, TTositeruudukko::ColDate, date);
        grid.SetCell(row, TTositeruudukko::ColAccount, account);
        grid.SetCell(row, TTositeruudukko::ColAmount, QString::number(row * 10) + ",50");
        grid.SetCell(row, TTositeruudukko::ColDescription,
                     QStringLiteral("Rivi %1/%2").arg(row).arg(round));
    }
    page.ValidateVoucher();
}

// Saves voucher `number` again and again, its five rows changed each time; only the save
// is timed.
void TimeSaves(benchmark::State& state, TTositesivu& page, int number)
{
    for (auto _ : state) {
        state.PauseTiming();
        FillFiveRows(page, number);
        if (!page.cmdPaivitaTosite->isEnabled())
            state.SkipWithError("the voucher does not validate");
        state.ResumeTiming();
        page.cmdPaivitaTositeClick();
    }
}

void BM_SaveFiveRowVoucherThroughPage(benchmark::State& state)
{
    Books& books = BooksOf(int(state.range(0)));
    TTositesivu& page = *books.page;
    const int last = books.open->VoucherList()->LastVoucherNumber();
    // The second argument: the voucher list shown (refilled after the save) or hidden.
    QCheckBox* shown = page.pnlTositelista->cbxNaytaTositteet;
    if (shown->isChecked() != (state.range(1) != 0))
        shown->click();
    TimeSaves(state, page, last);
    state.counters["entries"] = double(state.range(0));
    state.counters["list shown"] = double(state.range(1));
}

// The same save once a report or chart has read the year's entries: the save keeps them
// right for the next one. The list hidden.
void BM_SaveWithYearEntriesKept(benchmark::State& state)
{
    Books& books = BooksOf(int(state.range(0)));
    TTositesivu& page = *books.page;
    const int last = books.open->VoucherList()->LastVoucherNumber();
    QCheckBox* shown = page.pnlTositelista->cbxNaytaTositteet;
    if (shown->isChecked())
        shown->click();
    books.open->OpenYearEntries();
    TimeSaves(state, page, last);
    state.counters["entries"] = double(state.range(0));
}

// The first save after the year opens, as the window's first save: books, page and year
// made anew for each save (the same files), the list shown.
void BM_FirstSaveAfterOpening(benchmark::State& state)
{
    const int entries = int(state.range(0));
    const QString root = BooksOf(entries).dir.path() + QStringLiteral("/pm3data/");
    struct TAvattu {
        explicit TAvattu(const QString& root) : open(root) { open.LoadChart(); }
        TAvoimetKirjat open;
        TNayttoasetukset settings;
        TNoWindow window;
        std::unique_ptr<TTositesivu> page;
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto made = std::make_unique<TAvattu>(root);
        made->page = std::make_unique<TTositesivu>(made->open, made->settings, made->window);
        TTositesivu& page = *made->page;
        made->open.OpenFiscalYear(Practitioner, Year);
        page.resize(850, 520);
        page.show();
        page.MenuItemChosen(2);
        FillFiveRows(page, made->open.VoucherList()->LastVoucherNumber());
        if (!page.cmdPaivitaTosite->isEnabled())
            state.SkipWithError("the voucher does not validate");
        state.ResumeTiming();
        page.cmdPaivitaTositeClick();
        state.PauseTiming();
        made.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = double(entries);
}

// The program folder of the books, with settings that reopen their year at start.
QString WindowFolder(int entries)
{
    const QString folder = BooksOf(entries).dir.path();
    QFile ini(folder + QStringLiteral("/pelmaro3.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[MAIN]\r\npraktiikka=" + Practitioner.toLatin1() +
              "\r\ntilikausi=" + QByteArray::number(Year) + "\r\n");
    ini.close();
    return folder;
}

// The first save in a window reopened from its settings as at start: every page that
// follows the books is there, and the voucher page is chosen from the menu. `newVoucher`
// saves after the last voucher (the voucher file changes too, so both files are written
// together) instead of saving the last one again.
void TimeFirstSaveInWindow(benchmark::State& state, const QString& folder, bool newVoucher)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TfrmMain>(folder);
        window->show();
        window->ShowPage(2);
        TTositesivu& page = *window->tsTosite;
        const int last = window->Books().VoucherList()->LastVoucherNumber();
        if (newVoucher)
            FillFiveRows(page, last + 1, last);
        else
            FillFiveRows(page, last);
        if (!page.cmdPaivitaTosite->isEnabled())
            state.SkipWithError("the voucher does not validate");
        state.ResumeTiming();
        page.cmdPaivitaTositeClick();
        state.PauseTiming();
        if (newVoucher && window->Books().VoucherList()->LastVoucherNumber() != last + 1)
            state.SkipWithError("no new voucher was saved");
        window.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = double(state.range(0));
}

void BM_FirstSaveInWindow(benchmark::State& state)
{
    TimeFirstSaveInWindow(state, WindowFolder(int(state.range(0))), false);
}

// Once a VAT period was filed (January, before the saved voucher's dates): the save looks
// at the voucher's stored dates, so no dialog appears.
void BM_FirstSaveInWindowWithFiledPeriod(benchmark::State& state)
{
    const QString folder = WindowFolder(int(state.range(0)));
    const QString root = folder + QStringLiteral("/pm3data/");
    TIlmoitetutKaudet::Merkitse(root, Practitioner,
                                {TAlvKausi(TAlvKausi::Kuukausi, Year, 1), Year * 10000 + 212, 0});
    TimeFirstSaveInWindow(state, folder, false);
    QFile::remove(root + Practitioner + QStringLiteral("/alvilmoitetut.pm3"));
}

void BM_FirstSaveOfNewVoucherInWindow(benchmark::State& state)
{
    TimeFirstSaveInWindow(state, WindowFolder(int(state.range(0))), true);
}

// One keystroke in an account cell: the account looked up and all rows checked again.
void BM_KeystrokeInAccountCell(benchmark::State& state)
{
    Books& books = BooksOf(int(state.range(0)));
    TTositesivu& page = *books.page;
    FillFiveRows(page, books.open->VoucherList()->LastVoucherNumber());
    const QString account = page.grdTapahtuma->Cell(5, TTositeruudukko::ColAccount);
    for (auto _ : state)
        page.grdTapahtumaSetEditText(5, TTositeruudukko::ColAccount, account);
}

} // namespace

BENCHMARK(BM_SaveFiveRowVoucherThroughPage)
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWithYearEntriesKept)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSaveAfterOpening)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSaveInWindow)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSaveInWindowWithFiledPeriod)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSaveOfNewVoucherInWindow)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeInAccountCell)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv, [] { made.clear(); });
}
