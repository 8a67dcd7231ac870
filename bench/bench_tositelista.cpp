// The voucher list on a generated year: a full fill of the shown grid (rows built, model
// reset, layout, scroll to the end, search run again), the row building alone, one search
// keystroke, and as the reference the plain walk over the year's entries that any fill
// needs. Books come from genbooks.
#include "benchmain.h"
#include "bookkeeping/tositelista.h"
#include "bookkeeping/tositelistarivit.h"
#include "core/levykirjat.h"
#include "core/tositteet.h"
#include "genbooks.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace
{

const QString Practitioner = QStringLiteral("Bench Oy");
constexpr int Year = 2025;

struct Books {
    QTemporaryDir dir;
    QString root;
    std::unique_ptr<TTositteet> vouchers;
    std::shared_ptr<const TTilikarttaArvot> chart;
    std::unique_ptr<TTositelista> list;
};

// Emptied before the application ends: the widgets must go first.
std::map<int, std::unique_ptr<Books>>& AllBooks()
{
    static std::map<int, std::unique_ptr<Books>> made;
    return made;
}

Books& BooksOf(int entries)
{
    auto& slot = AllBooks()[entries];
    if (slot)
        return *slot;
    slot = std::make_unique<Books>();
    GenerateBooksOrStop(slot->dir.path(), Practitioner, Year, entries);
    slot->root = slot->dir.path() + QStringLiteral("/pm3data/");
    slot->vouchers = std::make_unique<TTositteet>(slot->root, Year, Practitioner);
    slot->vouchers->LoadVouchers();
    slot->chart = TLevykirjat::ReadChart(slot->root);
    Books* books = slot.get();
    TTositelistaLahteet sources;
    sources.Vouchers = [books] { return books->vouchers.get(); };
    sources.Chart = [books] { return books->chart; };
    sources.KindColour = [](int kind) { return kind == 0 ? QColor(0, 128, 0) : QColor(Qt::red); };
    slot->list = std::make_unique<TTositelista>(sources);
    slot->list->resize(850, 250);
    slot->list->show();
    QCoreApplication::processEvents();
    return *slot;
}

void BM_FillVoucherList(benchmark::State& state)
{
    Books& books = BooksOf(static_cast<int>(state.range(0)));
    books.list->edtTositehaku->setText(QStringLiteral("vuokra"));
    for (auto _ : state) {
        books.list->FillVoucherList(-999);
        QCoreApplication::processEvents(); // the repaint of the rows in view
    }
    state.counters["rows"] = books.list->RowCount() - 1;
    books.list->edtTositehaku->clear();
}

void BM_BuildRows(benchmark::State& state)
{
    Books& books = BooksOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TTositelistaLogiikka::Build(*books.vouchers, *books.chart));
}

void BM_SearchKeystroke(benchmark::State& state)
{
    Books& books = BooksOf(static_cast<int>(state.range(0)));
    books.list->FillVoucherList(-999);
    const QString terms[] = {QStringLiteral("a"), QStringLiteral("vuokra")};
    int i = 0;
    for (auto _ : state)
        books.list->edtTositehaku->setText(terms[++i % 2]);
    books.list->edtTositehaku->clear();
}

// Reference: every entry's four values read once, nothing else.
void BM_PlainEntryWalk(benchmark::State& state)
{
    Books& books = BooksOf(static_cast<int>(state.range(0)));
    const QString fields[] = {QStringLiteral("pvm"), QStringLiteral("tili"), QStringLiteral("arvo"),
                              QStringLiteral("selite")};
    for (auto _ : state) {
        qsizetype length = 0;
        for (int v = 1; v <= books.vouchers->VoucherCount(); ++v)
            if (const TTosite* voucher = books.vouchers->Voucher(v))
                for (const auto& entry : voucher->Entries)
                    for (const QString& field : fields)
                        length += entry->GetValue(field).size();
        benchmark::DoNotOptimize(length);
    }
}

} // namespace

BENCHMARK(BM_FillVoucherList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainEntryWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv, [] { AllBooks().clear(); });
}
