// The copy-and-register phase of a whole install of the sample distribution, run in this process
// with the distribution's own tools library: the files, the registry and what the engine reported.
// The tests that only read the installed product share one install.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "core/process/tl_process_info_block.h"
#include "core/tools/module_loader.h"
#include "core/tools/tools.h"
#include "engine/copy/source_tree.h"
#include "engine/install/install_helper.h"
#include "engine/record/installation_record.h"
#include "tests/copy/copy_test_support.h"
#include "tests/copy/recording_progress.h"
#include "tests/support/product_keys.h"
#include "tests/support/recording_prompts.h"
#include "tests/support/win_test_support.h"

namespace {

using tltest::Titles;

// The root of everything this suite writes. It is deleted before the suite starts and again after
// it ends.
constexpr char16_t kRoot[] = u"C:\\tltest\\copy install\\";
constexpr char16_t kRecordKey[] = u"Software\\C. Orvane\\Tone Core\\Installations";
using tltest::kUninstallKey;
// The InprocServer32 key whose default value the install sets to the installed library's path.
constexpr char16_t kTagEditorServer[] =
    u"Software\\Classes\\CLSID\\{6B1E3C2A-27D0-4C1B-9E55-7A1D0C5E2701}\\InprocServer32";
constexpr char16_t kShellExtensionClass[] = u"Software\\Classes\\CLSID\\{6B1E3C2A-27D0-4C1B-9E55-7A1D0C5E2702}";

TLString Dist() { return TLString(kRoot) + u"dist\\"; }
TLString Dest() { return TLString(kRoot) + u"Program Files\\Tonehall 27\\"; }

// Calls one of the three folder getters below and appends a backslash, so file names can follow
// directly. The getter's return value is ignored.
TLString WindowsFolder(UINT (*get)(LPWSTR, UINT)) {
    wchar_t path[MAX_PATH];
    get(path, MAX_PATH);
    return TLString(path) + u"\\";
}
UINT System(LPWSTR path, UINT size) { return GetSystemDirectoryW(path, size); }
UINT SystemWow64(LPWSTR path, UINT size) { return GetSystemWow64DirectoryW(path, size); }
UINT Windows(LPWSTR path, UINT size) { return GetWindowsDirectoryW(path, size); }

// Files the install puts outside its own folder, removed before and after the suite.
std::vector<TLString> MachineFiles() {
    std::vector<TLString> files;
    for (const TLString& folder : {WindowsFolder(System), WindowsFolder(SystemWow64)})
        for (const char16_t* name : {u"TLAudioCodec.dll", u"TLRuntimeHelper.dll"}) files.push_back(folder + name);
    files.push_back(WindowsFolder(Windows) + u"Fonts\\DejaVuSans.ttf");
    return files;
}

// Reads a string from HKEY_LOCAL_MACHINE. A missing value is recorded as a failure and returns an
// empty text.
TLString Registry(std::u16string_view key, std::u16string_view name) {
    TLString value;
    EXPECT_TRUE(tltest::ReadRegistryString(HKEY_LOCAL_MACHINE, key, name, &value))
        << TLString(key) << " " << TLString(name);
    return value;
}

DWORD RegistryType(HKEY root, std::u16string_view key, std::u16string_view name) {
    DWORD type = REG_NONE;
    // Asks only for the type, with no data buffer. RRF_NOEXPAND keeps a REG_EXPAND_SZ value from
    // being expanded, so its own type is reported. If the value is missing, the type stays
    // REG_NONE.
    RegGetValueW(root, TLString(key).wc(), TLString(name).wc(), RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, nullptr);
    return type;
}

// What one install run leaves behind: its progress record, its deferred operations, and whether
// CopyAndRegister succeeded.
struct Install {
    tltest::RecordingProgress progress;
    engine::PendingOperations pending;
    bool completed = false;
};

// The tests share the single install made in SetUpTestSuite, so they run against one machine
// state. FolderOfTheUsersOwnKeepsItsSubfolders installs into Dest again at its end.
// PortableInstallLeavesTheMachineAlone cleans the machine, so any test placed after it would find
// no record.
class InstalledProduct : public ::testing::Test {
protected:
    // Order matters here. The machine is cleaned and the distribution copied, then the
    // distribution's tools library is loaded. Product.xml is read only after that, and then the
    // shared install runs.
    static void SetUpTestSuite() {
        renames_ = new tltest::PendingRenamesGuard;
        CleanMachine();
        tltest::DeleteTree(kRoot);
        ASSERT_TRUE(tltest::CopyTree(tltest::BuildPath(u"distribution"), Dist()));
        ASSERT_TRUE(tltools::TLModuleLoader::Get().LoadFrom(tltools::kToolsSlot, Dist() + u"Tunevault\\"));
        TLString error;
        ASSERT_TRUE(tools::ProductInfo()->Load(Dist() + u"Tunevault\\Product.xml", &error)) << error;
        first_ = new Install;
        RunInstall(Dest(), false, *first_);
    }
    // Tears down in reverse order. The renames guard is deleted last, after the files and keys are
    // gone.
    static void TearDownTestSuite() {
        delete first_;
        tltools::TLModuleLoader::Get().UnloadAll();
        tltest::DeleteTree(kRoot);
        CleanMachine();
        delete renames_;
    }

