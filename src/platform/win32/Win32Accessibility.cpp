#include "Win32Accessibility.h"

#include <oleacc.h>

#include "Win32Conversions.h"
#include "Win32SystemLibraries.h"

namespace {

constexpr const wchar_t* FactsProperty = L"Molvendra.Accessible";

// Loaded on first use: a window that no screen reader asks for costs no COM start.
struct Libraries {
    bool loaded = false, uiaLoaded = false;
    HMODULE oleacc = nullptr, oleaut = nullptr, ole = nullptr, uia = nullptr;
    bool comStarted = false;
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&SysAllocString) sysAllocString = nullptr;
    decltype(&SysFreeString) sysFreeString = nullptr;
    // The UI Automation functions, absent before Windows 10 1709 (and under Wine 8).
    using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
    using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
    using ClientsAreListening = BOOL(WINAPI*)();
    HostProviderFromHwnd hostProviderFromHwnd = nullptr;
    RaiseNotificationEvent raiseNotificationEvent = nullptr;
    ClientsAreListening clientsAreListening = nullptr;
} libraries;

template <class F>
void Resolve(F& function, HMODULE module, const char* name)
{
    function = module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

Libraries& Load()
{
    Libraries& l = libraries;
    if (l.loaded)
        return l;
    l.loaded = true;
    l.ole = Win32SystemLibraries::Load(L"ole32.dll");
    l.oleaut = Win32SystemLibraries::Load(L"oleaut32.dll");
    l.oleacc = Win32SystemLibraries::Load(L"oleacc.dll");
    using CoInitializeExFunction = HRESULT(WINAPI*)(void*, DWORD);
    CoInitializeExFunction coInitializeEx = nullptr;
    Resolve(coInitializeEx, l.ole, "CoInitializeEx");
    // The objects are handed to other processes through COM, in this thread's apartment.
    l.comStarted = coInitializeEx && SUCCEEDED(coInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    Resolve(l.createStdAccessibleObject, l.oleacc, "CreateStdAccessibleObject");
    Resolve(l.lresultFromObject, l.oleacc, "LresultFromObject");
    Resolve(l.sysAllocString, l.oleaut, "SysAllocString");
    Resolve(l.sysFreeString, l.oleaut, "SysFreeString");
    return l;
}

// UI Automation, for the announcements only: loaded once something is to be said.
Libraries& LoadUia()
{
    Libraries& l = Load();
    if (l.uiaLoaded)
        return l;
    l.uiaLoaded = true;
    l.uia = Win32SystemLibraries::Load(L"uiautomationcore.dll");
    Resolve(l.hostProviderFromHwnd, l.uia, "UiaHostProviderFromHwnd");
    Resolve(l.raiseNotificationEvent, l.uia, "UiaRaiseNotificationEvent");
    Resolve(l.clientsAreListening, l.uia, "UiaClientsAreListening");
    return l;
}

bool IsSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT Text(const std::wstring& text, BSTR* out)
{
    if (!out)
        return E_INVALIDARG;
    *out = Load().sysAllocString ? Load().sysAllocString(text.c_str()) : nullptr;
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The system's object for the control's window, with what the component layer says of the control.
// The facts are looked up by the window at every call: a client may hold the object longer than
// the control lives.
class ControlAccessible : public IAccessible {
public:
    ControlAccessible(HWND window, IAccessible* standard) : window_(window), standard_(standard) {}
    virtual ~ControlAccessible() { standard_->Release(); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // IOleWindow, IEnumVARIANT and the like are the system object's.
        return standard_->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override
    {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argument) override
    {
        return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
    }

    // IAccessible: the name, description, role and state are the component layer's.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        const Win32Accessibility::Facts* control = FactsOf();
        if (IsSelf(child) && control && !control->name.empty())
            return Text(control->name, name);
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        const Win32Accessibility::Facts* control = FactsOf();
        if (IsSelf(child) && control && !control->description.empty())
            return Text(control->description, description);
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        const Win32Accessibility::Facts* control = FactsOf();
        if (!IsSelf(child) || !control || !role)
            return standard_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = control->role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        const HRESULT result = standard_->get_accState(child, state);
        const Win32Accessibility::Facts* control = FactsOf();
        if (SUCCEEDED(result) && IsSelf(child) && control && control->hidden && state && state->vt == VT_I4)
            state->lVal |= STATE_SYSTEM_INVISIBLE;
        return result;
    }

    // The rest is the system object's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        return standard_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return standard_->get_accHelp(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return standard_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override
    {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return standard_->accDoDefaultAction(child); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return standard_->put_accName(child, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return standard_->put_accValue(child, value);
    }

private:
    const Win32Accessibility::Facts* FactsOf() const
    {
        return static_cast<const Win32Accessibility::Facts*>(GetPropW(window_, FactsProperty));
    }

    HWND window_;
    IAccessible* standard_;
    LONG references_ = 1;
};

}  // namespace

void Win32Accessibility::Detach(HWND window, Facts& facts)
{
    if (facts.attached)
        RemovePropW(window, FactsProperty);
    facts.attached = false;
}

LRESULT Win32Accessibility::ControlObject(HWND window, Facts& facts, WPARAM wParam, LPARAM lParam)
{
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return 0;
    // Hung on the window when a client first asks: a window that none asks for costs no property.
    if (!facts.attached)
        facts.attached = SetPropW(window, FactsProperty, &facts) != FALSE;
    Libraries& l = Load();
    if (!l.createStdAccessibleObject || !l.lresultFromObject || !l.sysAllocString)
        return 0;
    IAccessible* standard = nullptr;
    if (FAILED(l.createStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&standard))) || !standard)
        return 0;
    auto* object = new ControlAccessible(window, standard);
    const LRESULT result = l.lresultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    return result > 0 ? result : 0;
}

void Win32Accessibility::NameChanged(HWND window)
{
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void Win32Accessibility::Announce(HWND form, const std::string& message)
{
    Libraries& l = LoadUia();
    if (message.empty() || !l.hostProviderFromHwnd || !l.raiseNotificationEvent || !l.sysAllocString)
        return;
    IUnknown* provider = nullptr;
    if (FAILED(l.hostProviderFromHwnd(form, &provider)) || !provider)
        return;
    const BSTR text = l.sysAllocString(Wide(message).c_str());
    const BSTR activity = l.sysAllocString(L"Molvendra.Click");
    constexpr int ActionCompleted = 2;      // NotificationKind_ActionCompleted
    constexpr int ImportantMostRecent = 1;  // NotificationProcessing_ImportantMostRecent
    l.raiseNotificationEvent(provider, ActionCompleted, ImportantMostRecent, text, activity);
    l.sysFreeString(text);
    l.sysFreeString(activity);
    provider->Release();
}

bool Win32Accessibility::ScreenReaderListens()
{
    BOOL screenReader = FALSE;
    SystemParametersInfoW(SPI_GETSCREENREADER, 0, &screenReader, 0);
    if (screenReader)
        return true;
    // An automation client that has already made this process load UI Automation counts too; a
    // click never loads it just to ask.
    const Libraries& l = libraries;
    return l.clientsAreListening && l.clientsAreListening();
}

void Win32Accessibility::Release()
{
    Libraries& l = libraries;
    if (!l.loaded)
        return;
    using CoUninitializeFunction = void(WINAPI*)();
    CoUninitializeFunction coUninitialize = nullptr;
    Resolve(coUninitialize, l.ole, "CoUninitialize");
    if (l.comStarted && coUninitialize)
        coUninitialize();
    for (HMODULE module : {l.uia, l.oleacc, l.oleaut, l.ole})
        if (module)
            FreeLibrary(module);
    libraries = {};
}
