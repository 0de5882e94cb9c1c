// The uninstall entry's icon, the cleaning's configured list and the installations record. The
// uninstall entry's values themselves are checked where they land, in an installed product.
#include <gtest/gtest.h>

#include "engine/cleaning/obsolete_list.h"
#include "engine/record/installation_record_values.h"
#include "engine/uninstall/uninstall_values.h"
#include "shell/resources/product_art.h"

namespace {

// FindProductResource takes a folder, a file name and a predicate that says whether a path exists.
// When the predicate finds nothing, the Data\Default Resources path comes back unchecked. When the
// predicate accepts the Data\Custom Resources path, that path wins.
TEST(UninstallValues, IconIsTheCustomResourceBeforeTheDefaultOne) {
    const TLString folder = u"C:\\T\\";
    const auto none = [](const TLString&) { return false; };
    const auto custom = [](const TLString& path) { return path.Find(u"Custom") != TLString::npos; };
    EXPECT_EQ(shell::FindProductResource(folder, u"application.ico", none),
              u"C:\\T\\Data\\Default Resources\\application.ico");
    EXPECT_EQ(shell::FindProductResource(folder, u"application.ico", custom),
              u"C:\\T\\Data\\Custom Resources\\application.ico");
}

// Returns the first value whose name matches exactly. A missing name records a non-fatal failure
// naming it and returns a default-constructed value, so the caller's checks run on an empty value
// instead of stopping the test.
engine::NamedValue ValueNamed(const std::vector<engine::NamedValue>& values, const TLString& name) {
    for (const engine::NamedValue& value : values)
        if (value.name == name) return value;
    ADD_FAILURE() << name;
    return {};
}

// EstimatedSize is the byte count divided by 1024 and rounded up: 1024 bytes give 1 and 1025 give
// 2. 2^50 bytes is 2^40 KiB, which does not fit 32 bits, so it is expected as UINT32_MAX rather
// than the 0 that truncation would give.
TEST(UninstallValues, SizeInKiBRoundsUpTheDateHasEightDigitsAndTheQuietCommandIsSilent) {
    struct Case {
        uint64_t bytes;
        uint32_t kib;
    } cases[] = {{0, 0}, {1, 1}, {1024, 1}, {1025, 2}, {uint64_t{1} << 50, UINT32_MAX}};
    // Each case builds fresh facts. The date, command and flag checks repeat for every size, which
    // shows they do not depend on it.
    for (const Case& c : cases) {
        engine::UninstallFacts facts;
        facts.destination_folder = u"C:\\T\\";
        facts.installed_bytes = c.bytes;
        // The date is expected as eight digits: a four-digit year, then month and day each padded
        // to two digits.
        facts.install_date = {2026, 3, 7};
        const std::vector<engine::NamedValue> values = engine::UninstallValues(facts);
        const engine::NamedValue size = ValueNamed(values, u"EstimatedSize");
        EXPECT_TRUE(size.is_number);
        EXPECT_EQ(size.number, c.kib) << c.bytes;
        EXPECT_EQ(ValueNamed(values, u"InstallDate").data, u"20260307");
        // The quiet command is the quoted uninstaller path in the destination folder followed by
        // /Silent; the quotes keep a folder with spaces a single argument.
        EXPECT_EQ(ValueNamed(values, u"QuietUninstallString").data, u"\"C:\\T\\TLMediaUninstall.exe\" /Silent");
        // NoModify and NoRepair are numeric values set to 1.
        EXPECT_EQ(ValueNamed(values, u"NoModify").number, 1u);
        EXPECT_EQ(ValueNamed(values, u"NoRepair").number, 1u);
    }
}

// Entries are split at semicolons, and empty, blank-only and trailing entries yield nothing.
// Relative entries are joined to the install folder, while drive-rooted and UNC entries stay as
// written. An empty list yields an empty array.
TEST(ObsoleteList, RelativeEntriesLieInTheInstallFolderAndEmptyOnesNameNothing) {
    const TLStringArray paths = engine::ConfiguredObsoletePaths(
        u"old.dll;;Plugins\\in_x.dll; ;C:\\Elsewhere\\y.dll;\\\\server\\share\\z.dll;", u"C:\\Tonehall\\");
    EXPECT_EQ(paths, (TLStringArray{u"C:\\Tonehall\\old.dll", u"C:\\Tonehall\\Plugins\\in_x.dll",
                                    u"C:\\Elsewhere\\y.dll", u"\\\\server\\share\\z.dll"}));
    EXPECT_TRUE(engine::ConfiguredObsoletePaths(u"", u"C:\\Tonehall\\").IsEmpty());
}

// The record holds six values in a fixed order, and OS Version is stored as an integer, not as
// text. GUID is the new identifier unless an existing one is set.
TEST(InstallationRecord, KeepsTheInstallationIdentifier) {
    installation::RecordFacts facts;
    facts.destination_folder = u"C:\\T\\";
    facts.version_text = u"27.0.0.1";
    facts.os_code = 1013;
    facts.launcher_name = u"Tonehall Launcher.exe";
    facts.uninstall_key = u"Tonehall 27 (64-bit)";
    facts.new_guid = u"{NEW}";
    auto values = installation::RecordValues(facts);
    const char16_t* names[] = {u"Path", u"Version", u"OS Version", u"Launcher Name", u"Uninstall Key", u"GUID"};
    ASSERT_EQ(values.size(), std::size(names));
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].name, names[i]);
    EXPECT_EQ(values[2].integer, 1013u);
    EXPECT_TRUE(values[2].is_integer);
    EXPECT_EQ(values[5].text, u"{NEW}");

    // The new identifier is still set here, so this shows that the existing identifier takes
    // precedence over it.
    facts.existing_guid = u"{OLD}";
    EXPECT_EQ(installation::RecordValues(facts)[5].text, u"{OLD}");
}

// The copy counts as current only when it was found, is not portable, downgrades are not allowed
// and its version is at least the new one. A newer installed copy with downgrades allowed is
// therefore not current.
TEST(InstalledVersionNotOlder, HoldsOnlyWithoutDowngradesForAnInstalledCopyAtLeastAsNew) {
    struct Case {
        const char* what;
        bool allow_downgrade, found, portable;
        uint64_t installed, fresh;
        bool current;
    } cases[] = {
        {"same version", false, true, false, 5, 5, true},     {"installed newer", false, true, false, 6, 5, true},
        {"installed older", false, true, false, 4, 5, false}, {"downgrades allowed", true, true, false, 6, 5, false},
        {"nothing found", false, false, false, 6, 5, false},  {"portable", false, true, true, 5, 5, false},
    };
    // The five fields are passed by position in the struct's declared order.
    for (const Case& c : cases)
        EXPECT_EQ(
            installation::InstalledVersionNotOlder({c.allow_downgrade, c.found, c.portable, c.installed, c.fresh}),
            c.current)
            << c.what;
}

}  // namespace
