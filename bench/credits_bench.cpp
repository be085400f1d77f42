// Loading the credits text, and the credits window offscreen, against bare reading and a bare box.

#include "bench_areas.h"
#include "bench_fixture.h"
#include "settle.h"

#include "credits/credits_file.h"
#include "credits/credits_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>

#include <variant>

#include <fcntl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 4. Loading the credits text against reading the bytes and decoding them with iconv alone.

// glibc keeps freed memory or gives it back depending on how much was in use at once and on what earlier
// cases left in the heap. Giving it all back after each run makes every run touch fresh pages, as a
// load in the program does, whatever ran before.
void StartCold(benchmark::State& state)
{
#ifdef __GLIBC__
    state.PauseTiming();
    ::malloc_trim(0);
    state.ResumeTiming();
#else
    Q_UNUSED(state);
#endif
}

// One read of the whole file, one conversion of all of it.
QString ReadAndIconv(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    const ssize_t count = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    if (count != bytes.size())
        return {};

    const iconv_t converter = ::iconv_open("UTF-16LE", "CP437");
    QString text(bytes.size(), Qt::Uninitialized);
    char* in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    char* out = reinterpret_cast<char*>(text.data());
    size_t outLeft = size_t(text.size()) * sizeof(QChar);
    ::iconv(converter, &in, &inLeft, &out, &outLeft);
    ::iconv_close(converter);
    return text;
}

void BM_LoadCreditsTextHalfLimit(benchmark::State& state)
{
    for (auto _ : state) {
        auto text = LoadCreditsText(fixture->creditsHalfDir);
        if (!std::holds_alternative<QString>(text)) {
            state.SkipWithError("LoadCreditsText failed");
            break;
        }
        benchmark::DoNotOptimize(std::get<QString>(text).size());
        StartCold(state);
    }
    state.SetBytesProcessed(state.iterations() * (CreditsFileLimit / 2));
}

void BM_IconvOnlyCreditsHalfLimit(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(fixture->creditsHalfFile);
    for (auto _ : state) {
        if (ReadAndIconv(path).size() != (CreditsFileLimit / 2)) {
            state.SkipWithError("the credits file was not read whole");
            break;
        }
        StartCold(state);
    }
    state.SetBytesProcessed(state.iterations() * (CreditsFileLimit / 2));
}

// 5. The whole credits window, half the size limit against the limit, and a file at the limit that is one
// line, of words or without a single blank, against one of lines.

void ShowCredits(benchmark::State& state, const QString& programDirectory)
{
    for (auto _ : state) {
        QPointer<frmGreets> window;
        if (ShowCreditsWindow(window, programDirectory)) {
            state.SkipWithError("ShowCreditsWindow failed");
            break;
        }
        if (!ShowAndSettle(*window)) {
            state.SkipWithError("the credits window was not exposed");
            break;
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (window) {
            state.SkipWithError("the closed credits window was not deleted");
            break;
        }
    }
}

void BM_ShowCreditsWindowHalfLimit(benchmark::State& state)
{
    ShowCredits(state, fixture->creditsHalfDir);
}

void BM_ShowCreditsWindowAtLimit(benchmark::State& state)
{
    ShowCredits(state, fixture->creditsFullDir);
}

void BM_ShowCreditsWindowOneLineAtLimit(benchmark::State& state)
{
    ShowCredits(state, fixture->creditsOneLineDir);
}

void BM_ShowCreditsWindowOneLineOfWordsAtLimit(benchmark::State& state)
{
    ShowCredits(state, fixture->creditsOneLineOfWordsDir);
}

// 6. The credits window against a bare plain text edit of its box's size and font that sets the same text
// the usual way (setPlainText, then show); both start from the text in memory: a line of a MiB with a blank
// every 7 bytes, which either box lays out whole.

void BM_ShowCreditsWindowBlankEvery7AtLimit(benchmark::State& state)
{
    for (auto _ : state) {
        frmGreets window(fixture->creditsBlankEvery7Text);
        if (!ShowAndSettle(window)) {
            state.SkipWithError("the credits window was not exposed");
            break;
        }
    }
}

void BM_BareCreditsBoxBlankEvery7AtLimit(benchmark::State& state)
{
    // A credits window kept for the run, for its box's size and font.
    const frmGreets model {QString()};
    const auto* box = model.findChild<QPlainTextEdit*>(QStringLiteral("txtGreets"));
    for (auto _ : state) {
        QPlainTextEdit bare;
        bare.resize(box->size());
        bare.setFont(box->font());
        bare.setPlainText(fixture->creditsBlankEvery7Text);
        if (!ShowAndSettle(bare)) {
            state.SkipWithError("the bare box was not exposed");
            break;
        }
    }
}

} // namespace

void RegisterCreditsBenchmarks()
{
    using benchmark::RegisterBenchmark;
    [[maybe_unused]] constexpr auto us = benchmark::kMicrosecond;
    [[maybe_unused]] constexpr auto ms = benchmark::kMillisecond;
    RegisterBenchmark("LoadCreditsTextHalfLimit", BM_LoadCreditsTextHalfLimit)->UseRealTime()->Unit(ms);
    RegisterBenchmark("IconvOnlyCreditsHalfLimit", BM_IconvOnlyCreditsHalfLimit)->UseRealTime()->Unit(ms);
    RegisterBenchmark("ShowCreditsWindowHalfLimit", BM_ShowCreditsWindowHalfLimit)->Iterations(3)->UseRealTime()->Unit(ms);
    RegisterBenchmark("ShowCreditsWindowAtLimit", BM_ShowCreditsWindowAtLimit)->Iterations(3)->UseRealTime()->Unit(ms);
    RegisterBenchmark("ShowCreditsWindowOneLineAtLimit", BM_ShowCreditsWindowOneLineAtLimit)
        ->Iterations(3)
        ->UseRealTime()
        ->Unit(ms);
    RegisterBenchmark("ShowCreditsWindowOneLineOfWordsAtLimit", BM_ShowCreditsWindowOneLineOfWordsAtLimit)
        ->Iterations(3)
        ->UseRealTime()
        ->Unit(ms);
    RegisterBenchmark("ShowCreditsWindowBlankEvery7AtLimit", BM_ShowCreditsWindowBlankEvery7AtLimit)
        ->Iterations(3)
        ->UseRealTime()
        ->Unit(ms);
    RegisterBenchmark("BareCreditsBoxBlankEvery7AtLimit", BM_BareCreditsBoxBlankEvery7AtLimit)
        ->Iterations(3)
        ->UseRealTime()
        ->Unit(ms);
}
