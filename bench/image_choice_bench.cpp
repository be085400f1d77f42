// The image size query against one bare stat, and the choice of an image from the desktop.

#include "bench_areas.h"
#include "bench_fixture.h"
#include "settle.h"

#include "image/file_size.h"
#include "image/open_image_command.h"
#include "platform/files/regular_file.h"
#include "platform/ui/common_dialog.h"
#include "shell/main_window.h"

#include <QLabel>

#include <memory>

#include <sys/stat.h>

namespace {

// 1. The image size query against one bare stat.

void BM_FileSize(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FileSize(fixture->sparseImage));
}

void BM_BareStat(benchmark::State& state)
{
    for (auto _ : state) {
        struct stat st {};
        benchmark::DoNotOptimize(::stat(fixture->sparseImageNative.constData(), &st));
        benchmark::DoNotOptimize(st.st_size);
    }
}

// 1b. Choosing an image from the desktop, its disc header read and shown, against the same choice as it
// was before the header: the path as opened, the regular-file check, the name and the size. On bare
// labels; in the shown window until it is painted, as after a drop; and as a start with the image on the
// command line or through Open With, the window made, shown, the image chosen and painted.

// Today's choice without the header, on the window's own controls.
bool ChooseBeforeHeader(platform::CommonDialog& dialog, QLabel& lblName, QLabel& lblSize, const QString& path)
{
    const platform::OpenedPath opened = platform::PathAsOpened(path);
    if (!opened.whyNone.isEmpty() || !opened.path.exact || !platform::WhyNotARegularFile(opened.path.text).isEmpty())
        return false;
    dialog.Accept(opened.path.text);
    lblName.setText(dialog.FileTitle());
    lblSize.setText(FileSize(dialog.FileName()).Text() + QStringLiteral(" bytes"));
    return true;
}

const QString& NextImage(int& i)
{
    return ++i % 2 ? fixture->headerImage : fixture->otherHeaderImage;
}

// The window's parts that a choice writes to.
struct ChoiceWindow {
    QWidget window;
    QLabel* name = new QLabel(&window);
    QLabel* size = new QLabel(&window);
    QLabel* panel = new QLabel(&window);
    platform::CommonDialog* dialog = new platform::CommonDialog(&window);
};

void BM_OpenImageFromDesktop(benchmark::State& state)
{
    ChoiceWindow chosen;
    const ImageDisplay display {*chosen.name, *chosen.size, *chosen.panel};
    int i = 0;
    for (auto _ : state) {
        if (OpenImageFromDesktop(*chosen.dialog, display, {NextImage(i), true})) {
            state.SkipWithError("the image was refused");
            break;
        }
    }
    if (!chosen.panel->text().contains(QLatin1String("GSGE8P")))
        state.SkipWithError("the panel does not show the header");
}

void BM_OpenImageBeforeHeader(benchmark::State& state)
{
    ChoiceWindow chosen;
    int i = 0;
    for (auto _ : state) {
        if (!ChooseBeforeHeader(*chosen.dialog, *chosen.name, *chosen.size, NextImage(i))) {
            state.SkipWithError("the image was refused");
            break;
        }
    }
}


void BM_ChooseImageInTheWindow(benchmark::State& state)
{
    frmMain window;
    if (!ShowAndSettle(window)) {
        state.SkipWithError("frmMain was not exposed");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        window.openImageFromDesktop({NextImage(i), true});
        Painted();
    }
    if (!window.accessibleDescription().contains(QLatin1String("GSGE8P")))
        state.SkipWithError("the window does not show the header");
}

void BM_StartWithImage(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        auto window = std::make_unique<frmMain>();
        window->openImageFromDesktop({NextImage(i), true});
        if (!ShowAndSettle(*window)) {
            state.SkipWithError("frmMain was not exposed");
            break;
        }
    }
}

void BM_StartWithImageBeforeHeader(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        auto window = std::make_unique<frmMain>();
        if (!ChooseBeforeHeader(*window->findChild<platform::CommonDialog*>(QStringLiteral("CommonDialog1")),
                                *window->findChild<QLabel*>(QStringLiteral("lblName")),
                                *window->findChild<QLabel*>(QStringLiteral("lblSize")), NextImage(i))
            || !ShowAndSettle(*window)) {
            state.SkipWithError("the image was refused, or frmMain was not exposed");
            break;
        }
    }
}

void BM_ChooseImageInTheWindowBeforeHeader(benchmark::State& state)
{
    frmMain window;
    if (!ShowAndSettle(window)) {
        state.SkipWithError("frmMain was not exposed");
        return;
    }
    auto* dialog = window.findChild<platform::CommonDialog*>(QStringLiteral("CommonDialog1"));
    auto* lblName = window.findChild<QLabel*>(QStringLiteral("lblName"));
    auto* lblSize = window.findChild<QLabel*>(QStringLiteral("lblSize"));
    int i = 0;
    for (auto _ : state) {
        if (!ChooseBeforeHeader(*dialog, *lblName, *lblSize, NextImage(i))) {
            state.SkipWithError("the image was refused");
            break;
        }
        Painted();
    }
}

} // namespace

void RegisterImageChoiceBenchmarks()
{
    using benchmark::RegisterBenchmark;
    [[maybe_unused]] constexpr auto us = benchmark::kMicrosecond;
    [[maybe_unused]] constexpr auto ms = benchmark::kMillisecond;
    RegisterBenchmark("FileSize", BM_FileSize);
    RegisterBenchmark("BareStat", BM_BareStat);
    RegisterBenchmark("OpenImageFromDesktop", BM_OpenImageFromDesktop)->UseRealTime()->Unit(us);
    RegisterBenchmark("OpenImageBeforeHeader", BM_OpenImageBeforeHeader)->UseRealTime()->Unit(us);
    RegisterBenchmark("StartWithImage", BM_StartWithImage)->UseRealTime()->Unit(us);
    RegisterBenchmark("StartWithImageBeforeHeader", BM_StartWithImageBeforeHeader)->UseRealTime()->Unit(us);
    RegisterBenchmark("ChooseImageInTheWindow", BM_ChooseImageInTheWindow)->UseRealTime()->Unit(us);
    RegisterBenchmark("ChooseImageInTheWindowBeforeHeader", BM_ChooseImageInTheWindowBeforeHeader)
        ->UseRealTime()
        ->Unit(us);
}
