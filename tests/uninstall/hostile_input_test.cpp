// The journal and the install record are files another account may have written. Each hostile run
// here plants one as such an account would and checks that the installer and the uninstaller change
// nothing outside the product's places, log what they left alone, and still do their work.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <optional>
#include <string>
#include <vector>

#include "core/windows/fault_seam.h"
#include "core/windows/registry.h"
#include "engine/install/journal_place.h"
#include "engine/journal/journal.h"
#include "engine/journal/leftover_journal.h"
#include "product/uninstall/uninstall_app.h"
#include "tests/app/distribution_fixture.h"
#include "tests/copy/copy_test_support.h"
#include "tests/support/product_keys.h"
#include "tests/support/unix_side.h"
#include "tests/support/win_test_support.h"

namespace {

const TLString kDestination = tltest::InstalledProductCleanup::kDestination;
const TLString kUninstaller = kDestination + u"TLMediaUninstall.exe";
const TLString kRecord = kDestination + u"Install Record.tlr";
constexpr char16_t kRunKey[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char16_t kVictimFolder[] = u"C:\\tltest-victim\\";

bool WriteBytes(const TLString& path, std::string_view bytes) {
    if (!tltest::MakeFolders(path.Left(path.ReverseFind(u'\\')))) return false;
    HANDLE file = CreateFileW(path.wc(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool done = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return done && written == bytes.size();
}

bool ValueExists(HKEY root, const TLString& key, const TLString& name) {
    return tlwin::RegistryKey::Open(root, key).ValueNames().Find(name.view(), true) != TLString::npos;
}

// Where an elevated Setup.exe keeps its journal (Wine runs every program elevated).
TLString ElevatedJournalFile() {
    wchar_t common[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common);
    return TLString(common).EnsureTrailingBackslash() + u"Tonehall Setup\\Tonehall Setup.journal";
}

// Waits until the path is gone (a copy of the uninstaller finishes after the uninstaller has ended).
bool GoneWithin(const TLString& path, int seconds) {
    for (int poll = 0; poll < seconds * 20; ++poll, Sleep(50))
        if (GetFileAttributesW(path.wc()) == INVALID_FILE_ATTRIBUTES) return true;
    return false;
}

class Victims : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteBytes(TLString(kVictimFolder) + u"victim.txt", "victim"));
        ASSERT_TRUE(tltest::WriteRegistryString(HKEY_LOCAL_MACHINE, kRunKey, u"TLProbe", u"probe"));
    }
    void TearDown() override {
        tltest::DeleteTree(kVictimFolder);
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, TLString(kRunKey).wc(), L"TLProbe");
    }
    void ExpectVictimsUntouched() {
        EXPECT_EQ(tltest::ReadFileBytes(TLString(kVictimFolder) + u"victim.txt"), "victim");
        EXPECT_FALSE(ValueExists(HKEY_LOCAL_MACHINE, u"Software\\TLProbe", u"X"));
        EXPECT_FALSE(tlwin::RegistryKey::Open(HKEY_LOCAL_MACHINE, u"Software\\TLProbe2").IsOpen());
        TLString run;
        EXPECT_TRUE(tltest::ReadRegistryString(HKEY_LOCAL_MACHINE, kRunKey, u"TLProbe", &run));
        EXPECT_EQ(run, u"probe");
    }

    tltest::InstalledProductCleanup installed_;
    tltest::PendingRenamesGuard renames_;
    tltest::RegistryCleanup probe_{HKEY_LOCAL_MACHINE, u"Software\\TLProbe"};
    tltest::RegistryCleanup probe2_{HKEY_LOCAL_MACHINE, u"Software\\TLProbe2"};
    tltest::Distribution distribution_;
};

