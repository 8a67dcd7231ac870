#pragma once
// The main of a benchmark program: a Qt application object of the kind the benchmarks need,
// offscreen unless a platform is set, unknown options refused. `beforeExit` runs while the
// application object still stands: widgets kept between benchmarks must go before it.
#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <functional>

template <typename App>
int RunBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit)
        beforeExit();
    return 0;
}