    // Deletes the record, the uninstall entry, both class keys, the user settings and the machine
    // files. Return values are ignored, so anything already missing is fine.
    static void CleanMachine() {
        for (const char16_t* key : {kRecordKey, kUninstallKey, kShellExtensionClass,
                                    u"Software\\Classes\\CLSID\\{6B1E3C2A-27D0-4C1B-9E55-7A1D0C5E2701}"})
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, TLString(key).wc());
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\C. Orvane\\Tonehall 27");
        for (const TLString& file : MachineFiles()) DeleteFileW(file.wc());
    }

    static void RunInstall(const TLString& destination, bool portable, Install& install) {
        tltest::RecordingPrompts prompts;
        RunInstall(destination, portable, install, prompts);
        // The streamed text is evaluated only when the expectation fails. asked[0] is therefore
        // read only when at least one prompt exists.
        EXPECT_TRUE(prompts.asked.empty()) << prompts.asked[0].title;
    }
    // Each run builds a fresh session. Every run shares the same journal path under kRoot.
    static void RunInstall(const TLString& destination, bool portable, Install& install,
                           tools::IInstallPrompts& prompts) {
        InstallSession session;
        session.SetDestinationFolder(destination);
        session.UninstallKeyName = u"Tonehall 27 (64-bit)";
        session.PortableMode = portable;
        engine::CInstallHelper helper(session, Dist(), install.pending, TLProcessInfoBlock::Get(),
                                      TLString(kRoot) + u"Setup.journal");
        install.completed = helper.CopyAndRegister(install.progress, prompts);
    }

    static tltest::PendingRenamesGuard* renames_;
    static Install* first_;
};
tltest::PendingRenamesGuard* InstalledProduct::renames_ = nullptr;
Install* InstalledProduct::first_ = nullptr;

// Every file of the source tree must arrive byte for byte, with License.txt copied from the
// distribution root beside them. More than ten files are required, so an empty listing cannot
// pass.
TEST_F(InstalledProduct, ProgramFilesArriveWholeBesideTheLicence) {
    ASSERT_TRUE(first_->completed);
    const engine::SourceTree tree = engine::ListSourceTree(Dist() + u"Tunevault\\");
    ASSERT_GT(tree.files.size(), 10u);
    for (const engine::SourceFile& file : tree.files)
        EXPECT_EQ(tltest::ReadFileBytes(Dest() + file.relative),
                  tltest::ReadFileBytes(Dist() + u"Tunevault\\" + file.relative))
            << file.relative;
    EXPECT_EQ(tltest::ReadFileBytes(Dest() + u"License.txt"), tltest::ReadFileBytes(Dist() + u"License.txt"));
    EXPECT_TRUE(first_->pending.files.IsEmpty());
    EXPECT_FALSE(first_->pending.restart_required);
}

TEST_F(InstalledProduct, SystemFilesAndTheFontReachTheWindowsFolders) {
    for (const TLString& file : MachineFiles()) EXPECT_TRUE(tltest::FileExists(file)) << file;
}

TEST_F(InstalledProduct, ComServerIsRegisteredButNotTheShellExtension) {
    // The COM server's default value must be the installed library. The shell extension's class
    // must have no default value at all.
    EXPECT_EQ(Registry(kTagEditorServer, u""), Dest() + u"TLTagEditor.dll");
    TLString value;
    EXPECT_FALSE(tltest::ReadRegistryString(HKEY_LOCAL_MACHINE, kShellExtensionClass, u"", &value));
}

