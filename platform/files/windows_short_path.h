#pragma once

// A path's short (8.3) form as Windows gives it, and whether it opens the very file that the path does:
// shared by the Windows build and velmor-shortname.exe, which asks wine. Windows only, without Qt.
// Under wine, also the Unix path that a path opens, and whether a text survives wine's ANSI code page.

#include <windows.h>

#include <string>

namespace platform::windows {

struct ShortPathAnswer {
    std::wstring path;
    bool sameFile = false;
    // GetLastError() of a failed question; 0 with an answer.
    DWORD error = 0;
};

// Whether both paths open one file: its volume and index, whatever the names. Folders are opened too.
inline bool SameFile(const wchar_t* one, const wchar_t* other)
{
    BY_HANDLE_FILE_INFORMATION information[2] {};
    const wchar_t* paths[2] {one, other};
    for (int i = 0; i < 2; ++i) {
        const HANDLE file = CreateFileW(paths[i], 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        const BOOL known = GetFileInformationByHandle(file, &information[i]);
        CloseHandle(file);
        if (!known)
            return false;
    }
    return information[0].dwVolumeSerialNumber == information[1].dwVolumeSerialNumber
           && information[0].nFileIndexHigh == information[1].nFileIndexHigh
           && information[0].nFileIndexLow == information[1].nFileIndexLow;
}

// A name without a short name stays long in the answer: a volume may keep none.
inline ShortPathAnswer AskShortPath(const wchar_t* path)
{
    const DWORD size = GetShortPathNameW(path, nullptr, 0);
    if (size == 0)
        return {{}, false, GetLastError()};
    std::wstring shortPath(size, L'\0');
    const DWORD length = GetShortPathNameW(path, shortPath.data(), size);
    if (length == 0 || length >= size)
        return {{}, false, length == 0 ? GetLastError() : DWORD(ERROR_INSUFFICIENT_BUFFER)};
    shortPath.resize(length);
    return {shortPath, SameFile(path, shortPath.c_str()), 0};
}

// What text becomes through the ANSI code page with best fit (＂ as "), as the C runtime of a main()
// program reads its command line, read back as text.
inline std::wstring BestFitInAnsiCodePage(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string ansi(std::size_t(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), ansi.data(), size, nullptr, nullptr);
    const int back = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
    std::wstring wide(std::size_t(back > 0 ? back : 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, wide.data(), back);
    return wide;
}

// Whether text comes back as it is through the ANSI code page, without best fit: the conversion that the
// C runtime of a main() program makes of its command line, as this system (wine in its locale) does it.
inline bool SurvivesAnsiCodePage(const std::wstring& text)
{
    if (text.empty())
        return true;
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, &usedDefault);
    if (size <= 0 || usedDefault)
        return false;
    std::string ansi(std::size_t(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()), ansi.data(), size, nullptr,
                        &usedDefault);
    const int back = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.data(), size, nullptr, 0);
    if (usedDefault || back <= 0)
        return false;
    std::wstring wide(std::size_t(back), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.data(), size, wide.data(), back);
    return wide == text;
}

// The Unix path of the file that path opens under wine, as its kernel32's wine_get_unix_file_name gives
// it; empty on Windows itself, which has none.
inline std::string UnixPathUnderWine(const wchar_t* path)
{
    using UnixFileName = char*(CDECL*)(const wchar_t*);
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    const auto unixFileName
        = kernel32 ? reinterpret_cast<UnixFileName>(
                         reinterpret_cast<void*>(GetProcAddress(kernel32, "wine_get_unix_file_name")))
                   : nullptr;
    if (!unixFileName)
        return {};
    char* unixPath = unixFileName(path);
    if (!unixPath)
        return {};
    std::string answer(unixPath);
    HeapFree(GetProcessHeap(), 0, unixPath);
    return answer;
}

} // namespace platform::windows
