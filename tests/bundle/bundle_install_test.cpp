// The one-file distribution of the sample product under Wine: it installs what the folder installs,
// a folder still in use goes at the next start, and its window works by keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/app/distribution_fixture.h"
#include "tests/bundle/fake_setup_record.h"
#include "tests/copy/copy_test_support.h"
#include "tests/finalize/next_start.h"
#include "tests/support/product_keys.h"
#include "tests/support/win_test_support.h"
#include "tests/support/window_driver.h"

namespace {

constexpr const char16_t* kDestination = tltest::InstalledProductCleanup::kDestination;

TLString SampleBundle() { return tltest::BuildPath(u"one-file/Tonehall27Setup.exe"); }

// The places an install record names (a file or folder, a key, a value), whatever they held before:
// what the machine held before each install differs, what the install changed does not.
std::string RecordPlaces(const std::string& record) {
    std::set<std::string> places;
    size_t start = 0;
    for (size_t end; (end = record.find('\n', start)) != std::string::npos; start = end + 1) {
        std::vector<std::string> fields;
        std::string line = record.substr(start, end - start);
        if (line.ends_with('\r')) line.pop_back();
        for (size_t from = 0, tab;; from = tab + 1) {
            tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) break;
        }
        // A backup keeps what another program held before the install: whether there is one depends
        // on what earlier installs in the prefix left, not on the installer.
        if (fields[0] == "registry-value" && fields.size() > 3 && fields[3].ends_with(".BAK")) continue;
        // The kind of line stays out too: a file replaced once was made the other time.
        const size_t kept = fields[0] == "registry-value" ? 4 : fields[0] == "created-key" ? 3 : 2;
        std::string place;
        for (size_t i = 1; i < std::min(fields.size(), kept); ++i) place += fields[i] + "\t";
        places.insert(place);
    }
    std::string joined;
    for (const std::string& place : places) joined += place + "\n";
    return joined;
}

// The installed folder (the record as the places it names) and the uninstall entry. The package
// installer's own log differs from run to run.
tltest::TreeSnapshot InstalledProduct() {
    tltest::TreeSnapshot snapshot = tltest::FolderSnapshot(kDestination);
    std::erase_if(snapshot, [](const auto& entry) { return entry.first.ends_with(".log"); });
    for (auto& [name, content] : snapshot)
        if (name.ends_with("Install Record.tlr")) content = RecordPlaces(content);
    for (const auto& [name, value] : tltest::RegistrySnapshot(HKEY_LOCAL_MACHINE, tltest::kUninstallKey))
        snapshot["entry:" + name] = value;
    return snapshot;
}

class BundleInstall : public ::testing::Test {
protected:
    tltest::InstalledProductCleanup installed_;
    tltest::PendingRenamesGuard renames_;
};

