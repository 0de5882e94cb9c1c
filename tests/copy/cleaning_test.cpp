// The cleaning before the copy: obsolete files, the folders of earlier layouts and the product's
// settings; a folder of the user's own keeps what it holds.
#include <gtest/gtest.h>

#include "core/windows/fault_seam.h"
#include "engine/cleaning/cleaning.h"
#include "engine/install/product_folder_facts.h"
#include "engine/journal/journal.h"
#include "tests/copy/copy_test_support.h"
#include "tests/support/product_keys.h"
#include "tests/support/product_tools.h"
#include "tests/support/win_test_support.h"

namespace {

using tltest::kProductSettingsKey;

class Cleaning : public ::testing::Test {
protected:
    // Builds a request that names dest_ as the install folder. The holds_product flag passed here
    // decides whether the folder's files are touched at all; CleanInstallationDirectory takes this
    // flag and is never given the folder facts themselves.
    engine::CleaningRequest Request(bool holds_product) {
        engine::CleaningRequest request;
        request.install_folder = dest_;
        request.holds_product = holds_product;
        return request;
    }

    // This member is declared first, so it is constructed before the folder members and destroyed
    // after all of them.
    tltest::RegistryCleanup settings_{HKEY_CURRENT_USER, kProductSettingsKey};
    tltest::ScratchFolder scratch_;
    // This only works because scratch_ is declared above it. Members are initialized in
    // declaration order, so moving dest_ above scratch_ would call Path on an object that has not
    // been constructed yet.
    TLString dest_ = scratch_.Path(u"dest\\");
    // Collects what the cleaning cannot do now. Each deferred deletion is kept as a
    // "_DELETEFILE|<path>" entry in files.
    engine::PendingOperations pending_;
};

// An obsolete COM server that is open cannot be deleted, so it is recorded for the next start. An
// obsolete plug-in that nobody holds is deleted at once.
TEST_F(Cleaning, ObsoleteComServerInUseIsDeletedAtTheNextStart) {
    const TLString server = dest_ + u"TLWebComponent.dll";
    ASSERT_TRUE(scratch_.CopyIn(tltest::BuildPath(u"tests/copy/fixtures/Version1.dll"), u"dest\\TLWebComponent.dll"));
    const TLString unused = dest_ + u"Plugins\\gen_tray.dll";
    ASSERT_TRUE(scratch_.WriteFile(u"dest\\Plugins\\gen_tray.dll", "old plug-in"));
    {
        // The server is held open only for the length of the cleaning. The block closes the handle
        // before the checks run.
        tltest::HeldFile held(server);
        engine::CleanInstallationDirectory(Request(true), pending_, /*journal=*/nullptr);
    }
    // Exactly one entry is expected: the plug-in that nobody holds adds nothing to the list.
    EXPECT_EQ(pending_.files, TLStringArray{u"_DELETEFILE|" + server});
    EXPECT_FALSE(tltest::FileExists(unused));
}

// Relative entries of the configured list must be resolved against the install folder and never
// against the process's current directory. Entries given as full paths are used as they stand.
TEST_F(Cleaning, ConfiguredEntriesLieInTheInstallFolderNotTheCurrentOne) {
    const TLString elsewhere = scratch_.Path(u"elsewhere\\");
    ASSERT_TRUE(scratch_.WriteFile(u"elsewhere\\old.txt", "not the product's"));
    ASSERT_TRUE(scratch_.WriteFile(u"dest\\old.txt", "obsolete"));
    ASSERT_TRUE(scratch_.WriteFile(u"dest\\Plugins\\gone.txt", "obsolete"));
    ASSERT_TRUE(scratch_.WriteFile(u"dest\\kept.txt", "current"));
    const TLString absolute = scratch_.Path(u"absolute.txt");
    ASSERT_TRUE(scratch_.WriteFile(u"absolute.txt", "named in full"));
    // Saves the current directory, then moves into elsewhere. If the cleaning resolved names
    // against the current directory, it would delete elsewhere\old.txt, and the first expectation
    // would catch that.
    wchar_t saved[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, saved);
    SetCurrentDirectoryW(elsewhere.wc());

    engine::CleaningRequest request = Request(true);
    // Splitting on ';' gives four entries: "old.txt", an empty one, "Plugins\gone.txt" and the
    // full path of absolute.txt.
    request.configured_obsolete = u"old.txt;;Plugins\\gone.txt;" + absolute;
    engine::CleanInstallationDirectory(request, pending_, /*journal=*/nullptr);
    // The directory is restored before the expectations, so a failed check cannot leave later
    // tests running in elsewhere.
    SetCurrentDirectoryW(saved);

    EXPECT_TRUE(tltest::FileExists(elsewhere + u"old.txt"));
    EXPECT_FALSE(tltest::FileExists(dest_ + u"old.txt"));
    EXPECT_FALSE(tltest::FileExists(dest_ + u"Plugins\\gone.txt"));
    EXPECT_FALSE(tltest::FileExists(absolute));
    EXPECT_TRUE(tltest::FileExists(dest_ + u"kept.txt")) << "an empty entry names nothing";
}

// Every subfolder a cleaning deletes, with a marker file in each.
constexpr const char16_t* kCleanedMarkers[] = {
    u"Setup\\marker.txt", u"Data\\Saved Views\\marker.txt",       u"Skins\\Lounge View\\Themes\\Default\\marker.txt",
    u"Web\\marker.txt",   u"Filters\\VideoDecoder32\\marker.txt", u"Plugins\\gen_tray.dll",
};

// The same marker files survive a cleaning whose request says the folder does not hold the
// product. Once the program file is there and the request says it does, every one of them is gone.
TEST_F(Cleaning, TouchesTheFilesOnlyOfAFolderThatHoldsTheProduct) {
    for (const char16_t* marker : kCleanedMarkers) ASSERT_TRUE(scratch_.WriteFile(u"dest\\" + TLString(marker), "x"));
    // dest_ has no program file yet, and the entry name matches nothing. The facts must therefore
    // report that the folder does not hold the product.
    const engine::ProductFolderFacts facts =
        engine::GatherProductFolderFacts(dest_, u"Tonehall.exe", u"Tonehall 27 Cleaning Test", u"No Such Entry");
    ASSERT_FALSE(engine::HoldsProduct(facts));
    engine::CleanInstallationDirectory(Request(false), pending_, /*journal=*/nullptr);
    for (const char16_t* marker : kCleanedMarkers) EXPECT_TRUE(tltest::FileExists(dest_ + marker)) << TLString(marker);

    // Writing the program file alone, with any bytes, is enough here for HoldsProduct to become
    // true.
    ASSERT_TRUE(scratch_.WriteFile(u"dest\\Tonehall.exe", "the product's program"));
    ASSERT_TRUE(engine::HoldsProduct(
        engine::GatherProductFolderFacts(dest_, u"Tonehall.exe", u"Tonehall 27 Cleaning Test", u"No Such Entry")));
    engine::CleanInstallationDirectory(Request(true), pending_, /*journal=*/nullptr);
    for (const char16_t* marker : kCleanedMarkers) EXPECT_FALSE(tltest::FileExists(dest_ + marker)) << TLString(marker);
}

// Windows refuses to rename a folder with an open file inside with ERROR_ACCESS_DENIED: that tree is
// in use, stays where it is, and the cleaning goes on.
TEST_F(Cleaning, ATreeWhoseSetAsideIsDeniedIsInUseAndStays) {
    ASSERT_TRUE(scratch_.WriteFile(u"dest\\Data\\Saved Views\\marker.txt", "x"));
    // The journal is started on dest_. With it, the cleaning moves a tree aside rather than
    // deleting it, and the planted fault makes that move fail.
    journal::CJournal journal(scratch_.Path(u"Cleaning.journal"));
    ASSERT_TRUE(journal.Start(dest_));
    {
        // While this object lives, every file move fails with ERROR_ACCESS_DENIED. Scoping it to
        // the block lets moves made after the cleaning work normally.
        const tlwin::PlantedFault denied(tlwin::FaultCall::kFileMove, ERROR_ACCESS_DENIED);
        // The cleaning still reports success; a denied set-aside is not a failure of the whole
        // cleaning.
        EXPECT_TRUE(engine::CleanInstallationDirectory(Request(true), pending_, &journal));
    }
    EXPECT_TRUE(tltest::FileExists(dest_ + u"Data\\Saved Views\\marker.txt"));
}

// A setting the tools library cannot give back, neither text nor a number, is not deleted: nothing
// could bring it back.
TEST_F(Cleaning, ASettingNeitherTextNorNumberStays) {
    const tltest::ProductTools tools;
    // The settings are reached through the tools library. Asserting that it loaded keeps the test
    // from passing without reaching them at all.
    ASSERT_TRUE(tools.loaded());
    const TLString finalize = TLString(kProductSettingsKey) + u"\\Installer\\Finalize";
    // Three bytes of REG_BINARY. This type is neither text nor a number, in a key whose entries
    // are otherwise removed, as the next test shows.
    const BYTE blob[] = {1, 2, 3};
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, finalize.wc(), L"Blob", REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    journal::CJournal journal(scratch_.Path(u"Cleaning.journal"));
    ASSERT_TRUE(journal.Start(dest_));
    // Remembers the log's size first, so LogContains only looks at lines written by this cleaning.
    const uint64_t log_start = tltest::LogFileSize();
    engine::CleanInstallationDirectory(Request(false), pending_, &journal);
    BYTE kept[8] = {};
    // size goes in as the buffer's 8 bytes and comes back as the 3 bytes read. The comparison
    // below uses that returned size.
    DWORD type = 0, size = sizeof kept;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, finalize.wc(), L"Blob", RRF_RT_ANY, &type, kept, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept), size), std::string("\x01\x02\x03"));
    EXPECT_TRUE(tltest::LogContains(GetCurrentProcessId(), u"The setting Blob of Installer\\Finalize is neither text",
                                    log_start));
}