// As a user would plant it where a deployment tool's Setup.exe finds it: lines outside the places of
// the install it names are left alone; the one inside is undone; the install goes on.
TEST_F(Victims, APlantedJournalUndoesNothingOutsideItsInstallsPlaces) {
    const TLString planted = kDestination + u"planted.txt";
    ASSERT_TRUE(WriteBytes(planted, "made by the run that was ended"));
    const std::string journal = "TLJN0001\r\ndestination\t" + kDestination.ToUtf8() +
                                "\r\n"
                                "created-file\t" + planted.ToUtf8() + "\r\n"
                                "created-file\tC:\\tltest-victim\\victim.txt\r\n"
                                "registry-value\tHKLM\tSoftware\\TLProbe\tX\t1\t410042000000\r\n"
                                "registry-value\tHKLM\tSoftware\\Microsoft\\Windows\\CurrentVersion\\Run\tTLProbe\t-\t\r\n";
    ASSERT_TRUE(WriteBytes(ElevatedJournalFile(), journal));
    // Where every user could write it: an elevated run does not even look there.
    wchar_t temporary[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    const TLString in_temporary = TLString(temporary).EnsureTrailingBackslash() + u"Tonehall Setup.journal";
    ASSERT_TRUE(WriteBytes(in_temporary, journal));

    tltest::StartedProgram setup(distribution_.SetupExe(), u"/Silent /NoMessageBoxes /ResultCode /NoRun");
    const tltest::ProgramResult result = setup.Wait(180000);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exit_code, 0u);
    ExpectVictimsUntouched();
    EXPECT_FALSE(tltest::FileExists(planted)) << "the change within its install's places is undone";
    EXPECT_TRUE(tltest::FileExists(kDestination + u"Tonehall.exe"));
    for (const char16_t* left : {u"Left alone (outside the places of its install): C:\\tltest-victim\\victim.txt",
                                 u"Left alone (outside the places of its install): HKLM\\Software\\TLProbe\\X",
                                 u"Left alone (outside the places of its install): HKLM\\Software\\Microsoft\\Windows\\"
                                 u"CurrentVersion\\Run\\TLProbe"})
        EXPECT_TRUE(tltest::LogContains(setup, left)) << TLString(left).ToUtf8();
    EXPECT_FALSE(tltest::FileExists(ElevatedJournalFile()));
    EXPECT_EQ(tltest::ReadFileBytes(in_temporary), journal);
    DeleteFileW(in_temporary.wc());
}

// A journal another account wrote is not followed at all, even where its lines name the product's own
// places. Wine makes every file the user's: the seam plays the other account.
TEST(LeftoverJournal, OneAnotherAccountWroteIsNotFollowed) {
    tltest::ScratchFolder scratch;
    const TLString destination = scratch.Path(u"Tonehall\\");
    const TLString made = destination + u"made.txt";
    const TLString file = scratch.Path(u"Tonehall Setup.journal");
    const std::string journal =
        "TLJN0001\r\ndestination\t" + destination.ToUtf8() + "\r\ncreated-file\t" + made.ToUtf8() + "\r\n";
    const auto scope_of = [](const TLString& named) {
        scope::ProductScope places;
        places.destination = named;
        return places;
    };
    for (const bool foreign : {true, false}) {
        ASSERT_TRUE(WriteBytes(made, "made"));
        ASSERT_TRUE(WriteBytes(file, journal));
        {
            std::optional<tlwin::PlantedFault> other_account;
            if (foreign) other_account.emplace(tlwin::FaultCall::kFileOwner, ERROR_ACCESS_DENIED);
            EXPECT_TRUE(journal::RollBackLeftover(file, scope_of));
        }
        EXPECT_EQ(tltest::FileExists(made), foreign) << (foreign ? "another account's" : "the installer's own");
        EXPECT_FALSE(tltest::FileExists(file));
    }
}

// Folders of the journal's name that another account made, every one of them: the run has no journal
// rather than one in a folder someone else can write.
TEST(JournalPlace, IsNoneWhenEveryFolderOfItsNameIsAnotherAccounts) {
    wchar_t common[MAX_PATH] = {};
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common), S_OK);
    std::vector<TLString> made;
    for (int number = 1; number <= 20; ++number) {
        const TLString folder = TLString(common).EnsureTrailingBackslash() +
                                (number == 1 ? TLString(u"Tonehall Setup") : TLString::Format(u"Tonehall Setup (%d)", number));
        if (CreateDirectoryW(folder.wc(), nullptr)) made.push_back(folder);
    }
    {
        const tlwin::PlantedFault other_account(tlwin::FaultCall::kFileOwner, ERROR_ACCESS_DENIED);
        EXPECT_EQ(engine::JournalFile(), u"");
    }
    EXPECT_NE(engine::JournalFile(), u"");
    for (const TLString& folder : made) RemoveDirectoryW(folder.wc());
}

// An earlier record another account owns is not joined: it is set aside, and the run's record holds
// only the run's own changes. Wine makes every file the user's: the seam plays the other account.
TEST(RecordOwner, AnEarlierRecordAnotherAccountOwnsIsNotJoined) {
    tltest::ScratchFolder scratch;
    const TLString record = scratch.Path(u"Install Record.tlr");
    const std::string foreign = "TLIR0001\r\ncreated-file\tC:\\windows\\win.ini\r\n";
    ASSERT_TRUE(WriteBytes(record, foreign));
    journal::CJournal journal(scratch.Path(u"Setup.journal"));
    ASSERT_TRUE(journal.Start(scratch.Path(u"")));
    const TLString own = scratch.Path(u"own.txt");
    journal.NoteCreatedFile(own);
    {
        const tlwin::PlantedFault other_account(tlwin::FaultCall::kFileOwner, ERROR_ACCESS_DENIED);
        ASSERT_TRUE(journal.Commit(record));
    }
    const std::optional<std::vector<journal::Entry>> entries = journal::ReadRecord(record);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->front().path, own);
    EXPECT_EQ(tltest::ReadFileBytes(record + u".foreign"), foreign);
}

