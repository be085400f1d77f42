#pragma once

#include <QByteArray>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>

// An error output that nobody takes: a pipe filled to the brim whose reading end stays open here, unread,
// or a broken one, whose reading end is gone. Its writing end blocks again, as a shared error output does.
class ErrorOutputNobodyTakes {
public:
    explicit ErrorOutputNobodyTakes(bool full)
    {
        if (::pipe2(m_ends, O_CLOEXEC) != 0)
            return;
        if (!full) {
            ::close(m_ends[0]);
            m_ends[0] = -1;
            return;
        }
        ::fcntl(m_ends[1], F_SETFL, O_NONBLOCK);
        const QByteArray block(4096, 'x');
        while (::write(m_ends[1], block.constData(), size_t(block.size())) > 0) {
        }
        ::fcntl(m_ends[1], F_SETFL, 0);
    }
    ~ErrorOutputNobodyTakes()
    {
        for (const int end : m_ends) {
            if (end >= 0)
                ::close(end);
        }
    }
    ErrorOutputNobodyTakes(const ErrorOutputNobodyTakes&) = delete;
    ErrorOutputNobodyTakes& operator=(const ErrorOutputNobodyTakes&) = delete;

    // The writing end, or -1 when no pipe could be made.
    int writer() const { return m_ends[1]; }

private:
    int m_ends[2] = {-1, -1};
};
#endif