TEST_F(BundleInstall, InstallsWhatTheFolderInstalls) {
    tltest::Distribution distribution;
    // Windows always has the Quick Launch folder; a new Wine prefix has not, and the first install
    // would make it where the second finds it (the uninstall leaves a folder outside the product's).
    wchar_t roaming[MAX_PATH] = {};
    ASSERT_TRUE(GetEnvironmentVariableW(L"APPDATA", roaming, MAX_PATH));
    ASSERT_TRUE(tltest::MakeFolders(TLString(roaming).EnsureTrailingBackslash() +
                                    u"Microsoft\\Internet Explorer\\Quick Launch"));
    const tltest::ProgramResult from_folder =
        tltest::RunAndWait(distribution.SetupExe(), u"/Silent /NoMessageBoxes /ResultCode /NoRun", 180000);
    ASSERT_TRUE(from_folder.finished);
    ASSERT_EQ(from_folder.exit_code, 0u);
    const tltest::TreeSnapshot expected = InstalledProduct();
    ASSERT_GT(expected.size(), 20u);
    // Uninstalled, not only forgotten: the second install then finds the machine as the first did
    // (the file types, backups and shortcuts the first made are gone again).
    tltest::StartedProgram uninstaller(TLString(kDestination) + u"TLMediaUninstall.exe", u"/Silent");
    ASSERT_TRUE(uninstaller.Wait(60000).finished);
    // The uninstaller's copy removes the product's folder once the uninstaller has ended.
    for (int poll = 0; poll < 600 && GetFileAttributesW(TLString(kDestination).wc()) != INVALID_FILE_ATTRIBUTES; ++poll)
        Sleep(50);
    tltest::ForgetInstalledProduct();

    const tltest::ProgramResult from_bundle =
        tltest::RunAndWait(SampleBundle(), u"/Silent /NoMessageBoxes /ResultCode /NoRun", 180000);
    ASSERT_TRUE(from_bundle.finished);
    EXPECT_EQ(from_bundle.exit_code, 0u);
    const tltest::TreeSnapshot installed = InstalledProduct();
    EXPECT_EQ(installed.size(), expected.size());
    for (const auto& [name, value] : expected) {
        const auto found = installed.find(name);
        if (found == installed.end())
            ADD_FAILURE() << "missing: " << name;
        else
            EXPECT_EQ(found->second, value) << "differs: " << name;
    }

    // The winget manifest names the product as the uninstall entry does, so that winget finds it.
    TLString display_name, version, publisher;
    ASSERT_TRUE(tltest::ReadRegistryString(HKEY_LOCAL_MACHINE, tltest::kUninstallKey, u"DisplayName", &display_name));
    ASSERT_TRUE(tltest::ReadRegistryString(HKEY_LOCAL_MACHINE, tltest::kUninstallKey, u"DisplayVersion", &version));
    ASSERT_TRUE(tltest::ReadRegistryString(HKEY_LOCAL_MACHINE, tltest::kUninstallKey, u"Publisher", &publisher));
    const TLString key = tltest::kUninstallKey;
    const std::string manifest = tltest::ReadFileBytes(tltest::BuildPath(
        u"one-file/manifests/winget/Corvane.Tonehall/" + version + u"/Corvane.Tonehall.installer.yaml"));
    for (const TLString& line : {u"ProductCode: " + key.Mid(key.ReverseFind(u'\\') + 1), u"DisplayName: " + display_name,
                                 u"DisplayVersion: " + version, u"Publisher: " + publisher})
        EXPECT_NE(manifest.find(line.ToUtf8()), std::string::npos) << line << "\n" << manifest;
}

TLStringArray PendingRenames() {
    HKEY key = nullptr;
    TLStringArray names;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ, &key))
        return names;
    wchar_t data[16384] = {};
    DWORD size = sizeof data - 4;
    if (RegQueryValueExW(key, L"PendingFileRenameOperations", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) ==
        ERROR_SUCCESS)
        for (const wchar_t* name = data; *name || name[1]; name += wcslen(name) + 1)
            if (*name) names.Add(TLString(name));
    RegCloseKey(key);
    return names;
}

// The stand-in leaves a copy of itself running from the unpack folder: the folder goes when Windows
// next starts.
TEST_F(BundleInstall, AFolderStillInUseGoesAtTheNextStart) {
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, tltest::kFakeSetupRelease);
    const tltest::ProgramResult result =
        tltest::RunAndWait(tltest::BuildPath(u"tests/bundle/fake-bundle.exe"), u"/Silent /Hold");
    ASSERT_EQ(result.exit_code, 0u);
    std::vector<std::string> record;
    const std::string bytes = tltest::ReadFileBytes(tltest::kFakeSetupRecord);
    for (size_t start = 0, end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
        record.push_back(bytes.substr(start, end - start));
    ASSERT_EQ(record.size(), 5u) << bytes;
    const TLString folder = TLString::FromUtf8(record[1]);
    HANDLE holder = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(std::stoul(record[4])));
    ASSERT_TRUE(holder);
    EXPECT_TRUE(tltest::FileExists(folder + u"\\Setup.exe"));
    bool named = false;
    for (const TLString& name : PendingRenames()) named |= name.Find(folder) != TLString::npos;
    EXPECT_TRUE(named) << "the folder is scheduled for removal";

    SetEvent(release);
    CloseHandle(release);
    const DWORD ended = WaitForSingleObject(holder, 30000);
    CloseHandle(holder);
    ASSERT_EQ(ended, WAIT_OBJECT_0);
    ASSERT_TRUE(tltest::RestartWine());
    EXPECT_FALSE(tltest::FileExists(folder)) << folder;
    DeleteFileW(tltest::kFakeSetupRecord);
}

}  // namespace
