// Asks Windows (wine, when the Linux program runs it) for the short form of a path, which a tool that
// reads its arguments in the ANSI code page can read where the long one has letters outside it:
//   velmor-shortname.exe PATH
// Prints five lines and ends with status 0: the short form in UTF-8; "same" when Windows takes it for the
// very file that PATH opens (by volume and index, which wine can give two files alike), else "other"; the
// Unix path of the file that the short form opens, as wine names it (empty on Windows itself); "kept"
// when PATH comes through the ANSI code page of this run as it is, else "changed"; and PATH as a main()
// program's C runtime reads it through that code page, with best fit. Or prints why there is no short
// form and ends with status 1.

#include "platform/files/windows_short_path.h"

#include <string>

namespace {

void WriteBytes(const std::string& bytes)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

void Write(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), size, nullptr, nullptr);
    WriteBytes(utf8);
}

std::wstring ErrorText(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring said = length ? std::wstring(text, length) : L"Windows error " + std::to_wstring(error);
    LocalFree(text);
    while (!said.empty() && (said.back() == L'\n' || said.back() == L'\r' || said.back() == L' '))
        said.pop_back();
    return said;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        Write(L"usage: velmor-shortname.exe PATH\n");
        return 2;
    }
    const platform::windows::ShortPathAnswer answer = platform::windows::AskShortPath(argv[1]);
    if (answer.error != 0) {
        Write(ErrorText(answer.error) + L"\n");
        return 1;
    }
    Write(answer.path + (answer.sameFile ? L"\nsame\n" : L"\nother\n"));
    // A Unix file name is bytes, and stays so.
    WriteBytes(platform::windows::UnixPathUnderWine(answer.path.c_str()) + "\n");
    Write(platform::windows::SurvivesAnsiCodePage(argv[1]) ? L"kept\n" : L"changed\n");
    Write(platform::windows::BestFitInAnsiCodePage(argv[1]) + L"\n");
    return 0;
}
