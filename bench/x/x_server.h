#pragma once

#include <QString>

#include <sys/types.h>

// An Xvfb of the bench's own, on a display number it picks itself (-displayfd); ended by its PID when this
// goes, and by the system when the bench dies first.
class Xvfb {
public:
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // ":N", or empty with failure saying why.
    QString display;
    QString failure;

private:
    pid_t m_pid = 0;
};
