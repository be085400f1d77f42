// Runs a console program inside a terminal window and keeps the window open once it has ended, so
// that its last words can be read: velmor-hold NAME PROGRAM [ARGUMENT...]. PROGRAM is started with
// exactly these arguments, never through a shell; NAME is what the closing line calls it.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

void WaitForEnter()
{
    std::fputs(" Press Enter to close.\n", stdout);
    std::fflush(stdout);
    int c = 0;
    do
        c = std::getchar();
    while (c != '\n' && c != EOF);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: velmor-hold NAME PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const char* name = argv[1];

    // posix_spawn hands a file that is no executable back as ENOEXEC; it never tries a shell on it.
    pid_t child = 0;
    if (const int error = ::posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ)) {
        std::printf("%s cannot be started: %s.", name, std::strerror(error));
        WaitForEnter();
        return 127;
    }

    // The terminal's Ctrl+C reaches the tool; this program stays to show how it ended.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGQUIT, SIG_IGN);
    int status = 0;
    pid_t answer = 0;
    do
        answer = ::waitpid(child, &status, 0);
    while (answer < 0 && errno == EINTR);

    std::fputc('\n', stdout);
    if (answer < 0)
        std::printf("%s: its end cannot be told: %s.", name, std::strerror(errno));
    else if (WIFEXITED(status))
        std::printf("%s ended with exit status %d.", name, WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        std::printf("%s was ended by signal %d (%s).", name, WTERMSIG(status), strsignal(WTERMSIG(status)));
    WaitForEnter();
    return 0;
}
