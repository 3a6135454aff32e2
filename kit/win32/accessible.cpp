// What assistive technology reads of a control beyond its window text and class. Windows names
// an edit field or a combo box by the static text right before it in tab order, and the kit
// keeps tab order as the controls were added, so a caption appended right before its field
// already names it; a label that explains a field's state follows the field in that order.
// Descriptions are the system's annotations of a native window (IAccPropServices).
#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <initguid.h>
#include <oleacc.h>

#include "kit/win32/control.h"
#include "kit/win32/text.h"

namespace kit {

namespace {

// COM for the annotation service; the annotations outlive it, held by the windows themselves.
class AnnotationService {
  public:
    AnnotationService()
        : com_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {
        CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                         reinterpret_cast<void**>(&service_));
    }
    ~AnnotationService() {
        if (service_) service_->Release();
        if (SUCCEEDED(com_)) CoUninitialize();
    }
    AnnotationService(const AnnotationService&) = delete;
    AnnotationService& operator=(const AnnotationService&) = delete;

    void Describe(HWND h, const std::wstring& text) {
        if (!service_) return;
        if (text.empty()) {
            MSAAPROPID prop = PROPID_ACC_DESCRIPTION;
            service_->ClearHwndProps(h, OBJID_CLIENT, CHILDID_SELF, &prop, 1);
        } else {
            service_->SetHwndPropStr(h, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                     text.c_str());
        }
    }

  private:
    HRESULT com_;
    IAccPropServices* service_ = nullptr;
};

}  // namespace

void Control::DescriptionChanged() {
    if (!natives().empty()) RefreshAccessibleDescription();
}

void Control::RefreshAccessibleDescription() {
    AnnotationService service;
    std::wstring text = Widen(description().c_str());
    for (HWND h : natives()) service.Describe(h, text);
}

}  // namespace kit
