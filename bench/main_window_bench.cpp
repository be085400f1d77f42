// The main window against a bare one of the same widgets, built the plain Qt way (bare_main_window.h).

#include "bench_areas.h"
#include "settle.h"

#include "bare_main_window.h"
#include "shell/main_window.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 3. The main window against a bare one of the same widgets in the same places.

void BM_frmMainShow(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<frmMain>();
        if (!ShowAndSettle(*window)) {
            state.SkipWithError("frmMain was not exposed");
            break;
        }
    }
}

void BM_BareMainWindowShow(benchmark::State& state)
{
    const frmMain model;
    for (auto _ : state) {
        BareMainWindow bare(model);
        if (!ShowAndSettle(bare)) {
            state.SkipWithError("the bare window was not exposed");
            break;
        }
    }
}

} // namespace

void RegisterMainWindowBenchmarks()
{
    using benchmark::RegisterBenchmark;
    [[maybe_unused]] constexpr auto us = benchmark::kMicrosecond;
    [[maybe_unused]] constexpr auto ms = benchmark::kMillisecond;
    RegisterBenchmark("frmMainShow", BM_frmMainShow)->UseRealTime()->Unit(us);
    RegisterBenchmark("BareMainWindowShow", BM_BareMainWindowShow)->UseRealTime()->Unit(us);
}
