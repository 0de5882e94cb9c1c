/*
 * Wraps the accessible object that Windows builds for a window's client area in a COM object that
 * forwards every IDispatch and IAccessible call to it, except one: asked for its own role, it
 * reports a dialog. DialogAccessibleObject runs on WM_GETOBJECT. It creates the standard object,
 * wraps it, passes the wrapper to LresultFromObject and then drops its own reference, so the
 * wrapper lives only as long as the asking client holds it. The wrapper owns one reference to the
 * standard object and releases it when its own count reaches zero.
 */
#include "toolkit/tl_dialog_accessible.h"

#include <oleacc.h>

namespace toolkit {
namespace {

// The import library's IID_IAccessible does not survive static linking with mingw: spelled out.
constexpr IID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// True only for a VT_I4 variant that holds CHILDID_SELF, which asks about the object as a whole; a
// variant of any other type is treated as naming a child.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Windows' object for the window, asked for everything but the window's own role.
class DialogAccessible final : public IAccessible {
public:
    // Adopts the reference the caller received from CreateStdAccessibleObject without adding one;
    // the destructor releases it exactly once.
    explicit DialogAccessible(IAccessible* standard) : standard_(standard) {}

    // IUnknown, IDispatch and IAccessible are answered with the wrapper itself, so role questions
    // asked through any of them reach get_accRole below.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, kIAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // Whatever else Windows' object offers (the enumeration of its children, ...) it answers itself.
        return standard_->QueryInterface(iid, object);
    }
    // Interlocked, because COM clients may add and release references from other threads.
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    // Deletes the object when the count falls to zero and returns the count left after the
    // decrement.
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
        return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
    }

    // Only a question about the object itself, with a non-null out pointer, gets
    // ROLE_SYSTEM_DIALOG; children, and a null pointer, go to the standard object, which gives
    // their usual role or its own error.
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child) || !role) return standard_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_DIALOG;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    // Private, so the object can only be destroyed through Release; it gives back the one
    // reference held on the standard object.
    ~DialogAccessible() { standard_->Release(); }

    IAccessible* standard_;
    // Starts at 1 for the reference held by whoever created the object with new.
    LONG references_ = 1;
};

}  // namespace

// The object id arrives in the low 32 bits of lparam, so both sides are cut to DWORD before
// comparing; any id other than the client area returns 0 and leaves the answer to default
// handling.
LRESULT DialogAccessibleObject(HWND window, WPARAM wparam, LPARAM lparam) {
    if (static_cast<DWORD>(lparam) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
    IAccessible* standard = nullptr;
    // If Windows cannot build its standard object there is nothing to wrap, and 0 lets the default
    // object answer.
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, kIAccessible, reinterpret_cast<void**>(&standard))))
        return 0;
    // Holds one reference, owned by this function.
    auto* dialog = new DialogAccessible(standard);
    // LresultFromObject takes its own reference for the client, so the Release that follows leaves
    // the wrapper alive only through that reference; if marshalling failed, the Release frees the
    // wrapper and the standard object with it.
    const LRESULT result = LresultFromObject(kIAccessible, wparam, dialog);
    dialog->Release();
    // A negative result is a failure HRESULT; 0 hands the request back to default handling.
    return result < 0 ? 0 : result;
}

}  // namespace toolkit