TEST_F(InstalledProduct, InstallationsRecordNamesTheDestination) {
    const TLString record = TLString(kRecordKey) + u"\\Tonehall 27";
    EXPECT_EQ(Registry(kRecordKey, u""), u"Tonehall 27");
    EXPECT_EQ(Registry(record, u"Path"), Dest());
    EXPECT_EQ(Registry(record, u"Launcher Name"), u"Tonehall Launcher.exe");
    EXPECT_EQ(Registry(record, u"Uninstall Key"), u"Tonehall 27 (64-bit)");
    EXPECT_EQ(Registry(record, u"Version"), u"27.0.0.1");
    DWORD os_code = 0;
    EXPECT_TRUE(tltest::ReadRegistryDword(HKEY_LOCAL_MACHINE, record, u"OS Version", &os_code));
    // The value must be at least the test's threshold.
    EXPECT_GE(os_code, 1009u) << "Windows 7 or later";
    const TLString guid = Registry(record, u"GUID");
    // A braced GUID is 38 characters: 32 hex digits, 4 hyphens and 2 braces.
    EXPECT_EQ(guid.length(), 38u) << guid;
    EXPECT_EQ(guid[0], u'{');
    TLString installer;
    EXPECT_TRUE(tltest::ReadRegistryString(HKEY_CURRENT_USER, u"Software\\C. Orvane\\Tonehall 27\\Installer",
                                           u"Install Directory", &installer));
    EXPECT_EQ(installer, Dest());

    // Folders are kept as expandable strings, the other texts as plain ones.
    const std::tuple<HKEY, TLString, const char16_t*, DWORD> types[] = {
        {HKEY_LOCAL_MACHINE, record, u"Path", REG_EXPAND_SZ},
        {HKEY_CURRENT_USER, u"Software\\C. Orvane\\Tonehall 27\\Installer", u"Install Directory", REG_EXPAND_SZ},
        {HKEY_LOCAL_MACHINE, kRecordKey, u"", REG_SZ},
        {HKEY_LOCAL_MACHINE, record, u"Version", REG_SZ},
        {HKEY_LOCAL_MACHINE, record, u"Launcher Name", REG_SZ},
        {HKEY_LOCAL_MACHINE, record, u"Uninstall Key", REG_SZ},
        {HKEY_LOCAL_MACHINE, record, u"GUID", REG_SZ},
        {HKEY_LOCAL_MACHINE, record, u"OS Version", REG_DWORD},
    };
    for (const auto& [root, key, name, type] : types)
        EXPECT_EQ(RegistryType(root, key.view(), name), type) << TLString(name);
}

// InstallDate must be exactly eight digits.
TEST_F(InstalledProduct, UninstallEntryIsListedAndPointsIntoTheDestination) {
    const std::pair<const char16_t*, TLString> expected[] = {
        {u"DisplayName", u"Tonehall (64-bit)"},
        {u"HelpLink", u"https://www.corvane.example/tonehall"},
        {u"URLUpdateInfo", u"https://www.corvane.example/tonehall"},
        {u"URLInfoAbout", u"https://www.corvane.example/tonehall"},
        {u"InstallLocation", Dest()},
        {u"Publisher", u"Corvane, Inc."},
        {u"DisplayVersion", u"27.0.0.1"},
        {u"DisplayIcon", Dest() + u"Data\\Default Resources\\application.ico"},
        {u"UninstallString", u"\"" + Dest() + u"TLMediaUninstall.exe\""},
        {u"QuietUninstallString", u"\"" + Dest() + u"TLMediaUninstall.exe\" /Silent"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(Registry(kUninstallKey, name), value) << TLString(name);
    const TLString date = Registry(kUninstallKey, u"InstallDate");
    EXPECT_TRUE(date.length() == 8 && date.view().find_first_not_of(u"0123456789") == std::u16string_view::npos)
        << date;

    // The size is that of the files in the folder once they are all there, the record aside.
    DWORD kib = 0, no_modify = 0, no_repair = 0;
    ASSERT_TRUE(tltest::ReadRegistryDword(HKEY_LOCAL_MACHINE, kUninstallKey, u"EstimatedSize", &kib));
    EXPECT_GT(kib, 1000u);
    uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dest().wc()))
        if (entry.is_regular_file()) bytes += entry.file_size();
    // EstimatedSize is in KiB and may not exceed the folder's real size, with 1 added for rounding
    // up. For example, 2,500,000 bytes gives 2441 + 1 = 2442.
    EXPECT_LE(kib, bytes / 1024 + 1);
    EXPECT_TRUE(tltest::ReadRegistryDword(HKEY_LOCAL_MACHINE, kUninstallKey, u"NoModify", &no_modify));
    EXPECT_TRUE(tltest::ReadRegistryDword(HKEY_LOCAL_MACHINE, kUninstallKey, u"NoRepair", &no_repair));
    EXPECT_EQ(no_modify + no_repair, 2u);
    EXPECT_TRUE(tltest::FileExists(Registry(kUninstallKey, u"DisplayIcon")));

    const std::string listed = tltest::CaptureOutput(u"C:\\windows\\system32\\uninstaller.exe --list");
    // The uninstaller's list joins fields with '|'. The entry's key name must appear three bars
    // before its display name.
    EXPECT_NE(listed.find("Tonehall 27 (64-bit)|||Tonehall (64-bit)"), std::string::npos) << listed;
}

