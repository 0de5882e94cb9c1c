// A registration round written into the machine's own registry with the install's journal: rolled
// back, it leaves every key it touched as it was (another program's extension that program's again);
// committed, the install record lists each value with what it held before and what the round wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/windows/registry.h"
#include "engine/journal/journal.h"
#include "engine/journal/leftover_journal.h"
#include "shell/registry/registration_places.h"
#include "shell/shell_registration.h"
#include "shell/templates/template_table.h"
#include "tests/support/product_tools.h"
#include "tests/support/recording_prompts.h"
#include "tests/support/win_test_support.h"

namespace {

constexpr char16_t kAssociations[] = u"Data\\Default Resources\\FileAssociations.xml";

journal::ValueState Text(std::u16string_view text) {
    journal::ValueState state{true, REG_SZ, {}};
    for (const char16_t c : text)
        state.data.insert(state.data.end(), {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>(c >> 8)});
    state.data.insert(state.data.end(), {0, 0});
    return state;
}

// Each test starts from the machine's own registry. SetUp puts another program's .mp3 class in
// place and removes this product's RegisteredApplications value, so the round's earlier values are
// known.
class ShellJournal : public ::testing::Test {
protected:
    // What other tests' installs leave in the prefix would be this round's earlier values.
    static void ForgetMediaClient() {
        // Only the one named value is removed. The RegisteredApplications key itself stays, so the
        // "above" entries that Look records for it are the same before and after a round.
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, L"Software\\RegisteredApplications", L"Tonehall Media Player");
    }
    void TearDown() override { ForgetMediaClient(); }
    void SetUp() override {
        ForgetMediaClient();
        // An ASSERT in SetUp stops the setup, and gtest then skips the test body. So no test runs
        // without the tools library or the association file.
        ASSERT_TRUE(tools_.loaded());
        // The association file shipped with the build is copied into the scratch install folder,
        // where the registration round reads it.
        ASSERT_TRUE(tools_.scratch().WriteFile(
            TLString(u"Installed\\") + kAssociations,
            tltest::ReadFileBytes(tltest::BuildPath(u"distribution/Tunevault/") + kAssociations)));
        // This is the value another program holds. It should be the "earlier" data in the record,
        // the Default.BAK backup, and what a rollback restores.
        ASSERT_TRUE(tltest::WriteRegistryString(HKEY_CLASSES_ROOT, u".mp3", u"", u"Other.mp3"));
    }

    // The journal must be started before the roots are built from it, so that every write the
    // round makes through those roots is journaled. End performs the writes, and no prompt may
    // have been shown for them.
    void Register(journal::CJournal& journal) {
        ASSERT_TRUE(journal.Start());
        const shell::RegistryRoots roots(journal);
        shell::CShellRegistration registration(tools_.InstallFolder(), prompts_, roots);
        registration.SetApply(true);
        registration.SetFileTypes({u"mp3", u"mpl"});
        registration.End();
        ASSERT_TRUE(prompts_.asked.empty());
    }

    // Every key the round writes below, whole.
    std::vector<std::pair<HKEY, TLString>> Touched() {
        // This registration is only used for its placeholders and its art lookup. Its roots take
        // no journal, so that Touched can be called before, between and after rounds.
        shell::CShellRegistration registration(tools_.InstallFolder(), prompts_,
                                               shell::RegistryRoots(tlwin::NoChangeNotes()));
        std::vector<std::pair<HKEY, TLString>> keys = {
            {HKEY_CLASSES_ROOT, u".mp3"},
            {HKEY_CLASSES_ROOT, u".mpl"},
            {HKEY_CLASSES_ROOT, u"Mime\\Database\\Content Type\\audio/mpeg"},
            {HKEY_CLASSES_ROOT, u"tonehall"},
            {HKEY_LOCAL_MACHINE, u"Software\\Clients\\Media"},
            {HKEY_LOCAL_MACHINE, u"Software\\RegisteredApplications"},
        };
        // The lambda passes FindArt to the planner, so that [CUSTOMART] names expand as they do in
        // the real round.
        const auto art = [&](const TLString& name) { return registration.FindArt(name); };
        for (const shell::TemplateValue& value :
             shell::PlanTemplateLines(shell::BuildTemplateTable(true), registration.placeholders(), art, false)) {
            // A planned root that is neither local machine nor current user maps to
            // HKEY_CLASSES_ROOT.
            const HKEY root = value.root == shell::RegistryRoot::kLocalMachine  ? HKEY_LOCAL_MACHINE
                              : value.root == shell::RegistryRoot::kCurrentUser ? HKEY_CURRENT_USER
                                                                                : HKEY_CLASSES_ROOT;
            // Every planned template value adds its key, even when it repeats an earlier key. The
            // list stays in a fixed order, which Look and the tests rely on when they compare by
            // index.
            keys.emplace_back(root, value.key);
        }
        return keys;
    }
    // Each key whole, and which of the keys above it are there.
    std::vector<tltest::TreeSnapshot> Look() {
        std::vector<tltest::TreeSnapshot> now;
        for (const auto& [root, key] : Touched()) {
            tltest::TreeSnapshot snapshot = tltest::RegistrySnapshot(root, key.view());
            // Each backslash ends a parent path. For "Software\\Clients\\Media", the snapshot
            // gains "above Software" and "above Software\\Clients". A parent key that is created
            // and left behind therefore shows as "there" where it was "missing" before.
            for (size_t slash = key.Find(u'\\'); slash != TLString::npos; slash = key.Find(u'\\', slash + 1))
                snapshot["above " + key.Left(slash).ToUtf8()] =
                    tlwin::RegistryKey::Open(root, key.Left(slash)).IsOpen() ? "there" : "missing";
            now.push_back(std::move(snapshot));
        }
        return now;
    }