// Opens the key for reading under HKEY_CURRENT_USER. Any failure to open it, not only absence,
// counts as missing.
bool KeyExists(const TLString& path) {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.wc(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// The settings are reached through the product's tools library, as the installer reaches them.
TEST_F(Cleaning, SettingsOfEarlierVersionsAreTidied) {
    const tltest::ProductTools tools;
    ASSERT_TRUE(tools.loaded());
    const TLString key = kProductSettingsKey;
    // Each value below stands for one rule of the tidying. Afterwards, each is checked to be gone,
    // kept, or moved to its new key.
    ASSERT_TRUE(tltest::WriteRegistryString(HKEY_CURRENT_USER, key + u"\\Installer\\Finalize", u"Install File (0)",
                                            u"C:\\Old\\Setup\\a.dll|C:\\Old\\a.dll"));
    // A section holding "Stack Updated" beside another value keeps that other value. A section
    // holding only "Stack Updated" loses it.
    ASSERT_TRUE(
        tltest::WriteRegistryString(HKEY_CURRENT_USER, key + u"\\Library Specific\\Kept", u"Stack Updated", u"1"));
    ASSERT_TRUE(tltest::WriteRegistryString(HKEY_CURRENT_USER, key + u"\\Library Specific\\Kept", u"Other", u"2"));
    ASSERT_TRUE(
        tltest::WriteRegistryString(HKEY_CURRENT_USER, key + u"\\Library Specific\\Spent", u"Stack Updated", u"1"));
    // This value is expected to move to Plugins\RemoteControl with its data "IR" intact, and to be
    // gone from the joined name.
    ASSERT_TRUE(tltest::WriteRegistryString(HKEY_CURRENT_USER, key + u"\\PluginsRemoteControl", u"Device", u"IR"));
    ASSERT_TRUE(tltest::WriteRegistryString(HKEY_CURRENT_USER, key + u"\\UPnP Server (2)", u"Port", u"1"));
    ASSERT_TRUE(
        tltest::WriteRegistryString(HKEY_CURRENT_USER, key + u"\\Properties", u"Install - Start Version", u"26"));
    ASSERT_TRUE(tltest::WriteRegistryString(HKEY_CURRENT_USER, key + u"\\Properties", u"Language", u"German"));
    ASSERT_TRUE(
        tltest::WriteRegistryString(HKEY_CURRENT_USER, key + u"\\Plugins\\System", u"C. Orvane Main DSPs", u"x"));

    engine::CleanInstallationDirectory(Request(false), pending_, /*journal=*/nullptr);

    TLString value;
    EXPECT_FALSE(
        tltest::ReadRegistryString(HKEY_CURRENT_USER, key + u"\\Installer\\Finalize", u"Install File (0)", &value));
    // A section that was not there is not made by moving it.
    EXPECT_FALSE(KeyExists(key + u"\\Portable Devices\\Conversion"));
    EXPECT_FALSE(KeyExists(key + u"\\Handheld"));
    EXPECT_TRUE(tltest::ReadRegistryString(HKEY_CURRENT_USER, key + u"\\Library Specific\\Kept", u"Other", &value));
    EXPECT_FALSE(
        tltest::ReadRegistryString(HKEY_CURRENT_USER, key + u"\\Library Specific\\Spent", u"Stack Updated", &value));
    EXPECT_TRUE(tltest::ReadRegistryString(HKEY_CURRENT_USER, key + u"\\Plugins\\RemoteControl", u"Device", &value));
    EXPECT_EQ(value, u"IR");
    EXPECT_FALSE(tltest::ReadRegistryString(HKEY_CURRENT_USER, key + u"\\PluginsRemoteControl", u"Device", &value));
    EXPECT_FALSE(tltest::ReadRegistryString(HKEY_CURRENT_USER, key + u"\\UPnP Server (2)", u"Port", &value));
    EXPECT_FALSE(
        tltest::ReadRegistryString(HKEY_CURRENT_USER, key + u"\\Properties", u"Install - Start Version", &value));
    EXPECT_TRUE(tltest::ReadRegistryString(HKEY_CURRENT_USER, key + u"\\Properties", u"Language", &value));
    EXPECT_FALSE(
        tltest::ReadRegistryString(HKEY_CURRENT_USER, key + u"\\Plugins\\System", u"C. Orvane Main DSPs", &value));
}

}  // namespace
