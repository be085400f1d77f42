// Stands in for the outside tool during development: shows the arguments it received, one a line,
// and appends them to a record that tests read. Never installed.
//
// velmor-hold keeps its console open once it has ended, and asks for Enter then; so does a shell. Only a
// Windows console of its own (a double click), which would close with it, makes it ask before it ends.
//
// The record is the file named by VELMOR_STANDIN_RECORD, or velmor13f.record beside this program.
// Each start appends one block in UTF-8: "argc=<n>", then "argv[i]=<argument>" for i >= 1, on Windows
// then "commandline=<the command line>" as GetCommandLineW gives it, then an empty line.
//
// When VELMOR_STANDIN_READS names a file, each start also appends one line to it: what the file named
// by its first argument holds, up to its first line end (at most 200 bytes), or "error <n>" with the
// system's error number when it cannot be opened as a file. So tests see which file the tool got.
//
// When VELMOR_STANDIN_HOLD names a file, the stand-in works on after its record for as long as that file
// exists, as the real tool works on an image for minutes.
//
// Built for Windows with VELMOR_STANDIN_ANSI, it is a main() program that opens its argument with fopen, as
// console tools of the real tool's age do: its C runtime makes the arguments from the wide command line
// through the ANSI code page, and the record shows them as they came.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <io.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
std::string Utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? std::size_t(size) : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}

#ifdef VELMOR_STANDIN_ANSI
using NativeChar = char;

std::string Utf8(const char* text)
{
    const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(size > 0 ? std::size_t(size) : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), size);
    return Utf8(wide.c_str());
}
#else
using NativeChar = wchar_t;
#endif

std::wstring RecordPath()
{
    if (const wchar_t* path = _wgetenv(L"VELMOR_STANDIN_RECORD"); path && *path)
        return path;
    std::vector<wchar_t> self(32768);
    const DWORD n = GetModuleFileNameW(nullptr, self.data(), DWORD(self.size()));
    std::wstring path(self.data(), n);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"velmor13f.record";
}

std::FILE* OpenRecord(const std::wstring& path)
{
    return _wfopen(path.c_str(), L"ab");
}

void Show(const std::string& utf8)
{
    // A console shows UTF-16 whole whatever its code page; a pipe gets the UTF-8 bytes.
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(out, &mode)) {
        std::wstring wide(std::size_t(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0)), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), int(wide.size()));
        DWORD written = 0;
        WriteConsoleW(out, wide.data(), DWORD(wide.size()), &written, nullptr);
    } else {
        std::fwrite(utf8.data(), 1, utf8.size(), stdout);
        std::fflush(stdout);
    }
}

// The console closes when this program ends: it is the console's only program and no velmor-hold waits
// after it (under wine in a Linux terminal, velmor-hold is no program of the console's).
bool ConsoleClosesWithIt()
{
    if (const wchar_t* held = _wgetenv(L"VELMOR_HOLD"); held && *held)
        return false;
    DWORD programs[2];
    return GetConsoleProcessList(programs, 2) == 1;
}

const wchar_t* ReadsPath()
{
    const wchar_t* path = _wgetenv(L"VELMOR_STANDIN_READS");
    return path && *path ? path : nullptr;
}

std::FILE* OpenReads(const wchar_t* path)
{
    return _wfopen(path, L"ab");
}

#ifdef VELMOR_STANDIN_ANSI
std::string FirstBytes(const char* name)
{
    std::FILE* file = std::fopen(name, "rb");
    if (!file)
        return "error " + std::to_string(GetLastError());
    std::string bytes(200, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}
#else
// A device (NUL, COM1) is not read: it may give nothing, or wait for ever.
std::string FirstBytes(const wchar_t* name)
{
    const HANDLE file = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "error " + std::to_string(GetLastError());
    std::string bytes(200, '\0');
    DWORD count = 0;
    const bool isFile = GetFileType(file) == FILE_TYPE_DISK;
    const bool read = isFile && ReadFile(file, bytes.data(), DWORD(bytes.size()), &count, nullptr);
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!isFile)
        return "error not a file";
    if (!read)
        return "error " + std::to_string(error);
    bytes.resize(count);
    return bytes;
}
#endif
#else
using NativeChar = char;

std::string Utf8(const char* text)
{
    return text;
}

std::string RecordPath()
{
    if (const char* path = std::getenv("VELMOR_STANDIN_RECORD"); path && *path)
        return path;
    char resolved[4096];
    const ssize_t n = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
    const std::string self = n > 0 ? std::string(resolved, std::size_t(n)) : std::string();
    return self.substr(0, self.find_last_of('/') + 1) + "velmor13f.record";
}

std::FILE* OpenRecord(const std::string& path)
{
    return std::fopen(path.c_str(), "ab");
}

void Show(const std::string& utf8)
{
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

// A terminal that ran it is velmor-hold's or a shell's, which stays open after it; without one, its input
// may be the terminal that the program was started from, which is not its to read.
bool ConsoleClosesWithIt()
{
    return false;
}

const char* ReadsPath()
{
    const char* path = std::getenv("VELMOR_STANDIN_READS");
    return path && *path ? path : nullptr;
}

std::FILE* OpenReads(const char* path)
{
    return std::fopen(path, "ab");
}

std::string FirstBytes(const char* name)
{
    const int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return "error " + std::to_string(errno);
    struct stat st {};
    std::string bytes(200, '\0');
    const bool isFile = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const ssize_t count = isFile ? read(fd, bytes.data(), bytes.size()) : -1;
    const int error = errno;
    close(fd);
    if (!isFile)
        return "error not a file";
    if (count < 0)
        return "error " + std::to_string(error);
    bytes.resize(std::size_t(count));
    return bytes;
}
#endif

void WorkUntilLetGo()
{
    const char* path = std::getenv("VELMOR_STANDIN_HOLD");
    if (!path || !*path)
        return;
    while (std::FILE* file = std::fopen(path, "rb")) {
        std::fclose(file);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

int Run(int argc, NativeChar** argv)
{
    std::string block = "argc=" + std::to_string(argc) + "\n";
    std::string shown = "velmor13f.exe (stand-in) received " + std::to_string(argc - 1) + " argument(s):\n";
    for (int i = 1; i < argc; ++i) {
        block += "argv[" + std::to_string(i) + "]=" + Utf8(argv[i]) + "\n";
        shown += Utf8(argv[i]) + "\n";
    }
#ifdef _WIN32
    block += "commandline=" + Utf8(GetCommandLineW()) + "\n";
#endif
    block += "\n";

    if (std::FILE* file = OpenRecord(RecordPath())) {
        std::fwrite(block.data(), 1, block.size(), file);
        std::fclose(file);
    } else {
        std::perror("velmor13f.record");
    }

    if (const auto* readsPath = ReadsPath()) {
        std::string read = argc > 1 ? FirstBytes(argv[1]) : "error no argument";
        read = read.substr(0, read.find_first_of("\r\n")) + "\n";
        if (std::FILE* file = OpenReads(readsPath)) {
            std::fwrite(read.data(), 1, read.size(), file);
            std::fclose(file);
        }
    }

    WorkUntilLetGo();
    Show(shown);
    if (ConsoleClosesWithIt()) {
        Show("\nPress Enter to close this window.\n");
        std::getchar();
    }
    return 0;
}

} // namespace

#if defined(_WIN32) && !defined(VELMOR_STANDIN_ANSI)
// Wide arguments, so that names outside the ANSI code page arrive whole.
int wmain(int argc, wchar_t** argv)
#else
int main(int argc, char** argv)
#endif
{
    return Run(argc, argv);
}
