// The places an archive's entries are unpacked to, each named once whatever the letter case.

#include <gtest/gtest.h>

#include "core/archive/zip_names.h"

namespace {

using tlzip::UnpackPath;

// Names run outermost first, and the path is left as a file entry.
UnpackPath File(std::initializer_list<const char16_t*> names) {
    UnpackPath path;
    for (const char16_t* name : names) path.names.emplace_back(name);
    return path;
}

// A folder entry may name the same place again, but a file may not.
UnpackPath Folder(std::initializer_list<const char16_t*> names) {
    UnpackPath path = File(names);
    path.folder = true;
    return path;
}

TEST(ZipNames, EachPlaceIsNamedOnceWhateverTheLetterCase) {
    const struct {
        const char* name;
        std::vector<UnpackPath> paths;
        // The index of the first path that clashes with an earlier one, or none; in "a folder
        // where a file is", "DOCS/a.txt" needs a folder where "docs" was a file, so the clash is
        // at 1.
        std::optional<size_t> collision;
    } cases[] = {
        {"different files", {File({u"a.txt"}), File({u"b.txt"}), File({u"docs", u"a.txt"})}, std::nullopt},
        {"the same file twice", {File({u"a.txt"}), File({u"a.txt"})}, 1},
        {"letter case only", {File({u"Readme.txt"}), File({u"README.TXT"})}, 1},
        {"letter case in a folder", {File({u"Docs", u"a.txt"}), File({u"docs", u"A.txt"})}, 1},
        {"a folder named again", {Folder({u"docs"}), File({u"DOCS", u"a.txt"}), Folder({u"Docs"})}, std::nullopt},
        {"a file where a folder is", {File({u"docs", u"a.txt"}), File({u"Docs"})}, 1},
        {"a folder where a file is", {File({u"docs"}), File({u"DOCS", u"a.txt"})}, 1},
        {"a folder entry over a file", {File({u"docs"}), Folder({u"docs"})}, 1},
        // A flat unpack keeps only the last names.
        {"flattened into one name", {File({u"setup.exe"}), File({u"Setup.EXE"}), File({u"other.dll"})}, 1},
        {"non-ASCII letters", {File({u"\u00C4rger.txt"}), File({u"\u00E4rger.txt"})}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case is checked even when one fails, and the trace names which case it was.
        EXPECT_EQ(tlzip::FindNameCollision(c.paths), c.collision);
    }
}

}  // namespace
