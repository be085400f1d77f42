// A stand-in for velmor-shortname.exe that answers what VELMOR_FAKE_ANSWER says ("|" for each line end),
// whatever it is asked: what a helper that another account put where wine looks would answer.

#include <windows.h>

#include <cstdlib>
#include <string>

int wmain()
{
    const wchar_t* answer = _wgetenv(L"VELMOR_FAKE_ANSWER");
    std::wstring lines = answer ? answer : L"";
    for (wchar_t& c : lines)
        if (c == L'|')
            c = L'\n';
    const int size = WideCharToMultiByte(CP_UTF8, 0, lines.data(), int(lines.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, lines.data(), int(lines.size()), utf8.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), DWORD(utf8.size()), &written, nullptr);
    return 0;
}
