// A Windows program that drops data of its own making on whatever window the pointer is over, through
// OLE's DoDragDrop, as a Windows file manager or browser does: the e2e checks drive it with the mouse.
//
// Usage: drop-source.exe RESULT X Y FORMAT TEXT [FORMAT TEXT]...
// Shows a 64 x 64 window titled "drop source" at X,Y; a press of the left button in it starts the drag,
// which drops where the button is let go. FORMAT is one of
//   hdrop    CF_HDROP, the file names in TEXT (separated by "|"), as wide text
//   url      "UniformResourceLocatorW", TEXT as wide text
//   urilist  a format registered as "text/uri-list", TEXT's UTF-8 bytes
// and "\r", "\n" in TEXT stand for CR and LF. Writes to the file RESULT, once the drag has ended, what it
// ended with and the effect the target chose: "drop copy", "drop none", "cancel none", ...
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Format {
    CLIPFORMAT cf;
    std::string bytes; // what GetData hands over, its terminating NULs included
};

std::vector<Format> g_formats;
std::wstring g_result;

std::wstring Unescaped(const wchar_t* text)
{
    std::wstring out;
    for (const wchar_t* c = text; *c; ++c) {
        if (c[0] == L'\\' && (c[1] == L'n' || c[1] == L'r')) {
            out += c[1] == L'n' ? L'\n' : L'\r';
            ++c;
        } else {
            out += *c;
        }
    }
    return out;
}

std::string WideBytes(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
}

std::string Utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// DROPFILES and the names after it, each ended by a NUL, the list by another.
std::string DropFiles(const std::wstring& names)
{
    DROPFILES head {};
    head.pFiles = sizeof(DROPFILES);
    head.fWide = TRUE;
    std::wstring list;
    size_t start = 0;
    for (;;) {
        const size_t bar = names.find(L'|', start);
        list += names.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start);
        list += L'\0';
        if (bar == std::wstring::npos)
            break;
        start = bar + 1;
    }
    list += L'\0';
    return std::string(reinterpret_cast<const char*>(&head), sizeof head)
           + std::string(reinterpret_cast<const char*>(list.c_str()), list.size() * sizeof(wchar_t));
}

const Format* Find(const FORMATETC* f)
{
    if (!f || f->dwAspect != DVASPECT_CONTENT || !(f->tymed & TYMED_HGLOBAL))
        return nullptr;
    for (const Format& format : g_formats)
        if (format.cf == f->cfFormat)
            return &format;
    return nullptr;
}

class DataObject : public IDataObject {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IDataObject) {
            *object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&m_refs); }
    ULONG STDMETHODCALLTYPE Release() override { return InterlockedDecrement(&m_refs); } // lives on the stack

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* medium) override
    {
        const Format* format = Find(f);
        if (!format)
            return DV_E_FORMATETC;
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, format->bytes.size());
        if (!memory)
            return E_OUTOFMEMORY;
        memcpy(GlobalLock(memory), format->bytes.data(), format->bytes.size());
        GlobalUnlock(memory);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override { return Find(f) ? S_OK : DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override
    {
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        std::vector<FORMATETC> list;
        for (const Format& format : g_formats)
            list.push_back({format.cf, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
        return SHCreateStdEnumFmtEtc(UINT(list.size()), list.data(), out);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    LONG m_refs = 1;
};

class DropSource : public IDropSource {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IDropSource) {
            *object = static_cast<IDropSource*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override
    {
        if (escape)
            return DRAGDROP_S_CANCEL;
        return keys & MK_LBUTTON ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

const wchar_t* EffectName(DWORD effect)
{
    switch (effect) {
    case DROPEFFECT_NONE: return L"none";
    case DROPEFFECT_COPY: return L"copy";
    case DROPEFFECT_MOVE: return L"move";
    case DROPEFFECT_LINK: return L"link";
    default: return L"other";
    }
}

void WriteResult(const std::wstring& text)
{
    if (FILE* file = _wfopen(g_result.c_str(), L"wb")) {
        const std::string bytes = Utf8(text + L"\n");
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) {
        DataObject data;
        DropSource source;
        DWORD effect = DROPEFFECT_NONE;
        const HRESULT result = DoDragDrop(&data, &source, DROPEFFECT_COPY | DROPEFFECT_LINK, &effect);
        const wchar_t* ended = result == DRAGDROP_S_DROP ? L"drop" : result == DRAGDROP_S_CANCEL ? L"cancel" : L"error";
        WriteResult(std::wstring(ended) + L' ' + EffectName(effect));
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 6 || argc % 2) {
        fwprintf(stderr, L"usage: drop-source.exe RESULT X Y FORMAT TEXT [FORMAT TEXT]...\n");
        return 2;
    }
    g_result = argv[1];
    const int x = _wtoi(argv[2]);
    const int y = _wtoi(argv[3]);
    for (int i = 4; i + 1 < argc; i += 2) {
        const std::wstring kind = argv[i];
        const std::wstring text = Unescaped(argv[i + 1]);
        if (kind == L"hdrop")
            g_formats.push_back({CF_HDROP, DropFiles(text)});
        else if (kind == L"url")
            g_formats.push_back({CLIPFORMAT(RegisterClipboardFormatW(L"UniformResourceLocatorW")), WideBytes(text)});
        else if (kind == L"urilist")
            g_formats.push_back({CLIPFORMAT(RegisterClipboardFormatW(L"text/uri-list")), Utf8(text) + '\0'});
        else {
            fwprintf(stderr, L"drop-source.exe: unknown format %ls\n", kind.c_str());
            return 2;
        }
    }
    if (FAILED(OleInitialize(nullptr))) {
        fwprintf(stderr, L"drop-source.exe: OleInitialize failed\n");
        return 1;
    }
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = L"VelmorDropSource";
    RegisterClassW(&windowClass);
    CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"drop source", WS_POPUP | WS_VISIBLE, x, y, 64, 64,
                    nullptr, nullptr, windowClass.hInstance, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    OleUninitialize();
    return 0;
}
