// The account view on a generated year: the first view after the kept entries were dropped
// (the year collected, then walked) and the view of another account from the kept entries.
// The page works on the open books with the progress going to its own bar, as in the
// program; the two accounts with the most entries are the ones shown.
#include "benchmain.h"
#include "core/avoimetkirjat.h"
#include "genbooks.h"
#include "reports/edistymisnaytto.h"
#include "reports/tapahtumat.h"
#include "reports/tilinakymasivu.h"
#include "widgets/ikkuna.h"

#include <QApplication>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace
{

const QString Practitioner = QStringLiteral("Bench Oy");
constexpr int Year = 2025;

struct TBarWindow : TIkkuna {
    QWidget* page = nullptr;
    void ShowPage(int) override {}
    void DisableMenuHeaders() override {}
    void EnableMenuHeaders() override {}
    void SetTitle(const QString&) override {}
    void ReportProgress(int channel, int count, const QString& text) override
    {
        TEdistymisnaytto::Apply(page, channel, count, text);
    }
};

struct Books {
    QTemporaryDir dir;
    std::unique_ptr<TAvoimetKirjat> open;
    TBarWindow window;
    std::unique_ptr<TTilinakymasivu> page;
    int rows[2] = {0, 0};    // list positions of the two biggest accounts
    int entries[2] = {0, 0}; // and their entry counts
};

// Kept until main ends them, before the application object: a widget must not outlive it.
std::map<int, std::unique_ptr<Books>> made; // by size

Books& BooksOf(int count)
{
    auto& books = made[count];
    if (books)
        return *books;
    books = std::make_unique<Books>();
    GenerateBooksOrStop(books->dir.path(), Practitioner, Year, count);
    const QString root = books->dir.path() + QStringLiteral("/pm3data/");
    books->open = std::make_unique<TAvoimetKirjat>(root);
    books->open->LoadChart();
    books->open->OpenFiscalYear(Practitioner, Year);
    books->page = std::make_unique<TTilinakymasivu>(*books->open, books->window);
    books->window.page = books->page.get();
    books->page->resize(740, 520);
    books->page->show();
    books->page->MenuHeaderClicked(TTilinakymasivu::KirjausSection);

    std::map<int, int> perAccount;
    const TTapahtumat all(TLevykirjat(root), Practitioner, Year, 0, TTapahtumat::AllMonths,
                          ByAccountAndDate, 4);
    for (const auto& entry : all.EntryList)
        ++perAccount[entry.Rec.Account];
    QListWidget* list = books->page->lbxTilinakyma;
    for (int i = 0; i < list->count(); ++i) {
        const int account = list->item(i)->text().section(QLatin1Char(':'), 0, 0).toInt();
        const int n = perAccount[account];
        if (n > books->entries[0]) {
            books->rows[1] = books->rows[0];
            books->entries[1] = books->entries[0];
            books->rows[0] = i;
            books->entries[0] = n;
        } else if (n > books->entries[1]) {
            books->rows[1] = i;
            books->entries[1] = n;
        }
    }
    return *books;
}

void Show(TTilinakymasivu& page, int row)
{
    {
        const QSignalBlocker quiet(page.lbxTilinakyma);
        page.lbxTilinakyma->setCurrentRow(row);
    }
    page.lbxTilinakymaClick();
}

// Each time the entries were dropped, as after a voucher save or a menu header click.
void BM_FirstAccountView(benchmark::State& state)
{
    Books& books = BooksOf(int(state.range(0)));
    for (auto _ : state) {
        books.page->DropEntryCache();
        Show(*books.page, books.rows[0]);
    }
    if (books.page->EntryCache() == nullptr)
        state.SkipWithError("the view was not built");
    state.counters["entries"] = double(state.range(0));
    state.counters["account entries"] = double(books.entries[0]);
}

// The two biggest accounts in turn from the kept entries.
void BM_AnotherAccountView(benchmark::State& state)
{
    Books& books = BooksOf(int(state.range(0)));
    Show(*books.page, books.rows[0]);
    int next = 1;
    for (auto _ : state) {
        Show(*books.page, books.rows[next]);
        next = 1 - next;
    }
    state.counters["entries"] = double(state.range(0));
    state.counters["account entries"] = double(books.entries[1]);
}

} // namespace

BENCHMARK(BM_FirstAccountView)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnotherAccountView)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv, [] { made.clear(); });
}
