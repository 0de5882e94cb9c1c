/*
 * Turns template lines into registry writes. PlanTemplateLines expands and parses the lines. Each
 * value's root is mapped to the caller's handle and its key is resolved through the classes-key
 * place. Each write or delete then goes through the caller's change notes, in the native view and,
 * for flagged lines, in the 64-bit view as well.
 */
#include "shell/templates/template_applier.h"

#include "core/tools/scoped_trace.h"
#include "core/windows/classes_root.h"
#include "shell/registry/registry_changes.h"

namespace shell {
namespace {

// Classes-root lines, and any value outside the listed cases, go to the caller's classes root
// handle.
HKEY RootKey(RegistryRoot root, const RegistryRoots& roots) {
    switch (root) {
        case RegistryRoot::kCurrentUser:
            return roots.current_user;
        case RegistryRoot::kLocalMachine:
            return roots.local_machine;
        case RegistryRoot::kClassesRoot:
            break;
    }
    return roots.classes_root;
}

// A "CREATE" line leaves a value that is there alone: a string that is not empty, or any DWORD.
bool AlreadySet(const tlwin::RegistryPlace& place, const TemplateValue& value, tlwin::RegistryView view) {
    const tlwin::RegistryKey key = tlwin::RegistryKey::Open(place.root, place.key, KEY_READ, view);
    if (value.is_dword) {
        DWORD number = 0;
        // A DWORD counts as set even when it is 0, while a string must be non-empty. A key that
        // cannot be opened fails both reads, so the line is written.
        return key.ReadDword(value.name, &number);
    }
    TLString text;
    return key.ReadString(value.name, &text) && !text.empty();
}

// `place` is where the line's key is kept, so that what a "CREATE" line finds is what it would replace.
void Apply(tlwin::IChangeNotes& notes, const tlwin::RegistryPlace& place, const TemplateValue& value,
           tlwin::RegistryView view) {
    if (value.action == TemplateAction::kDelete) {
        DeleteRegistryValue(notes, place.root, place.key, value.name, view);
        return;
    }
    // A "CREATE" line leaves an existing value untouched, while a modify line always overwrites
    // it.
    if (value.action == TemplateAction::kCreate && AlreadySet(place, value, view)) return;
    if (value.is_dword)
        WriteRegistryDword(notes, place.root, place.key, value.name, value.number, view);
    else
        WriteRegistryString(notes, place.root, place.key, value.name, value.text, view);
}

}  // namespace

bool IsWow64Process() {
    BOOL wow64 = FALSE;
    // A failed query reports false, the same as a native process.
    return ::IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

void ApplyTemplateLines(const TLStringArray& lines, const TemplatePlaceholders& placeholders, const ArtLookup& art,
                        const RegistryRoots& roots) {
    TLScopedTrace trace(u"shell::ApplyTemplateLines");
    // The WOW64 check runs once per call, not once per line.
    for (const TemplateValue& value : PlanTemplateLines(lines, placeholders, art, IsWow64Process())) {
        const tlwin::RegistryPlace place = tlwin::ClassesKeyPlace(RootKey(value.root, roots), value.key);
        Apply(*roots.notes, place, value, tlwin::RegistryView::kNative);
        // The second write uses the same place in the 64-bit view, so the line's "CREATE" check is
        // repeated separately in that view.
        if (value.also_64bit_view) Apply(*roots.notes, place, value, tlwin::RegistryView::k64);
    }
}

}  // namespace shell
