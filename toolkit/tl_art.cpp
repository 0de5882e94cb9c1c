/*
 * Turns an art file's name into a full path by checking the program folder's custom resources
 * first, then its default resources.
 */
#include "toolkit/tl_art.h"

#include "core/windows/file_attributes.h"

namespace toolkit {

TLString FindArt(const TLString& program_folder, const TLString& name) {
    if (program_folder.empty()) return TLString();
    TLString folder = program_folder;
    // This makes "C:\App" and "C:\App\" give the same path.
    folder.EnsureTrailingBackslash();
    for (const char16_t* kind : {u"Custom Resources\\", u"Default Resources\\"}) {
        const TLString path = folder + kind + name;
        if (tlwin::FileExists(path)) return path;
    }
    return TLString();
}

}  // namespace toolkit
