// The value helpers sit on every record write and every report row: money texts, dates and
// the a-z key order. Per-call times over a year's worth of generated amounts and dates.
#include "core/apufunktiot.h"

#include <QStringList>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{

std::vector<Extended> Amounts(int count, Extended scale)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<long long> cents(1, static_cast<long long>(scale * 100));
    std::vector<Extended> amounts;
    for (int i = 0; i < count; ++i)
        amounts.push_back(Extended(cents(random)) / 100);
    return amounts;
}

// Amounts up to 10^5 (the usual entry) and up to 10^12 (the large sums of reports).
void BM_FormatMoney(benchmark::State& state)
{
    const std::vector<Extended> amounts = Amounts(10000, Extended(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TApufunktiot::FormatMoney(amounts[i]));
        i = (i + 1) % amounts.size();
    }
}
BENCHMARK(BM_FormatMoney)->Arg(100000)->Arg(1000000000000);

void BM_FormatMoneyGrouped(benchmark::State& state)
{
    const std::vector<Extended> amounts = Amounts(10000, 1000000);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TApufunktiot::FormatMoneyGrouped(amounts[i]));
        i = (i + 1) % amounts.size();
    }
}
BENCHMARK(BM_FormatMoneyGrouped);

void BM_ParseNumber(benchmark::State& state)
{
    QStringList texts;
    for (Extended amount : Amounts(10000, 100000))
        texts << TApufunktiot::FormatMoney(amount);
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TApufunktiot::ParseNumber(texts[i]));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_ParseNumber);

void BM_StoredToDate(benchmark::State& state)
{
    QStringList dates;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 28; ++day)
            dates << QStringLiteral("2008%1%2")
                         .arg(month, 2, 10, QLatin1Char('0'))
                         .arg(day, 2, 10, QLatin1Char('0'));
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TApufunktiot::StoredToDate(dates[i]));
        i = (i + 1) % dates.size();
    }
}
BENCHMARK(BM_StoredToDate);

void BM_ValidateDate(benchmark::State& state)
{
    QString stored;
    for (auto _ : state)
        benchmark::DoNotOptimize(TApufunktiot::ValidateDate(QStringLiteral("15.3.2008"), stored));
}
BENCHMARK(BM_ValidateDate);

// Sorting a voucher file's entry keys (7 digits) and an account file's names.
void BM_CompareTextAZ(benchmark::State& state)
{
    const QString a = QStringLiteral("0001234");
    const QString b = QStringLiteral("0001235");
    for (auto _ : state)
        benchmark::DoNotOptimize(CompareTextAZ(a, b));
}
BENCHMARK(BM_CompareTextAZ);

} // namespace

BENCHMARK_MAIN();
