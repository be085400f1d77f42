/*
 * Waits on a condition while Qt events keep flowing, and reads the kernel's per-thread child lists
 * to tell whether children remain.
 */
#include "wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTimer>

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds bound)
{
    const QDeadlineTimer deadline(bound);
    // Only wakes the loop to look at the bound.
    QTimer tick;
    tick.start(50);
    // done is asked first, so it wins even over an expired bound.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool NoChildProcesses()
{
    // Children are listed under the thread that started them, so each thread's list is read.
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (children.open(QIODevice::ReadOnly) && !children.readAll().trimmed().isEmpty())
            return false;
    }
    return true;
}
