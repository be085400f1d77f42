// Runs a console program in this console and keeps the console open once it has ended, so that its
// last words can be read (Windows closes a console as soon as its last program ends):
//   velmor-hold.exe [--console-title TEXT] [--] NAME PROGRAM --command-line COMMAND LINE
// PROGRAM is started with the rest of this program's own command line after "--command-line" and one
// blank, exactly as it stands there (never empty): never read into words and quoted again. NAME is what the closing
// line calls it; TEXT becomes the console's title. Its own words are in the language that the program's
// messages take: the first of the user's UI languages that it speaks.

#include "hold_options.h"
#include "hold_words.h"
#include "printable_title.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A word of a command line as the C runtime reads it, and where it ends in the line.
struct Word {
    std::wstring text;
    std::size_t end = 0;
};

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// The words of a command line by the C runtime's rules: the program's name runs to the next quote
// without escapes; in the others, backslashes count only before a quote, and "" in quotes is a quote.
std::vector<Word> WordsOf(std::wstring_view line)
{
    std::vector<Word> words;
    std::size_t i = 0;
    Word program;
    for (bool quoted = false; i < line.size() && (quoted || !IsBlank(line[i])); ++i) {
        if (line[i] == L'"')
            quoted = !quoted;
        else
            program.text += line[i];
    }
    program.end = i;
    words.push_back(program);
    for (;;) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i == line.size())
            return words;
        Word word;
        bool quoted = false;
        while (i < line.size() && (quoted || !IsBlank(line[i]))) {
            std::size_t backslashes = 0;
            while (i < line.size() && line[i] == L'\\') {
                ++backslashes;
                ++i;
            }
            if (i < line.size() && line[i] == L'"') {
                word.text.append(backslashes / 2, L'\\');
                if (backslashes % 2 == 1) {
                    word.text += L'"';
                } else if (quoted && i + 1 < line.size() && line[i + 1] == L'"') {
                    word.text += L'"';
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                word.text.append(backslashes, L'\\');
                if (i < line.size() && (quoted || !IsBlank(line[i])))
                    word.text += line[i++];
            }
        }
        word.end = i;
        words.push_back(word);
    }
}

std::wstring Wide(std::string_view utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(size > 0 ? size : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8(std::wstring_view wide)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// The user's UI languages, first first ("de-DE"), as Qt takes them for the program.
hold::Language UserLanguage()
{
    ULONG count = 0;
    ULONG size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
        return hold::Language::English;
    std::wstring buffer(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &size))
        return hold::Language::English;
    std::vector<std::string> names;
    for (const wchar_t* name = buffer.c_str(); *name; name += std::wcslen(name) + 1)
        names.push_back(Utf8(name));
    return hold::LanguageOf(std::vector<std::string_view>(names.begin(), names.end()));
}

// A console shows UTF-16 whole whatever its code page; a pipe gets UTF-8.
void Show(const std::wstring& text)
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(out, &mode)) {
        WriteConsoleW(out, text.data(), DWORD(text.size()), &written, nullptr);
        return;
    }
    const std::string utf8 = Utf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

// A word of the wide command line is the option, whose letters are ASCII.
bool IsOption(std::wstring_view word, std::string_view option)
{
    return std::equal(word.begin(), word.end(), option.begin(), option.end());
}

int Usage()
{
    std::fputs("usage: velmor-hold.exe [--console-title TEXT] [--] NAME PROGRAM --command-line COMMAND LINE\n",
               stderr);
    return 2;
}

// A number in decimal or in upper-case hex. Not std::to_wstring or swprintf: either links mingw's own
// printf, a fifth of this program, into it.
std::wstring Digits(unsigned long value, int base)
{
    char digits[std::numeric_limits<unsigned long>::digits];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
    std::wstring text;
    for (const char* digit = digits; digit != end; ++digit)
        text += wchar_t(*digit >= 'a' ? *digit - 'a' + 'A' : *digit);
    return text;
}

// The system's words for an error, as a clause: without the closing full stop and line break, and with
// the name in the place that some messages keep for it ("%1 is not a valid Win32 application.").
std::wstring ErrorText(DWORD error, const std::wstring& name)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer, length) : L"error " + Digits(error, 10);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'.' || text.back() == L' ' || text.back() == L'\r' || text.back() == L'\n'))
        text.pop_back();
    for (std::size_t at = 0; (at = text.find(L"%1", at)) != std::wstring::npos; at += name.size())
        text.replace(at, 2, name);
    return text;
}

// Windows ends a program that crashed with an NTSTATUS code (0xC0000005), which is read as such in hex.
std::wstring ExitStatus(DWORD code)
{
    if (code < 0x80000000)
        return Digits(code, 10);
    return L"0x" + Digits(code, 16);
}

void WaitForEnter(const hold::Words& texts, HANDLE input, DWORD inputMode, bool console)
{
    Show(Wide(texts.pressEnter) + L"\n");
    // The tool may have left the console's input without line editing or echo.
    if (console)
        SetConsoleMode(input, inputMode);
    int c = 0;
    do
        c = std::getchar();
    while (c != '\n' && c != EOF);
}

// Ctrl+C and Ctrl+Break reach every program of the console: the tool ends, this program stays to show
// how. A handler of its own, unlike ignoring them, is not inherited by the tool.
BOOL WINAPI StayOnInterrupt(DWORD event)
{
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

} // namespace

int wmain()
{
    const hold::Words& texts = hold::WordsIn(UserLanguage());
    const std::wstring_view line = GetCommandLineW();
    const std::vector<Word> words = WordsOf(line);
    std::size_t first = 1;
    const Word* title = nullptr;
    while (first < words.size() && IsOption(words[first].text, hold::ConsoleTitleOption)) {
        if (title || first + 1 >= words.size())
            return Usage();
        title = &words[first + 1];
        first += 2;
    }
    if (first < words.size() && words[first].text == L"--")
        ++first;
    if (words.size() < first + 3 || !IsOption(words[first + 2].text, hold::CommandLineMarker))
        return Usage();
    const std::wstring& name = words[first].text;
    const std::wstring& program = words[first + 1].text;
    const std::size_t marker = words[first + 2].end;
    // Windows would give a tool with an empty command line its path in place of it.
    if (marker + 1 >= line.size())
        return Usage();
    std::wstring commandLine(line.substr(marker + 1));
    // The words end their lines as on every system; the console's own conversion is not wanted in a pipe.
    _setmode(_fileno(stdout), _O_BINARY);

    SetConsoleCtrlHandler(StayOnInterrupt, TRUE);
    if (title)
        SetConsoleTitleW(hold::PrintableTitle(title->text).c_str());
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD inputMode = 0;
    const bool console = GetConsoleMode(input, &inputMode);

    // The tool learns that its console stays open after it, so that it need not ask for Enter itself.
    SetEnvironmentVariableW(L"VELMOR_HOLD", L"1");
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        const DWORD error = GetLastError();
        Show(Wide(hold::Filled(texts.cannotStart, {Utf8(name), Utf8(ErrorText(error, name))})));
        WaitForEnter(texts, input, inputMode, console);
        return 127;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    const bool told = GetExitCodeProcess(process.hProcess, &code);
    const DWORD error = GetLastError();
    CloseHandle(process.hProcess);
    Show(L"\n");
    if (told)
        Show(Wide(hold::Filled(texts.ended, {Utf8(name), Utf8(ExitStatus(code))})));
    else
        Show(Wide(hold::Filled(texts.endUnknown, {Utf8(name), Utf8(ErrorText(error, name))})));
    WaitForEnter(texts, input, inputMode, console);
    return 0;
}
