/*
 * Reads a window's accessibility tree over COM, the way a screen reader would. Each public call
 * initialises COM for its own duration, gets the window's client IAccessible, and reads name, role
 * and state through CHILDID_SELF. ReadAccessibleTree hands the client object to Walk, which
 * appends nodes depth first. A child that answers as a different window is replaced by that
 * window's client object. A child given only as a VT_I4 id is read through its parent and recorded
 * as a leaf.
 */
#include "tests/support/accessibility_reader.h"

#include <oleacc.h>

#include <memory>

namespace tltest {
namespace {

// The import library's IID_IAccessible does not survive static linking with mingw: spelled out.
constexpr IID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
// Walk records a node at depth 12 but returns before asking for its children, so no node ends
// deeper than 12. This also bounds the recursion if objects refer back to each other.
constexpr int kMaximumDepth = 12;

// Each public call puts one on its own stack, so COM is initialised for exactly that call and
// uninitialised when it returns.
struct ComInit {
    ComInit() { CoInitialize(nullptr); }
    ~ComInit() { CoUninitialize(); }
};

// Deleter that lets unique_ptr hold a COM object and call Release once when the pointer goes.
struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
using AccessiblePtr = std::unique_ptr<IAccessible, Releaser>;

// Null when the call fails; on success the returned pointer owns the reference the call handed
// out.
AccessiblePtr ClientObject(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    return AccessiblePtr(object);
}

// Empty when the call fails, returns S_FALSE or gives a null BSTR. Otherwise the BSTR is copied by
// its stored length, so embedded nulls are kept, and then freed.
TLString NameOf(IAccessible& object, const VARIANT& child) {
    BSTR name = nullptr;
    if (object.get_accName(child, &name) != S_OK || !name) return TLString();
    TLString text(reinterpret_cast<const char16_t*>(name), SysStringLen(name));
    SysFreeString(name);
    return text;
}

// 0 when the call fails or the role is not a VT_I4, such as a role given as a string; StateOf
// follows the same rule.
long RoleOf(IAccessible& object, const VARIANT& child) {
    VARIANT role;
    VariantInit(&role);
    if (FAILED(object.get_accRole(child, &role)) || role.vt != VT_I4) return 0;
    return role.lVal;
}

long StateOf(IAccessible& object, const VARIANT& child) {
    VARIANT state;
    VariantInit(&state);
    if (FAILED(object.get_accState(child, &state)) || state.vt != VT_I4) return 0;
    return state.lVal;
}

// The node is pushed as a copy, so has_children is set later through its index `at` rather than
// through `node`.
void Walk(IAccessible& object, HWND window, int depth, std::vector<AccessibleNode>& nodes) {
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    AccessibleNode node;
    node.name = NameOf(object, self);
    node.state = StateOf(object, self);
    node.role = RoleOf(object, self);
    node.window = window;
    node.depth = depth;
    // An invisible object is dropped before its children are ever counted, so nothing it holds is
    // read.
    if (node.state & STATE_SYSTEM_INVISIBLE) return;
    const size_t at = nodes.size();
    nodes.push_back(node);
    long count = 0;
    // With no children, a failing count or the depth cap, the node keeps has_children false.
    if (depth >= kMaximumDepth || FAILED(object.get_accChildCount(&count)) || count <= 0) return;
    std::vector<VARIANT> children(static_cast<size_t>(count));
    long obtained = 0;
    // `obtained` may be lower than `count`; only that many entries are read and cleared, and
    // has_children follows `obtained`.
    if (FAILED(AccessibleChildren(&object, 0, count, children.data(), &obtained))) return;
    nodes[at].has_children = obtained > 0;
    for (long i = 0; i < obtained; ++i) {
        VARIANT& child = children[static_cast<size_t>(i)];
        // Full objects arrive as VT_DISPATCH and must be queried for IAccessible; that query adds
        // a reference released after the recursion.
        if (child.vt == VT_DISPATCH && child.pdispVal) {
            IAccessible* accessible = nullptr;
            if (SUCCEEDED(child.pdispVal->QueryInterface(kIAccessible, reinterpret_cast<void**>(&accessible)))) {
                HWND child_window = nullptr;
                // Its result is unchecked: when no window is found, child_window stays null and
                // the object is walked with a null window.
                WindowFromAccessibleObject(accessible, &child_window);
                // A child window answers with its frame object, whose client object holds its contents.
                if (child_window && child_window != window) {
                    // When the child window's client object cannot be had, that window and
                    // everything in it are left out.
                    if (AccessiblePtr client = ClientObject(child_window))
                        Walk(*client, child_window, depth + 1, nodes);
                } else {
                    Walk(*accessible, child_window, depth + 1, nodes);
                }
                accessible->Release();
            }
        } else if (child.vt == VT_I4) {
            AccessibleNode element;
            element.name = NameOf(object, child);
            element.state = StateOf(object, child);
            element.role = RoleOf(object, child);
            element.window = window;
            element.depth = depth + 1;
            if (!(element.state & STATE_SYSTEM_INVISIBLE)) nodes.push_back(element);
        }
        // Releases the IDispatch reference AccessibleChildren put in each entry; entries of other
        // types are cleared as well.
        VariantClear(&child);
    }
}

}  // namespace

// Empty when the window's client object cannot be obtained.
std::vector<AccessibleNode> ReadAccessibleTree(HWND window) {
    ComInit com;
    std::vector<AccessibleNode> nodes;
    if (AccessiblePtr client = ClientObject(window)) Walk(*client, window, 0, nodes);
    return nodes;
}

// Empty string when the window has no readable client object or the object has no name.
TLString AccessibleName(HWND window) {
    ComInit com;
    AccessiblePtr client = ClientObject(window);
    if (!client) return TLString();
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return NameOf(*client, self);
}

// 0 both when there is no client object and when its role is not numeric.
long AccessibleRole(HWND window) {
    ComInit com;
    AccessiblePtr client = ClientObject(window);
    if (!client) return 0;
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return RoleOf(*client, self);
}

}  // namespace tltest
