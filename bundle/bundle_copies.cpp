/*
 * Turns the copy list into pairs of backslash-joined paths under the unpack folder, taking all of
 * its lines or none of them.
 */
#include "bundle/bundle_copies.h"

#include "core/path/relative_path.h"

namespace bundle {
namespace {

bool RelativePath(std::string_view utf8, TLString* path) {
    std::vector<TLString> names;
    // For example "docs/a.txt" becomes "docs\a.txt"; the result is false when the splitter refuses
    // the text.
    if (!tlpath::SplitRelativePath(TLString::FromUtf8(utf8).view(), names)) return false;
    path->Clear();
    for (const TLString& name : names) {
        if (!path->empty()) *path += u'\\';
        *path += name;
    }
    return true;
}

}  // namespace

bool ReadCopyList(std::string_view text, std::vector<FileCopy>* copies) {
    // Lines are read into a local list, so a bad line leaves `copies` untouched; empty text gives
    // an empty list and true, and a final newline adds no line.
    std::vector<FileCopy> read;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const size_t tab = line.find('\t');
        FileCopy copy;
        if (tab == std::string_view::npos || !RelativePath(line.substr(0, tab), &copy.copy) ||
            !RelativePath(line.substr(tab + 1), &copy.original))
            return false;
        read.push_back(std::move(copy));
    }
    *copies = std::move(read);
    return true;
}

}  // namespace bundle
