// The main window against a bare one with as many widgets, menus and actions.

#include "bench_areas.h"
#include "settle.h"

#include "shell/main_window.h"

#include <benchmark/benchmark.h>

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace {

// 3. The main window against a bare one with as many widgets, menus and actions.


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

void CopyMenus(const QList<QAction*>& from, QWidget& into)
{
    for (QAction* action : from) {
        if (QMenu* menu = action->menu()) {
            auto* copy = new QMenu(action->text(), &into);
            into.addAction(copy->menuAction());
            CopyMenus(menu->actions(), *copy);
        } else {
            into.addAction(new QAction(action->text(), &into));
        }
    }
}

void BM_BareMainWindowShow(benchmark::State& state)
{
    // A frmMain kept for the run: its menu tree is copied, its widgets counted.
    frmMain model;
    const qsizetype modelWidgets = model.findChildren<QWidget*>().size();
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        CopyMenus(model.menuBar()->actions(), *window->menuBar());
        auto* client = new QWidget(window.get());
        window->setCentralWidget(client);
        for (qsizetype i = window->findChildren<QWidget*>().size(); i < modelWidgets; ++i)
            new QLabel(QStringLiteral("Label"), client);
        window->setFixedSize(model.size());
        if (!ShowAndSettle(*window)) {
            state.SkipWithError("the bare window was not exposed");
            break;
        }
    }
    state.counters["widgets"] = double(modelWidgets);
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
