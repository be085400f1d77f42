// Asks Windows (wine, when the Linux program runs it) for the short form of a path, which a tool that
// reads its arguments in the ANSI code page can read where the long one has letters outside it:
//   velmor-shortname.exe PATH
// Prints the short form in UTF-8 and on the next line "same" when it opens the very file that PATH does,
// else "other", and ends with status 0; or prints why there is none and ends with status 1.

#include "platform/files/windows_short_path.h"

#include <string>

namespace {

void Write(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), DWORD(utf8.size()), &written, nullptr);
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
    return 0;
}
