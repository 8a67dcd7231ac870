// Receipts of a year whose every voucher keeps two: counting every voucher's (what the voucher
// list print reads), the vouchers that keep any (what the voucher list reads when it fills)
// and listing one voucher's (what showing a voucher reads). Opening a year reads none.
#include "benchmain.h"
#include "core/kuitit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <set>

namespace
{

const QString Practitioner = QStringLiteral("Bench Oy");
constexpr int Year = 2025;

struct Receipts {
    QTemporaryDir dir;
    QString root;
};

// vouchers folders of two small files each, made once per size.
const QString& Root(int vouchers)
{
    static std::map<int, std::unique_ptr<Receipts>> made;
    auto& books = made[vouchers];
    if (!books) {
        books = std::make_unique<Receipts>();
        books->root = books->dir.path() + QStringLiteral("/pm3data/");
        const TKuitit year(books->root, Practitioner, Year);
        for (int v = 1; v <= vouchers; ++v) {
            const QString folder =
                year.YearReceiptFolder() + QStringLiteral("%1/").arg(v, 5, 10, QLatin1Char('0'));
            QDir().mkpath(folder);
            for (const char* name : {"kuitti.jpg", "lasku.pdf"}) {
                QFile file(folder + QLatin1String(name));
                if (file.open(QIODevice::WriteOnly))
                    file.write(QByteArray(2000, 'x'));
            }
        }
    }
    return books->root;
}

void BM_ReceiptCountsOfYear(benchmark::State& state)
{
    const QString& root = Root(int(state.range(0)));
    for (auto _ : state) {
        const std::map<int, int> counts = TKuitit(root, Practitioner, Year).Counts();
        benchmark::DoNotOptimize(counts.size());
    }
}

void BM_ReceiptVouchersOfYear(benchmark::State& state)
{
    const QString& root = Root(int(state.range(0)));
    for (auto _ : state) {
        const std::set<int> vouchers = TKuitit(root, Practitioner, Year).Vouchers();
        benchmark::DoNotOptimize(vouchers.size());
    }
}

void BM_ReceiptsOfOneVoucher(benchmark::State& state)
{
    const int vouchers = int(state.range(0));
    const QString& root = Root(vouchers);
    for (auto _ : state) {
        const auto receipts = TKuitit(root, Practitioner, Year).List(vouchers / 2);
        benchmark::DoNotOptimize(receipts.size());
    }
}

} // namespace

BENCHMARK(BM_ReceiptCountsOfYear)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptVouchersOfYear)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptsOfOneVoucher)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