// There must be exactly one heading and seven step texts in this order, more than 20 dispatches,
// and Cancel never enabled.
TEST_F(InstalledProduct, ReportsEveryStepInOrder) {
    EXPECT_EQ(first_->progress.headings,
              std::vector<std::string>{"Copying Files / Please wait while Install Wizard copies and registers files."});
    const std::vector<std::string> steps = {
        "Cleaning installation directory...",   "Loading default library and settings...",
        "Upgrading from previous version...",   "Installing system files...",
        "Installing Tonehall program files...", "Registering program files...",
        "Creating registry settings...",
    };
    EXPECT_EQ(first_->progress.texts, steps);
    EXPECT_GT(first_->progress.dispatches, 20);
    EXPECT_FALSE(first_->progress.cancel_enabled);
}

TEST_F(InstalledProduct, InstalledProgramOfTheSameVersionIsCurrentOnlyWithoutDowngrades) {
    InstallSession session;
    session.ExistingInstallationFound = true;
    // With only ExistingInstallationFound set, the check is expected false. It becomes true once
    // AllowDowngrade is false, and false again in portable mode.
    EXPECT_FALSE(installation::InstalledVersionNotOlder(session, Dest(), Dist())) << "downgrades allowed";
    session.AllowDowngrade = false;
    EXPECT_TRUE(installation::InstalledVersionNotOlder(session, Dest(), Dist()));
    session.PortableMode = true;
    EXPECT_FALSE(installation::InstalledVersionNotOlder(session, Dest(), Dist()));
    session.PortableMode = false;

    const TLString program = Dest() + u"Tonehall.exe";
    // The installed program is swapped for a 1.0 fixture, so the installed version is older than
    // the distribution's. The program is put back afterwards; if an ASSERT fails here, it is not.
    ASSERT_TRUE(MoveFileW(program.wc(), (program + u".kept").wc()));
    ASSERT_TRUE(CopyFileW(tltest::BuildPath(u"tests/copy/fixtures/Version1.dll").wc(), program.wc(), FALSE));
    EXPECT_FALSE(installation::InstalledVersionNotOlder(session, Dest(), Dist())) << "installed 1.0, new 27.0";
    DeleteFileW(program.wc());
    MoveFileW((program + u".kept").wc(), program.wc());
}

TEST_F(InstalledProduct, CoreLibraryInUseAsksToRetryAndRetrySucceeds) {
    const TLString library = Dest() + u"TLDisc.dll";
    auto held = std::make_unique<tltest::HeldFile>(library);
    ASSERT_TRUE(held->held());
    tltest::RecordingPrompts prompts;
    prompts.answers = {tltools::IMessageService::kResultFirstNamed};  // Retry
    // The held library is released just before Retry is answered, so the retried copy succeeds and
    // exactly one prompt is seen.
    prompts.before_answer = [&](const tools::Prompt&) { held.reset(); };
    Install again;
    RunInstall(Dest(), false, again, prompts);

    EXPECT_TRUE(again.completed);
    ASSERT_EQ(Titles(prompts.asked), std::vector<std::string>{"Failure Copying System File"});
    EXPECT_NE(prompts.asked[0].text.Find(u"Please ensure that the file '" + library + u"' is not in use."),
              TLString::npos)
        << prompts.asked[0].text;
    EXPECT_EQ(tltest::ReadFileBytes(library), tltest::ReadFileBytes(Dist() + u"Tunevault\\TLDisc.dll"));
}