class HostileRecord : public Victims {
protected:
    void SetUp() override {
        Victims::SetUp();
        tltest::StartedProgram setup(distribution_.SetupExe(), u"/Silent /NoRun");
        ASSERT_TRUE(setup.Wait(180000).finished);
        ASSERT_TRUE(tltest::FileExists(kRecord));
    }
    // The uninstaller's copy deletes what it was handed once the uninstaller has ended: the next test's
    // install must not be there yet.
    void TearDown() override {
        GoneWithin(kUninstaller, 30);
        Victims::TearDown();
    }
    void AddToRecord(const std::string& lines) {
        ASSERT_TRUE(WriteBytes(kRecord, tltest::ReadFileBytes(kRecord) + lines));
    }
};

// Lines a standard user adds to the record of a product installed in a folder they can write, and
// waits for an administrator to uninstall: each is left alone and logged, and the product still goes.
TEST_F(HostileRecord, LinesOutsideTheProductAreLeftAloneAndTheProductStillGoes) {
    const TLString win_ini = u"C:\\windows\\win.ini";
    const std::string win_ini_bytes = tltest::ReadFileBytes(win_ini);
    const TLString foreign_dll = u"C:\\windows\\system32\\tlprobe.dll";
    ASSERT_TRUE(WriteBytes(foreign_dll, "not the product's"));
    const TLString target = TLString(kVictimFolder) + u"linked\\";
    ASSERT_TRUE(WriteBytes(target + u"keep.txt", "keep"));
    tltest::UnixSymbolicLink link(target, kDestination + u"Linked");
    ASSERT_TRUE(link.made());
    const TLString notes = kDestination + u"my notes.txt";
    ASSERT_TRUE(WriteBytes(notes, "the person's"));
    const std::string destination = kDestination.ToUtf8();
    AddToRecord("created-file\tC:\\windows\\win.ini\r\n"
                "created-file\tC:\\windows\\system32\\tlprobe.dll\r\n"
                "registry-value\tHKLM\tSoftware\\Microsoft\\Windows\\CurrentVersion\\Run\tTLProbe\t-\t\r\n"
                "registry-value\tHKLM\tSoftware\\TLProbe2\tY\t1\t410042000000\r\n"
                "created-folder\t" + destination + "Linked\r\n"
                "created-file\t" + destination + "Linked\\keep.txt\r\n"
                "created-file\t" + destination + "my notes.txt%00.lnk\r\n");

    tltest::StartedProgram uninstaller(kUninstaller, u"/Silent");
    const tltest::ProgramResult removed = uninstaller.Wait(60000);
    ASSERT_TRUE(removed.finished);
    EXPECT_EQ(removed.exit_code, static_cast<DWORD>(uninstall::kExitRemoved));
    ExpectVictimsUntouched();
    EXPECT_EQ(tltest::ReadFileBytes(win_ini), win_ini_bytes);
    EXPECT_EQ(tltest::ReadFileBytes(foreign_dll), "not the product's");
    EXPECT_EQ(tltest::ReadFileBytes(target + u"keep.txt"), "keep");
    EXPECT_EQ(tltest::ReadFileBytes(notes), "the person's");
    for (const char16_t* left : {u"Left alone (outside the product's folders): C:\\windows\\win.ini",
                                 u"Left alone (outside the product's folders): C:\\windows\\system32\\tlprobe.dll",
                                 u"Left alone (outside the product's keys): Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                                 u"Left alone (outside the product's keys): Software\\TLProbe2",
                                 u"Left alone (it leads through a junction or link): C:\\Program Files\\Tonehall 27\\Linked"})
        EXPECT_TRUE(tltest::LogContains(uninstaller, left)) << TLString(left).ToUtf8();
    EXPECT_FALSE(tltest::FileExists(kDestination + u"Tonehall.exe"));
    EXPECT_FALSE(tlwin::RegistryKey::Open(HKEY_LOCAL_MACHINE, tltest::kUninstallKey).IsOpen());
    DeleteFileW(foreign_dll.wc());
}

// Right after a script's silent uninstall the product's folder is gone: the uninstaller finishes from
// a copy of itself, and only that copy waits for the next start.
TEST_F(HostileRecord, TheProductsFolderIsGoneRightAfterASilentUninstall) {
    tltest::StartedProgram uninstaller(kUninstaller, u"/Silent");
    const tltest::ProgramResult removed = uninstaller.Wait(60000);
    ASSERT_TRUE(removed.finished);
    EXPECT_EQ(removed.exit_code, static_cast<DWORD>(uninstall::kExitRemoved));
    EXPECT_TRUE(GoneWithin(kDestination, 30));
    EXPECT_EQ(tltest::PendingRenames().FindNoCase(u"Tonehall 27"), TLString::npos) << tltest::PendingRenames().ToUtf8();
}

// Started through its short 8.3 path (as Wine's own loader keeps it), it knows the product's places by
// their long names, as the record lists them.
TEST_F(HostileRecord, StartedThroughItsShortPathItRemovesTheProduct) {
    wchar_t short_path[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameW(kUninstaller.wc(), short_path, MAX_PATH), 0u);
    ASSERT_FALSE(kUninstaller.EqualsNoCase(reinterpret_cast<const char16_t*>(short_path)));
    AddToRecord("created-file\tC:\\tltest-victim\\victim.txt\r\n");
    // Wine's loader hands over the uninstaller's exit code: 0, removed.
    EXPECT_TRUE(tltest::SpawnUnixProgram(
        {"/usr/lib/wine/wine64", TLString(reinterpret_cast<const char16_t*>(short_path)).ToUtf8(), "/Silent"}, true));
    ExpectVictimsUntouched();
    EXPECT_FALSE(tltest::FileExists(kDestination + u"Tonehall.exe"));
    EXPECT_FALSE(tlwin::RegistryKey::Open(HKEY_LOCAL_MACHINE, tltest::kUninstallKey).IsOpen());
    EXPECT_TRUE(GoneWithin(kDestination, 30));
}

// A folder that holds a record the installations record does not name as the product's (another
// account left it there): the install keeps its own record and sets the other aside.
TEST(ForeignRecord, AFreshInstallDoesNotAdoptIt) {
    tltest::InstalledProductCleanup installed;
    tltest::PendingRenamesGuard renames;
    tltest::Distribution distribution;
    const std::string foreign = "TLIR0001\r\ncreated-file\tC:\\windows\\win.ini\r\n";
    ASSERT_TRUE(WriteBytes(kRecord, foreign));
    tltest::StartedProgram setup(distribution.SetupExe(), u"/Silent /NoRun");
    ASSERT_TRUE(setup.Wait(180000).finished);
    const std::optional<std::vector<journal::Entry>> record = journal::ReadRecord(kRecord);
    ASSERT_TRUE(record.has_value());
    for (const journal::Entry& entry : *record) EXPECT_FALSE(entry.path.EqualsNoCase(u"C:\\windows\\win.ini"));
    EXPECT_EQ(tltest::ReadFileBytes(kRecord + u".foreign"), foreign);
    EXPECT_TRUE(tltest::LogContains(setup, u"is no install record of this product's here"));
}

// An elevated install into a folder it makes outside Program Files gives it the access of Program
// Files; a folder that was there keeps its own. Wine keeps no access lists, so the log tells.
TEST(DestinationAccess, AFolderMadeOutsideProgramFilesGetsTheAccessOfProgramFiles) {
    tltest::InstalledProductCleanup installed;
    tltest::PendingRenamesGuard renames;
    tltest::Distribution distribution;
    struct Case {
        const char16_t* folder;
        bool there_before;
    };
    for (const Case& c : {Case{u"C:\\Tonehall\\", false}, Case{u"C:\\Tonehall Kept\\", true}}) {
        const TLString folder = c.folder;
        tltest::DeleteTree(folder);
        if (c.there_before) {
            ASSERT_TRUE(tltest::MakeFolders(folder));
        }
        TLString folder_switch = folder;
        folder_switch.RemoveTrailingBackslashes();
        tltest::StartedProgram setup(distribution.SetupExe(), u"/Silent /NoRun /ResultCode /Dir=\"" + folder_switch + u"\"");
        const tltest::ProgramResult result = setup.Wait(180000);
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exit_code, 0u);
        EXPECT_TRUE(tltest::FileExists(folder + u"Tonehall.exe"));
        EXPECT_EQ(tltest::LogContains(setup, folder_switch + u" has the access of Program Files"), !c.there_before)
            << folder.ToUtf8();
        // Noted as made, so that the uninstaller takes it away.
        const std::string record = tltest::ReadFileBytes(folder + u"Install Record.tlr");
        EXPECT_EQ(record.find("\r\ncreated-folder\t" + folder_switch.ToUtf8() + "\r\n") != std::string::npos,
                  !c.there_before)
            << record;
        tltest::StartedProgram uninstaller(folder + u"TLMediaUninstall.exe", u"/Silent");
        EXPECT_TRUE(uninstaller.Wait(60000).finished);
        GoneWithin(folder + u"TLMediaUninstall.exe", 30);
        tltest::DeleteTree(folder);
    }
}

}  // namespace
