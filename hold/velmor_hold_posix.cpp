// Runs a console program inside a terminal window and keeps the window open once it has ended, so
// that its last words can be read:
//   velmor-hold [--env NAME=VALUE]... [--started FILE] [--console-title TEXT] [--note TEXT] [--] NAME PROGRAM
//               [ARGUMENT...]
// PROGRAM is started with exactly these arguments, never through a shell, and with each variable set;
// NAME is what the closing line calls it. FILE is removed as this program begins, which tells whoever
// started the terminal that the terminal did its part. The title's TEXT becomes the terminal window's
// title, through the sequence that terminals read (not --title: konsole, a Qt program, would take that
// word anywhere among its arguments for its own); the note's is shown on a line of its own before
// PROGRAM starts. Its own words are in the language that the program's messages take.
// The variables come as arguments because a terminal that is already running may start this program in
// its own environment rather than in that of whoever asked for the window.

#include "hold_options.h"
#include "hold_words.h"
#include "printable_title.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

int Usage()
{
    std::fputs("usage: velmor-hold [--env NAME=VALUE]... [--started FILE] [--console-title TEXT] [--note TEXT] [--] "
               "NAME PROGRAM [ARGUMENT...]\n",
               stderr);
    return 2;
}

// Sets NAME=VALUE; false when it is no such pair.
bool SetVariable(const char* pair)
{
    const char* equals = std::strchr(pair, '=');
    if (!equals || equals == pair)
        return false;
    return ::setenv(std::string(pair, equals).c_str(), equals + 1, 1) == 0;
}

// OSC 0 sets the window's title (and its icon's); only a terminal reads it.
void ShowTitle(const char* title, bool utf8)
{
    if (!::isatty(STDOUT_FILENO))
        return;
    std::printf("\033]0;%s\007", hold::PrintableTitle(title, utf8).c_str());
    std::fflush(stdout);
}

// Its words are UTF-8; a terminal that reads another character set gets them in its own, with the letters
// it lacks spelt otherwise ("ss") or as '?', since a byte of a UTF-8 letter may be a control to it.
std::string Said(const char* utf8Text, bool utf8)
{
    if (utf8)
        return utf8Text;
    std::string said;
    const std::string target = std::string(::nl_langinfo(CODESET)) + "//TRANSLIT";
    const iconv_t conversion = ::iconv_open(target.c_str(), "UTF-8");
    std::string in(utf8Text);
    char* from = in.data();
    std::size_t left = in.size();
    while (left > 0) {
        char buffer[256];
        char* to = buffer;
        std::size_t room = sizeof buffer;
        const bool converted = conversion != iconv_t(-1) && ::iconv(conversion, &from, &left, &to, &room) != std::size_t(-1);
        said.append(buffer, std::size_t(to - buffer));
        if (!converted && errno != E2BIG) {
            said += '?';
            ++from;
            --left;
        }
    }
    if (conversion != iconv_t(-1))
        ::iconv_close(conversion);
    return said;
}

void Show(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
}

void WaitForEnter(const hold::Words& texts, bool utf8)
{
    Show(Said(texts.pressEnter, utf8) + '\n');
    std::fflush(stdout);
    int c = 0;
    do
        c = std::getchar();
    while (c != '\n' && c != EOF);
}

} // namespace

int main(int argc, char** argv)
{
    // Whether the terminal reads UTF-8 follows the locale it runs in, not one that --env gives the tool.
    // So does its language, and the system's words for an error come in it.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    const bool utf8 = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
    const hold::Words& texts = hold::WordsIn(hold::LanguageOf(hold::LanguagesOfEnvironment(
        std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"))));
    int first = 1;
    const char* started = nullptr;
    const char* title = nullptr;
    const char* note = nullptr;
    for (; first < argc; first += 2) {
        const std::string_view option = argv[first];
        const bool variable = option == hold::EnvOption;
        const bool startedFile = option == hold::StartedOption;
        const bool titleText = option == hold::ConsoleTitleOption;
        const bool noteText = option == hold::NoteOption;
        if (!variable && !startedFile && !titleText && !noteText)
            break;
        if (first + 1 >= argc || (variable && !SetVariable(argv[first + 1])) || (startedFile && started)
            || (titleText && title) || (noteText && note))
            return Usage();
        if (startedFile)
            started = argv[first + 1];
        if (titleText)
            title = argv[first + 1];
        if (noteText)
            note = argv[first + 1];
    }
    if (first < argc && std::strcmp(argv[first], "--") == 0)
        ++first;
    if (argc - first < 2)
        return Usage();
    const char* name = argv[first];
    char** program = argv + first + 1;
    if (started)
        ::unlink(started);
    if (title)
        ShowTitle(title, utf8);
    if (note) {
        Show(Said(note, utf8) + '\n');
        std::fflush(stdout);
    }
    // The program leaves SIGPIPE ignored in the terminal, whose error output it reads; the tool gets it
    // as from a shell.
    std::signal(SIGPIPE, SIG_DFL);
    // The tool learns that its console stays open after it, so that it need not ask for Enter itself.
    ::setenv("VELMOR_HOLD", "1", 1);

    // posix_spawn hands a file that is no executable back as ENOEXEC; it never tries a shell on it.
    pid_t child = 0;
    if (const int error = ::posix_spawn(&child, program[0], nullptr, nullptr, program, environ)) {
        Show(hold::Filled(Said(texts.cannotStart, utf8), {name, std::strerror(error)}));
        WaitForEnter(texts, utf8);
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
    const int waitError = errno;

    std::fputc('\n', stdout);
    if (answer < 0)
        Show(hold::Filled(Said(texts.endUnknown, utf8), {name, std::strerror(waitError)}));
    else if (WIFEXITED(status))
        Show(hold::Filled(Said(texts.ended, utf8), {name, std::to_string(WEXITSTATUS(status))}));
    else if (WIFSIGNALED(status))
        Show(hold::Filled(Said(texts.endedBySignal, utf8),
                          {name, std::to_string(WTERMSIG(status)), strsignal(WTERMSIG(status))}));
    WaitForEnter(texts, utf8);
    return 0;
}