TEST_F(InstalledProduct, CancellingTheCoreLibraryCopyStopsTheInstall) {
    tltest::HeldFile held(Dest() + u"TLPlayer.dll");
    ASSERT_TRUE(held.held());
    // No answers are set, so the first prompt takes Cancel and the second takes OK.
    tltest::RecordingPrompts prompts;  // Cancel, then OK: the safe answers
    Install again;
    RunInstall(Dest(), false, again, prompts);

    EXPECT_FALSE(again.completed);
    ASSERT_EQ(Titles(prompts.asked), (std::vector<std::string>{"Failure Copying System File", "Install Error"}));
    EXPECT_NE(prompts.asked[1].text.Find(u"critical error"), TLString::npos) << prompts.asked[1].text;
    // The last step text shown is the upgrade step, so the run stops before "Installing system
    // files...".
    EXPECT_EQ(again.progress.texts.back(), "Upgrading from previous version...") << "nothing after the core libraries";
}

TEST_F(InstalledProduct, SecondInstallKeepsTheInstallationIdentifier) {
    const TLString record = TLString(kRecordKey) + u"\\Tonehall 27";
    const TLString guid = Registry(record, u"GUID");
    Install again;
    RunInstall(Dest(), false, again);
    ASSERT_TRUE(again.completed);
    // Reinstalling into the same folder must keep the installation's GUID.
    EXPECT_EQ(Registry(record, u"GUID"), guid);
}

TEST_F(InstalledProduct, FolderOfTheUsersOwnKeepsItsSubfolders) {
    const TLString work = TLString(kRoot) + u"Work\\";
    // A work folder holding only these marker subfolders does not hold the product. The install
    // must leave every marker in place while still copying the program.
    const char16_t* markers[] = {u"Setup",  u"Data",        u"Skins", u"Stores",
                                 u"Server", u"Drivers\\32", u"Web",   u"Data\\Saved Views"};
    for (const char16_t* folder : markers) {
        ASSERT_TRUE(tltest::MakeFolders(work + folder));
        ASSERT_TRUE(CopyFileW(tltest::BuildPath(u"distribution/License.txt").wc(),
                              (work + folder + u"\\marker.txt").wc(), FALSE));
    }
    Install install;
    RunInstall(work, false, install);
    ASSERT_TRUE(install.completed);
    for (const char16_t* folder : markers)
        EXPECT_TRUE(tltest::FileExists(work + folder + u"\\marker.txt")) << TLString(folder);
    EXPECT_TRUE(tltest::FileExists(work + u"Tonehall.exe"));
    // Installs into Dest again, so the record and the uninstall entry name the shared install for
    // the tests after this one.
    RunInstall(Dest(), false, install);  // the record and entry name the shared install again
}

TEST_F(InstalledProduct, PortableInstallLeavesTheMachineAlone) {
    // Clears the machine first, so any machine file found afterwards must have been written by the
    // portable run.
    CleanMachine();
    const TLString portable = TLString(kRoot) + u"Portable\\";
    Install install;
    RunInstall(portable, true, install);
    // Resets the portable byte of the process-wide info block before any assertion can return, so
    // later code in this process does not see portable mode.
    TLProcessInfoBlock::Get()->SetByte(TLProcessInfoBlock::kPortableByte, 0);

    ASSERT_TRUE(install.completed);
    EXPECT_TRUE(tltest::FileExists(portable + u"Portable.dat"));
    EXPECT_TRUE(tltest::FileExists(portable + u"TLTagEditor.dll"));
    TLString value;
    EXPECT_FALSE(tltest::ReadRegistryString(HKEY_LOCAL_MACHINE, kRecordKey, u"", &value));
    EXPECT_FALSE(tltest::ReadRegistryString(HKEY_LOCAL_MACHINE, kUninstallKey, u"DisplayName", &value));
    for (const TLString& file : MachineFiles()) EXPECT_FALSE(tltest::FileExists(file)) << file;
}

}  // namespace
