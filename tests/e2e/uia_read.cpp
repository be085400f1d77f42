// uia-read.exe TITLE: what UI Automation says of the top-level window of that title, as a screen reader on
// Windows asks it: its name and its full description, one line each, in UTF-8. Exit status 2 when no
// such window is open, 3 when UI Automation has no element for it or cannot tell its properties.
//
// Through the UIA core API of uiautomationcore.dll, which wine 8 implements as far as a window's own
// properties; mingw's headers declare it in a form that C++ cannot compile, so it is loaded by name.
// Wine 8 deadlocks on navigating into Qt's tree (a child's runtime id is asked on another thread than
// Qt's), so the window's own properties are all this reads.

#include <windows.h>

#include <string>

namespace {

using HUIANODE = void*;
using NodeFromHandle = HRESULT(WINAPI*)(HWND, HUIANODE*);
using GetPropertyValue = HRESULT(WINAPI*)(HUIANODE, int, VARIANT*);
using NodeRelease = BOOL(WINAPI*)(HUIANODE);

constexpr int NameProperty = 30005; // UIA_NamePropertyId
constexpr int FullDescriptionProperty = 30159; // UIA_FullDescriptionPropertyId

template <typename Function>
Function Loaded(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

void WriteUtf8Line(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    bytes += '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

bool Property(GetPropertyValue get, HUIANODE node, int id, std::wstring& text)
{
    VARIANT value;
    VariantInit(&value);
    if (FAILED(get(node, id, &value)))
        return false;
    // A property the element does not have comes back as a reserved object, which is no text.
    text = value.vt == VT_BSTR && value.bstrVal ? std::wstring(value.bstrVal, SysStringLen(value.bstrVal)) : L"";
    VariantClear(&value);
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 1;
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (!window)
        return 2;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    const auto nodeFromHandle = Loaded<NodeFromHandle>(core, "UiaNodeFromHandle");
    const auto getProperty = Loaded<GetPropertyValue>(core, "UiaGetPropertyValue");
    const auto release = Loaded<NodeRelease>(core, "UiaNodeRelease");
    HUIANODE node = nullptr;
    if (!nodeFromHandle || !getProperty || !release || FAILED(nodeFromHandle(window, &node)) || !node)
        return 3;
    std::wstring name, description;
    const bool told = Property(getProperty, node, NameProperty, name)
        && Property(getProperty, node, FullDescriptionProperty, description);
    release(node);
    if (!told)
        return 3;
    WriteUtf8Line(L"name: " + name);
    WriteUtf8Line(L"description: " + description);
    return 0;
}
