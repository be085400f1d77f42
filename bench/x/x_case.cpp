/*
 * Gives the cases their line protocol on stdout, a wait for a window's paint and a reading of
 * resident memory. Each print flushes at once, since stdout into a pipe is otherwise held back
 * until its buffer fills.
 */
#include "x_case.h"

#include <QFile>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

} // namespace

void PrintPair(Clock::duration program, Clock::duration bare)
{
    std::printf("pair %.9f %.9f\n", Seconds(program), Seconds(bare));
    std::fflush(stdout);
}

void PrintValue(double value)
{
    std::printf("value %.0f\n", value);
    std::fflush(stdout);
}

void PrintNote(const QString& note)
{
    // A line break inside the note would split it into two records.
    std::printf("note %s\n", qPrintable(QString(note).replace(u'\n', u' ')));
    std::fflush(stdout);
}

int Skip(const QString& why)
{
    std::printf("skip %s\n", qPrintable(QString(why).replace(u'\n', u' ')));
    std::fflush(stdout);
    return 0;
}

bool ShowPainted(QWidget& window)
{
    PaintWatch watch([&window](QObject* object) {
        auto* widget = qobject_cast<QWidget*>(object);
        return widget && widget->window() == &window;
    });
    // Armed before show, so that the first paint falls within the watch.
    watch.arm();
    window.show();
    return WaitFor([&] { return watch.painted() && window.windowHandle()->isExposed(); }, std::chrono::seconds(20));
}

double ResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        // The field is in kB: "VmRSS: 2048 kB" is cut down to 2048, which gives 2097152 bytes.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() * 1024;
    }
    return 0;
}