    // These guards cover the .mp3 class written in SetUp, the .mpl class and this product's media
    // client key.
    tltest::RegistryCleanup other_program_{HKEY_CLASSES_ROOT, u".mp3"};
    tltest::RegistryCleanup playlist_{HKEY_CLASSES_ROOT, u".mpl"};
    tltest::RegistryCleanup media_client_{HKEY_LOCAL_MACHINE, u"Software\\Clients\\Media\\Tonehall Media Player"};
    tltest::ProductTools tools_;
    tltest::RecordingPrompts prompts_;
};

TEST_F(ShellJournal, ARolledBackRoundLeavesTheRegistryAsItWas) {
    const std::vector<tltest::TreeSnapshot> before = Look();
    journal::CJournal journal(tools_.scratch().Path(u"Setup.journal"));
    // Register leaves the round uncommitted. The next lines check that the write really reached
    // HKEY_CLASSES_ROOT before undoing it.
    Register(journal);
    TLString ours;
    ASSERT_TRUE(tltest::ReadRegistryString(HKEY_CLASSES_ROOT, u".mp3", u"", &ours));
    ASSERT_EQ(ours, u"Tonehall.27.File");
    // Rolling back before any commit must restore each snapshot. This includes restoring Other.mp3
    // and removing keys the round created.
    journal.RollBack();
    const std::vector<tltest::TreeSnapshot> after = Look();
    const std::vector<std::pair<HKEY, TLString>> keys = Touched();
    // The key path is streamed with each failure so it names the key that differs.
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(after[i], before[i]) << keys[i].second;
}

// The journal kept aside before the commit is what a run ended half way leaves: undoing it takes the
// committed round away again.
TEST_F(ShellJournal, TheRecordListsEachValueWithItsEarlierAndWrittenData) {
    const std::vector<tltest::TreeSnapshot> before = Look();
    const TLString kept = tools_.scratch().Path(u"Kept.journal");
    const TLString record = tools_.scratch().Path(journal::kInstallRecordName);
    {
        journal::CJournal journal(tools_.scratch().Path(u"Setup.journal"));
        Register(journal);
        // The journal file is copied while the round is still uncommitted. This copy is what a run
        // stopped at this point would leave behind.
        ASSERT_TRUE(CopyFileW(tools_.scratch().Path(u"Setup.journal").wc(), kept.wc(), FALSE));
        ASSERT_TRUE(journal.Commit(record));
    }
    // ReadRecord gives no value when the record cannot be read, and the ASSERT then stops the
    // test.
    const std::optional<std::vector<journal::Entry>> entries = journal::ReadRecord(record);
    ASSERT_TRUE(entries.has_value());
    // The lookup matches registry-value entries by exact root text, by key path case-insensitively
    // and by exact value name. A miss returns a default Entry, so the EXPECTs below fail with a
    // readable message instead of dereferencing end().
    const auto find = [&](const char16_t* root, const char16_t* key, const char16_t* name) {
        const auto found = std::find_if(entries->begin(), entries->end(), [&](const journal::Entry& entry) {
            return entry.kind == journal::EntryKind::kRegistryValue && entry.root == root &&
                   entry.path.EqualsNoCase(key) && entry.name == name;
        });
        return found == entries->end() ? journal::Entry() : *found;
    };
    // The classes-root writes are recorded under HKLM Software\\Classes. An empty earlier state
    // ({}) marks a value that did not exist before the round, such as the Default.BAK backup,
    // which is written with the other program's Other.mp3.
    const struct {
        const char16_t *root, *key, *name;
        journal::ValueState earlier, written;
    } expected[] = {
        {u"HKLM", u"Software\\Classes\\.mp3", u"", Text(u"Other.mp3"), Text(u"Tonehall.27.File")},
        {u"HKLM", u"Software\\Classes\\.mp3", u"Default.BAK", {}, Text(u"Other.mp3")},
        {u"HKLM", u"Software\\Classes\\.mpl", u"", {}, Text(u"Tonehall.27.Playlist")},
        {u"HKLM",
         u"Software\\Clients\\Media\\Tonehall Media Player\\Capabilities\\FileAssociations",
         u".xml",
         {},
         Text(u"Tonehall.27.Subscribe")},
        {u"HKLM",
         u"Software\\RegisteredApplications",
         u"Tonehall Media Player",
         {},
         Text(u"Software\\Clients\\Media\\Tonehall Media Player\\Capabilities")},
    };
    for (const auto& value : expected) {
        const journal::Entry entry = find(value.root, value.key, value.name);
        EXPECT_EQ(entry.earlier, value.earlier) << TLString(value.key) << " " << TLString(value.name);
        EXPECT_EQ(entry.written, std::optional(value.written)) << TLString(value.key) << " " << TLString(value.name);
    }
    // Besides values, the record notes that the media client's key was created by the round.
    EXPECT_TRUE(std::any_of(entries->begin(), entries->end(), [](const journal::Entry& entry) {
        return entry.kind == journal::EntryKind::kCreatedKey && entry.root == u"HKLM" &&
               entry.path == u"Software\\Clients\\Media\\Tonehall Media Player";
    }));

    // The callback gives the product scope whose registry places come from the install folder.
    // With these places, rolling back the pre-commit copy removes what the committed round wrote.
    ASSERT_TRUE(journal::RollBackLeftover(kept, [&](const TLString&) {
        scope::ProductScope places;
        places.registry = shell::ShellRegistrationPlaces(tools_.InstallFolder());
        return places;
    }));
    const std::vector<tltest::TreeSnapshot> after = Look();
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
}

}  // namespace
