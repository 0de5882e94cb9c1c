// The product family's uninstall entries (prefix "Tonehall", product name "Tonehall 27"), in process
// against the real registry.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/uninstall/uninstall_entries.h"
#include "tests/support/win_test_support.h"

namespace {

// The 64-bit view's path under HKEY_LOCAL_MACHINE; the trailing backslash lets an entry's key name
// be appended directly.
constexpr char16_t kUninstallKey[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// One uninstall key to create: its key name, and the text written as its Publisher value.
struct Entry {
    const char16_t* name;
    const char16_t* publisher;
};

// One registry layout and what the search must report for it: the name this product's entry should
// have, the family's other entries in the order expected, and whether this product's entry was
// found.
struct EntriesCase {
    const char* name;
    bool wow64_view;
    std::vector<Entry> entries;  // written into the view that is searched
    const char16_t* entry_name;
    std::vector<const char16_t*> others;
    bool found;
};

// The entries other tests' installs left in the prefix are set aside: each case sees only its own.
class FindUninstallEntriesTest : public ::testing::TestWithParam<EntriesCase> {
protected:
    tltest::KeySetAside entries_{HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"};
    tltest::KeySetAside wow64_entries_{HKEY_LOCAL_MACHINE,
                                       u"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall"};
};

TEST_P(FindUninstallEntriesTest, SortsTheFamilysEntries) {
    const EntriesCase& c = GetParam();
    // The write must go to the same view that FindUninstallEntries searches, so KEY_WOW64_32KEY is
    // chosen for the 32-bit cases.
    const REGSAM view = c.wow64_view ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
    // Each RegistryCleanup is held through a unique_ptr, so it lives at one address while the
    // vector grows and lasts until the test ends.
    std::vector<std::unique_ptr<tltest::RegistryCleanup>> cleanups;
    for (const Entry& entry : c.entries) {
        const TLString path = kUninstallKey + TLString(entry.name);
        // For the 32-bit view the cleanup is given the WOW6432Node path spelled out: Mid(9) drops
        // the nine characters of "SOFTWARE\", so "SOFTWARE\Microsoft\...\Tonehall 26" becomes
        // "SOFTWARE\WOW6432Node\Microsoft\...\Tonehall 26".
        cleanups.push_back(std::make_unique<tltest::RegistryCleanup>(
            HKEY_LOCAL_MACHINE, (c.wow64_view ? TLString(u"SOFTWARE\\WOW6432Node\\") + path.Mid(9) : path).view()));
        ASSERT_TRUE(tltest::WriteRegistryString(HKEY_LOCAL_MACHINE, path, u"Publisher", entry.publisher, view));
    }

    const UninstallEntries result = FindUninstallEntries(u"Tonehall", u"Tonehall 27", c.wow64_view);
    EXPECT_EQ(result.found, c.found);
    EXPECT_EQ(result.entry_name, TLString(c.entry_name));
    // ASSERT rather than EXPECT, so the loop below never indexes past the shorter list.
    ASSERT_EQ(result.other_entries.GetCount(), c.others.size());
    for (size_t i = 0; i < c.others.size(); ++i) EXPECT_EQ(result.other_entries[i], TLString(c.others[i]));
}

// Names match the prefix without regard to case ("tonehall 25"), and publisher spellings such as
// "C. Orvane, Inc." and "CORVANE, INC." count as the family, while "Someone Else" does not. When
// other publishers hold "Tonehall 27 (64-bit)" and "(2)", the expected name moves on to "(3)", and
// with nothing found a name is still given.
INSTANTIATE_TEST_SUITE_P(
    Entries, FindUninstallEntriesTest,
    ::testing::Values(
        EntriesCase{"NoneYet", false, {}, u"Tonehall 27 (64-bit)", {}, false},
        EntriesCase{"ThisProductAndItsFamily",
                    false,
                    {{u"Tonehall 27 (64-bit)", u"Corvane, Inc."},
                     {u"Tonehall 26", u"C. Orvane, Inc."},
                     {u"tonehall 25", u"CORVANE, INC."},
                     {u"Tonehall 24", u"Someone Else"},
                     {u"Other Player", u"Corvane, Inc."}},
                    u"Tonehall 27 (64-bit)",
                    {u"tonehall 25", u"Tonehall 26"},  // in the order the registry lists them
                    true},
        EntriesCase{"AnotherPublishersEntryTakesNoName",
                    false,
                    {{u"Tonehall 27 (64-bit)", u"Someone Else"}, {u"Tonehall 27 (64-bit) (2)", u"Someone Else"}},
                    u"Tonehall 27 (64-bit) (3)",
                    {},
                    false},
        EntriesCase{
            "ThirtyTwoBitViewHasNoSuffix", true, {{u"Tonehall 27", u"C. Orvane, Inc."}}, u"Tonehall 27", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
