// Each operation of the program offscreen against the least the system needs for the same work; the ratios
// of the pairs are printed after the runs. The cases lie in a file of their area each.

#include "bench_areas.h"
#include "bench_fixture.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <iostream>

#include <unistd.h>

namespace {

// The offscreen platform warns that it cannot raise a window each time the credits window is shown.
void QuietPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    // Under a real display the tool would open a terminal window a start.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    qInstallMessageHandler(QuietPlatformWarnings);
    QApplication app(argc, argv);

    Fixture files;
    if (!MakeFixture(files))
        return 1;
    fixture = &files;

    RegisterImageChoiceBenchmarks();
    RegisterLaunchBenchmarks();
    RegisterWineBenchmarks();
    RegisterMainWindowBenchmarks();
    RegisterCreditsBenchmarks();

    RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                 : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatios(reporter);
    PrintLimits(reporter);
    fixture = nullptr;
    return 0;
}
