// The WMI query behind ruvoGetOSProductName and ruvoGetOSVersion. Every step that fails ends the
// query with NULL; the holders below release whatever was obtained, in reverse order.

#include "libs/env/env_win_wmi.h"

#include <windows.h>

#include <objbase.h>
#include <oleauto.h>
#include <wbemcli.h>

#include <cwchar>

#include "libs/env/env_internal.h"

namespace ruvo_internal {

namespace {

// COM for the calling thread, for the duration of one query.
class ComScope {
  public:
    ComScope() {
        HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // RPC_E_CHANGED_MODE: the thread already lives in another apartment; use that one, but
        // it is not ours to uninitialise.
        usable_ = SUCCEEDED(result) || result == RPC_E_CHANGED_MODE;
        initialised_ = SUCCEEDED(result);  // S_FALSE too: every success needs its uninitialise
    }
    ~ComScope() {
        if (initialised_) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    bool usable() const { return usable_; }

  private:
    bool usable_ = false;
    bool initialised_ = false;
};

// Owns one COM interface pointer.
template <typename Interface>
class ComRef {
  public:
    ComRef() = default;
    ~ComRef() {
        if (pointer_) pointer_->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    Interface* get() const { return pointer_; }
    Interface** out() { return &pointer_; }
    Interface* operator->() const { return pointer_; }

  private:
    Interface* pointer_ = nullptr;
};

// A BSTR for one call: allocated here, released right after the call that uses it.
class ComText {
  public:
    explicit ComText(const wchar_t* text) : text_(SysAllocString(text)) {}
    ~ComText() { SysFreeString(text_); }
    ComText(const ComText&) = delete;
    ComText& operator=(const ComText&) = delete;
    BSTR get() const { return text_; }

  private:
    BSTR text_;
};

wchar_t* CopyWide(const wchar_t* text) {
    size_t length = wcslen(text);
    wchar_t* copy = AllocWide(length + 1);
    if (copy) wmemcpy(copy, text, length);
    return copy;
}

bool SecureProcess() {
    HRESULT result = CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                                          RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
    // RPC_E_TOO_LATE: the process has its security settings already.
    return SUCCEEDED(result) || result == RPC_E_TOO_LATE;
}

bool Connect(IWbemLocator* locator, IWbemServices** services) {
    ComText name_space(L"ROOT\\CIMV2");
    if (!name_space.get()) return false;
    HRESULT result = locator->ConnectServer(name_space.get(), nullptr, nullptr, nullptr, 0, nullptr,
                                            nullptr, services);
    if (FAILED(result)) return false;
    result =
        CoSetProxyBlanket(*services, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                          RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    return SUCCEEDED(result);
}

bool Query(IWbemServices* services, IEnumWbemClassObject** objects) {
    ComText language(L"WQL");
    if (!language.get()) return false;
    ComText query(L"SELECT * FROM Win32_OperatingSystem");
    if (!query.get()) return false;
    HRESULT result = services->ExecQuery(language.get(), query.get(),
                                         WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                                         nullptr, objects);
    return SUCCEEDED(result);
}

// The property of the last object that has it as a string; the class has one instance.
wchar_t* ReadProperty(IEnumWbemClassObject* objects, const wchar_t* property) {
    Block<wchar_t> value;
    for (;;) {
        ComRef<IWbemClassObject> object;
        ULONG returned = 0;
        // The timeout is a LONG; the header's WBEM_INFINITE is the unsigned all-ones value.
        HRESULT result =
            objects->Next(static_cast<LONG>(WBEM_INFINITE), 1, object.out(), &returned);
        if (FAILED(result) || returned == 0) break;
        VARIANT variant;
        VariantInit(&variant);
        result = object->Get(property, 0, &variant, nullptr, nullptr);
        // A value that is not a string (not expected of this class) is passed over.
        if (SUCCEEDED(result) && V_VT(&variant) == VT_BSTR && V_BSTR(&variant)) {
            value.reset(CopyWide(V_BSTR(&variant)));
        }
        VariantClear(&variant);
    }
    return value.release();
}

}  // namespace

wchar_t* QueryOperatingSystemProperty(const wchar_t* property) {
    // Declared in the order of their release: COM goes last.
    ComScope com;
    if (!com.usable() || !SecureProcess()) return nullptr;
    ComRef<IWbemLocator> locator;
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                reinterpret_cast<void**>(locator.out())))) {
        return nullptr;
    }
    ComRef<IWbemServices> services;
    if (!Connect(locator.get(), services.out())) return nullptr;
    ComRef<IEnumWbemClassObject> objects;
    if (!Query(services.get(), objects.out())) return nullptr;
    return ReadProperty(objects.get(), property);
}

}  // namespace ruvo_internal
