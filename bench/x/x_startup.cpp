// The main window's start on a real display, from its construction until it is exposed and painted once,
// against the bare window of the same widgets (bare_main_window.h) from its construction to the same point.

#include "x_case.h"

#include "../bare_main_window.h"
#include "shell/main_window.h"

#include <QCoreApplication>

#include <memory>

namespace {

constexpr int StartupPairs = 100;

template <typename Window, typename Make>
std::optional<Clock::duration> TimedStart(Make make)
{
    const Clock::time_point start = Clock::now();
    std::unique_ptr<Window> window = make();
    if (!ShowPainted(*window))
        return std::nullopt;
    const Clock::duration took = Clock::now() - start;
    window.reset();
    // The native window is destroyed before the next one is made.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return took;
}

} // namespace

int Startup(const QString& fixture)
{
    Q_UNUSED(fixture);
    const frmMain model;
    // The first pair warms up (fonts, style, the icon and the logo) and is not kept.
    for (int i = -1; i < StartupPairs; ++i) {
        const auto program = TimedStart<frmMain>([] { return std::make_unique<frmMain>(); });
        if (!program)
            return Skip(QStringLiteral("frmMain was not painted"));
        const auto bare = TimedStart<BareMainWindow>([&model] { return std::make_unique<BareMainWindow>(model); });
        if (!bare)
            return Skip(QStringLiteral("the bare window was not painted"));
        if (i >= 0)
            PrintPair(*program, *bare);
    }
    return 0;
}
