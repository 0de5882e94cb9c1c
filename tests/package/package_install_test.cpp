// Packages installed into a scratch product folder: each action's effect, and each failure's message.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/process/tl_shared_memory.h"
#include "core/tools/tools.h"
#include "core/windows/fault_seam.h"
#include "engine/journal/journal.h"
#include "engine/journal/record_notes.h"
#include "package/install/install_package.h"
#include "tests/archive/zip_builder.h"
#include "tests/engine/fixtures/com_server_key.h"
#include "tests/support/product_tools.h"
#include "tests/support/recording_prompts.h"
#include "tests/support/win_test_support.h"

namespace {

using journal::EntryKind;
using tltest::ZipItem;

// Action and Entry mirror one FileEntry of the XML form, so a test can describe its package as
// data and let PackageXml write the text.
struct Action {
    TLString command;
    TLString param;
};
struct Entry {
    TLString file;
    std::vector<Action> actions;
};

TLString PackageXml(std::u16string_view package_actions, const std::vector<Entry>& entries) {
    TLString xml = TLString::Format(
        u"<QVPF version=\"2.0\"><Package><Action>%s</Action><Name>Night Pack</Name>"
        u"<URL>http://example.com/night</URL><Version>1.0</Version><HasActions>%s</HasActions></Package><Actions>",
        TLString(package_actions), entries.empty() ? u"0" : u"1");
    for (const Entry& entry : entries) {
        // Every entry is given the file type "File"; the file name goes into the XML as it is, so
        // the tests only pass names without XML special characters.
        xml += TLString::Format(u"<FileEntry><File>%s</File><FileType>File</FileType>", entry.file);
        for (const Action& action : entry.actions)
            xml += TLString::Format(u"<Action><Command>%s</Command><Param>%s</Param></Action>",
                                    action.command, TLXMLDocument::EscapeData(action.param));
        xml += u"</FileEntry>";
    }
    return xml + u"</Actions></QVPF>";
}

// Writes the file it is asked for, as a download would, from the texts it was given by address.
class FakeDownloader final : public package::IPackageDownloader {
public:
    // Records the checksum of every download it is asked for, whether or not the address is known,
    // then writes the bytes of the first matching address to `file` and reports success; an
    // unknown address writes nothing and returns false.
    bool Download(const TLString& url, const TLString& file, const TLString&, const TLString& sha256) override {
        sums.push_back(sha256);
        for (const auto& [address, content] : files) {
            if (url != address) continue;
            // CREATE_ALWAYS replaces a file left by an earlier install, so each download holds
            // exactly the bytes given for its address.
            HANDLE handle = CreateFileW(file.wc(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            DWORD written = 0;
            WriteFile(handle, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
            CloseHandle(handle);
            return true;
        }
        return false;
    }
    std::vector<std::pair<TLString, std::string>> files;
    std::vector<TLString> sums;  // the check sum each download was asked to match
};

class PackageInstallTest : public ::testing::Test {
protected:
    PackageInstallTest() {
        target.product_folder = Product(u"");
        target.work_folder = Scratch(u"Work\\");
        target.product_name = u"Tonehall";
        target.name_with_version = u"Tonehall.27";
        target.package_installer = Scratch(u"Missing\\PackageInstaller.exe");
        tltest::MakeFolders(target.product_folder);
        tltest::MakeFolders(Scratch(u"Package\\"));
        // A failed install sets the first byte of this shared memory to 1, so it is cleared here
        // and each test can check that it is still 0 after a success.
        signal.Open(package::kInstallPackageError, 4);
        signal.data()[0] = 0;
    }
    TLString Scratch(std::u16string_view relative) const { return tools.scratch().Path(relative); }
    TLString Product(std::u16string_view relative) const { return Scratch(u"Product\\") + relative; }
    void Write(std::u16string_view relative, std::string_view bytes) const {
        ASSERT_TRUE(tools.scratch().WriteFile(relative, bytes));
    }
    // Installs the package text as "Package\night.qvp" and cleans up after it, as the callers do, its
    // changes listed for the install record.
    bool Install(const TLString& text, FakeDownloader* downloader = nullptr) { return InstallInto(notes, text, downloader); }
    // The same with the changes kept by `kept` (a journal, say).
    bool InstallInto(tlwin::IChangeNotes& kept, const TLString& text, FakeDownloader* downloader = nullptr) {
        // The package is always written as Package\night.qvp, so work folders are named after
        // night.qvp: when DONT_CLEANUP keeps "night.qvp.files", the next install in the same test
        // gets "night.qvp (2).files".
        Write(u"Package\\night.qvp", text.ToUtf8());
        package::CInstallPackage installer(target, prompts, kept, downloader);
        const bool installed = installer.Install(Scratch(u"Package\\night.qvp"));
        // Read while the installer still exists, before Cleanup, so the value belongs to this
        // install.
        waits_for_file_in_use = installer.WaitsForFileInUse();
        installer.Cleanup();
        return installed;
    }
    // Empty when no prompt was shown, so a failure message can be printed without a check.
    TLString LastMessage() const { return prompts.asked.empty() ? TLString() : prompts.asked.back().text; }
    // Whether the change was noted for the install record.
    bool Noted(EntryKind kind, const TLString& path) const {
        // Searches only the fixture's own notes; changes kept by a journal through InstallInto are
        // not seen here.
        for (const journal::Entry& entry : notes.entries())
            if (entry.kind == kind && entry.path == path) return true;
        return false;
    }

    tltest::ProductTools tools;
    package::PackageTarget target;
    tltest::RecordingPrompts prompts;
    journal::CRecordNotes notes;
    TLSharedMemory signal;
    bool waits_for_file_in_use = false;  // of the last Install
};

// One entry per copy command, all on the same file; only five target folders are checked, and the
// single prompt shows the question is asked once for the package, not once per action.
TEST_F(PackageInstallTest, CopyCommandsPutTheFileInTheirFolderAfterOneQuestion) {
    Write(u"Package\\vis.dll", "dll");
    const char16_t* commands[] = {u"COPY_PLUGINDIR", u"COPY_HELPDIR",   u"COPY_VISUALIZATIONS",
                                  u"COPY_TRACKINFOS", u"COPY_VISSTUDIO", u"COPY_VISSCRIPTS"};
    std::vector<Entry> entries;
    for (const char16_t* command : commands) entries.push_back({u"vis.dll", {{command, u""}}});
    ASSERT_TRUE(Install(PackageXml(u"NONE", entries)));

    for (const char16_t* folder : {u"Plugins\\", u"Help\\", u"Visualizations\\", u"Visualizations\\Track Info\\",
                                   u"Visualizations\\Vis Studio\\"}) {
        SCOPED_TRACE(TLString(folder).ToUtf8());
        EXPECT_EQ(tltest::ReadFileBytes(Product(folder) + u"vis.dll"), "dll");
    }
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, u"Confirm Action");
    EXPECT_EQ(prompts.asked[0].text, u"Night Pack is about to install a component.  Do you wish to continue?");
    // A successful install leaves the failure signal at 0.
    EXPECT_EQ(signal.data()[0], 0);
}

TEST_F(PackageInstallTest, DecliningTheQuestionChangesNothing) {
    Write(u"Package\\vis.dll", "dll");
    // Answering No to the confirmation stops the install before any action, so not even the
    // Plugins folder is made.
    prompts.answers.push_back(tltools::IMessageService::kResultNo);
    EXPECT_FALSE(Install(PackageXml(u"NONE", {{u"vis.dll", {{u"COPY_PLUGINDIR", u""}}}})));
    EXPECT_FALSE(tltest::FileExists(Product(u"Plugins")));
    EXPECT_EQ(prompts.asked.size(), 1u);
}

TEST_F(PackageInstallTest, FolderCommandsStayInsideTheProductFolder) {
    Write(u"Package\\Night\\main.xml", "<QVFS/>");
    Write(u"Product\\old.txt", "old");
    Write(u"Product\\OldSkin\\main.xml", "old");
    Write(u"outside.txt", "keep");
    Write(u"Outside\\keep.txt", "keep");
    // The install still succeeds although three of the actions name paths outside the product
    // folder: those deletes are skipped, not turned into failures.
    ASSERT_TRUE(Install(PackageXml(u"NONE", {{u"Night",
                                              {{u"COPY_DIRECTORY", u"Skins\\Lounge View\\Night"},
                                               {u"DELETE", u"old.txt"},
                                               {u"DELETE", u"..\\outside.txt"},
                                               {u"DELETE", u"C:\\windows\\win.ini"},
                                               {u"DELETE_DIRECTORY", u"OldSkin"},
                                               {u"DELETE_DIRECTORY", u"..\\Outside"}}}})));
    EXPECT_EQ(tltest::ReadFileBytes(Product(u"Skins\\Lounge View\\Night\\main.xml")), "<QVFS/>");
    // COPY_DIRECTORY moves the folder rather than copying it, so the source is gone from the
    // package folder afterwards.
    EXPECT_FALSE(tltest::FileExists(Scratch(u"Package\\Night")));
    EXPECT_FALSE(tltest::FileExists(Product(u"old.txt")));
    EXPECT_FALSE(tltest::FileExists(Product(u"OldSkin")));
    EXPECT_EQ(tltest::ReadFileBytes(Scratch(u"outside.txt")), "keep");
    EXPECT_EQ(tltest::ReadFileBytes(Scratch(u"Outside\\keep.txt")), "keep");
    EXPECT_TRUE(tltest::FileExists(u"C:\\windows\\win.ini"));
    // The moved folder's files are noted one by one, with each folder made on the way, for the uninstaller.
    for (const char16_t* folder : {u"Skins\\", u"Skins\\Lounge View\\", u"Skins\\Lounge View\\Night\\"})
        EXPECT_TRUE(Noted(EntryKind::kCreatedFolder, Product(folder))) << TLString(folder).ToUtf8();
    EXPECT_TRUE(Noted(EntryKind::kCreatedFile, Product(u"Skins\\Lounge View\\Night\\main.xml")));
}

// In a journal a copy sets the file it replaces aside and a delete its file or folder; a set-aside that
// is refused fails the package, and the journal's rollback brings back byte for byte what was already
// set aside.
TEST_F(PackageInstallTest, ARefusedSetAsideFailsThePackageAndItsRollbackBringsEverythingBack) {
    // Four product files exist before the install; each action either replaces one of them or
    // deletes one, so every one must come back from the rollback.
    Write(u"Package\\note.txt", "note");
    const std::pair<const char16_t*, const char*> files[] = {
        {u"Plugins\\note.txt", "earlier note"},
        {u"old.txt", "old bytes"},
        {u"OldSkin\\main.xml", "old skin"},
        {u"last.txt", "last bytes"}};
    for (const auto& [name, bytes] : files) Write(u"Product\\"_tl + name, bytes);
    // The journal keeps its record in Scratch\Package.journal and must be started before
    // InstallInto writes changes through it.
    journal::CJournal changes(Scratch(u"Package.journal"));
    ASSERT_TRUE(changes.Start());
    bool installed = true;
    {
        // The planted fault lives only in this block, so the rollback below runs with file moves
        // working again.
        tlwin::PlantedFault refused(tlwin::FaultCall::kFileMove, ERROR_ACCESS_DENIED, 3);
        installed = InstallInto(changes, PackageXml(u"NONE", {{u"note.txt",
                                                               {{u"COPY_PLUGINDIR", u""},
                                                                {u"DELETE", u"old.txt"},
                                                                {u"DELETE_DIRECTORY", u"OldSkin"},
                                                                {u"DELETE", u"last.txt"}}}}));
    }
    EXPECT_FALSE(installed);
    EXPECT_TRUE(std::any_of(prompts.asked.begin(), prompts.asked.end(), [&](const tools::Prompt& prompt) {
        // The failure is reported for last.txt, the last action, so the earlier copy and deletes
        // had already set their files aside when the move was refused.
        return prompt.text.Find(u"Failed to delete.\r\n" + Product(u"last.txt")) != TLString::npos;
    })) << LastMessage();
    EXPECT_EQ(tltest::ReadFileBytes(Product(u"Plugins\\note.txt")), "note");
    // A delete under the journal sets the file aside instead of removing it, so old.txt is absent
    // here and still recoverable.
    EXPECT_FALSE(tltest::FileExists(Product(u"old.txt"))) << "set aside until the rollback";
    changes.RollBack();
    for (const auto& [name, bytes] : files) EXPECT_EQ(tltest::ReadFileBytes(Product(name)), bytes) << TLString(name);
    // The set-aside copy of old.txt carries the ".tlold" suffix; after the rollback no such copy
    // is left behind.
    EXPECT_FALSE(tltest::FileExists(Product(u"old.txt.tlold")));
}

// What each command does when it succeeds, where the effect can be seen without the running product.
TEST_F(PackageInstallTest, CommandsThatSucceedLeaveTheirEffect) {
    // A package that installs another one through the product's package installer.
    target.package_installer = Scratch(u"Tunevault\\PackageInstaller.exe");
    // Run by EXECUTE, the package installer stand-in logs its command line under its name.
    ASSERT_TRUE(CopyFileW(target.package_installer.wc(), Scratch(u"Package\\Echo.exe").wc(), FALSE));
    // The tools library is copied into the package folder next to Echo.exe before that program is
    // run from there.
    ASSERT_TRUE(tltest::CopyToolsLibraryInto(Scratch(u"Package\\")));
    // Log position taken before any run, so ProgramLog reads only lines written by this test.
    const uint64_t log_start = tltest::LogFileSize();
    Write(u"Package\\inner.dll", "inner");
    Write(u"Package\\inner.qvp", PackageXml(u"NONE", {{u"inner.dll", {{u"COPY_PLUGINDIR", u""}}}}).ToUtf8());
    // Windows' own folders: a name nothing else uses, removed again afterwards.
    Write(u"Package\\tltest_package.dat", "data");
    // The COM server is copied into the package folder, and RegistryCleanup removes its key when
    // the test ends whether or not REGISTER ran.
    const TLString server = Scratch(u"Package\\TestComServer.dll");
    ASSERT_TRUE(CopyFileW(tltest::BuildPath(u"tests/engine/fixtures/TestComServer.dll").wc(), server.wc(), FALSE));
    tltest::RegistryCleanup registered(HKEY_CURRENT_USER, tltest::kComServerKey);
    // One buffer serves both calls: each TLString is built from the buffer and the length the call
    // returns, so the first path is copied before the second call overwrites it.
    wchar_t folder[MAX_PATH + 1] = {};
    const TLString system(folder, GetSystemDirectoryW(folder, MAX_PATH + 1));
    const TLString windows(folder, GetWindowsDirectoryW(folder, MAX_PATH + 1));
    struct Case {
        Entry entry;
        TLString written;   // a file the command puts in place
        TLString expected;  // and what it holds
    };
    // The INSTALL case runs the inner package through the package installer, whose own Plugins
    // folder under Tunevault receives inner.dll, so the file lands there and not in the fixture's
    // product folder.
    const Case cases[] = {
        {{u"tltest_package.dat", {{u"COPY_SYSDIR", u""}}}, system + u"\\tltest_package.dat", u"data"},
        {{u"tltest_package.dat", {{u"COPY_WINDIR", u""}}}, windows + u"\\tltest_package.dat", u"data"},
        {{u"inner.qvp", {{u"INSTALL", u""}}}, Scratch(u"Tunevault\\Plugins\\inner.dll"), u"inner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.ToUtf8());
        ASSERT_TRUE(Install(PackageXml(u"NONE", {c.entry})));
        EXPECT_EQ(tltest::ReadFileBytes(c.written), c.expected.ToUtf8());
    }
    // Copies into Windows' folders are noted for the uninstaller; one that was there is noted as
    // replaced, which keeps a system file that was there before.
    EXPECT_TRUE(Noted(EntryKind::kCreatedFile, system + u"\\tltest_package.dat"));
    // The second copy of the same file finds it already in place, so it is noted as kReplacedFile
    // rather than kCreatedFile.
    ASSERT_TRUE(Install(PackageXml(u"NONE", {cases[0].entry})));
    EXPECT_TRUE(Noted(EntryKind::kReplacedFile, system + u"\\tltest_package.dat"));
    // Removes the files the cases put in Windows' folders and the package installer's folder.
    for (const Case& c : cases) DeleteFileW(c.written.wc());

    // The parameter becomes the program's command line, so the log line for Echo.exe is exactly
    // "/Echo one" followed by CRLF.
    ASSERT_TRUE(Install(PackageXml(u"NONE", {{u"Echo.exe", {{u"EXECUTE", u"/Echo one"}}}})));
    EXPECT_EQ(tltest::ProgramLog(u"Echo.exe", log_start), "/Echo one\r\n");
    // Started without its command line, and not waited for.
    const uint64_t not_waited_start = tltest::LogFileSize();
    ASSERT_TRUE(Install(PackageXml(u"NONE", {{u"Echo.exe", {{u"EXECUTE", u"DONTWAIT"}}}})));
    // The install returns without waiting for the program, so the log is polled up to 300 times at
    // 50 ms, about 15 seconds, until the program has written its line.
    for (int i = 0; i < 300 && tltest::ProgramLog(u"Echo.exe", not_waited_start).empty(); ++i) Sleep(50);
    // DONTWAIT is not passed on: the program logs an empty command line.
    EXPECT_EQ(tltest::ProgramLog(u"Echo.exe", not_waited_start), "\r\n");

    // REGISTER registers the COM server in place, so its registered path is the copy in the
    // package folder, compared without regard to letter case.
    ASSERT_TRUE(Install(PackageXml(u"NONE", {{u"TestComServer.dll", {{u"REGISTER", u""}}}})));
    TLString registered_path;
    EXPECT_TRUE(tltest::ReadRegistryString(HKEY_CURRENT_USER, tltest::kComServerKey, tltest::kComServerPathValue,
                                           &registered_path));
    EXPECT_TRUE(registered_path.EqualsNoCase(server)) << registered_path.ToUtf8();
    EXPECT_EQ(signal.data()[0], 0);
}

TEST_F(PackageInstallTest, AFailingActionShowsItsMessageThenThePackageFailure) {
    Write(u"Package\\vis.dll", "dll");
    Write(u"Package\\Night\\main.xml", "x");
    Write(u"Product\\Plugins\\vis.dll", "held");
    const TLString held = Product(u"Plugins\\vis.dll");
    // Share mode 0 keeps the file open exclusively, so the COPY_PLUGINDIR case below finds its
    // destination in use.
    HANDLE holder = CreateFileW(held.wc(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const TLString missing = Scratch(u"Package\\missing.exe");
    struct Case {
        Entry entry;
        TLString message;  // the start of the action's message
    };
    const Case cases[] = {
        {{u"vis.dll", {{u"COPY_PLUGINDIR", u""}}}, u"Destination file is in use.\r\n" + held},
        {{u"Night", {{u"COPY_DIRECTORY", u"..\\..\\Escaped"}}}, u"Failed to move folder. Error: "},
        {{u"missing.exe", {{u"EXECUTE", u""}}}, u"Failed to start process.\r\n" + missing + u"\r\nError: "},
        {{u"missing.exe", {{u"EXECUTE", u"/S"}}}, u"Failed to start process.\r\n" + missing + u" /S\r\nError: "},
        {{u"vis.dll", {{u"REGISTER", u""}}}, u"Failed to register object.\r\n" + Scratch(u"Package\\vis.dll")},
        {{u"vis.dll", {{u"INSTALL", u""}}},
         u"Failed to install using Package Installer.\r\nParameters: /Q /Install \"" + Scratch(u"Package\\vis.dll") +
             u"\"\r\nError: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.ToUtf8());
        prompts.asked.clear();
        // Reset for each case so that the 1 checked below must come from this case's failure.
        signal.data()[0] = 0;
        EXPECT_FALSE(Install(PackageXml(u"NONE", {c.entry})));
        // Only the file in use could let the package through at the next start.
        EXPECT_EQ(waits_for_file_in_use, &c == &cases[0]);
        ASSERT_EQ(prompts.asked.size(), 3u);  // the question, the action's message, the package's failure
        EXPECT_TRUE(prompts.asked[1].text.StartsWith(c.message)) << prompts.asked[1].text.ToUtf8();
        EXPECT_EQ(prompts.asked[2].title, u"Information");
        // The package's failure message embeds the action's whole message and ends with the
        // package URL taken from its description.
        EXPECT_EQ(prompts.asked[2].text, u"Failed to install package.\r\n\r\nMore Info: " + prompts.asked[1].text +
                                             u"\r\nURL: http://example.com/night");
        EXPECT_EQ(signal.data()[0], 1);
    }
    CloseHandle(holder);
    // The held file keeps its bytes, and the COPY_DIRECTORY target that climbs out of the product
    // folder was never made.
    EXPECT_EQ(tltest::ReadFileBytes(held), "held");
    EXPECT_FALSE(tltest::FileExists(Scratch(u"Escaped")));
}

// HasActions is rewritten to 0 after PackageXml set it to 1; the question is still asked, so it
// depends on the entries' commands and not on this flag.
TEST_F(PackageInstallTest, CommandsOnFilesAreAskedAboutWhateverHasActionsSays) {
    TLString xml = PackageXml(u"NONE", {{u"missing.exe", {{u"EXECUTE", u""}}}});
    xml.Replace(u"<HasActions>1</HasActions>", u"<HasActions>0</HasActions>");
    prompts.answers.push_back(tltools::IMessageService::kResultNo);
    EXPECT_FALSE(Install(xml));
    // Declined before the program was tried: no failure to start it.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, u"Confirm Action");
}

// A package is refused whole when one of its entries reaches outside its places: before the
// question, and before an earlier entry's harmless copy.
TEST_F(PackageInstallTest, APackageReachingOutsideItsPlacesIsRefusedWithNothingChanged) {
    // The package folder holds vis.dll and own.txt, and outside.dll sits one level above it, where
    // the relative and absolute cases point.
    Write(u"Package\\vis.dll", "dll");
    Write(u"Package\\own.txt", "own");
    Write(u"outside.dll", "outside");
    const TLString users_key = u"Software\\Tonehall Package Test";
    tltest::RegistryCleanup users(HKEY_USERS, u".DEFAULT\\" + users_key);
    const Entry harmless{u"vis.dll", {{u"COPY_PLUGINDIR", u""}}};
    const TLString outside = Scratch(u"outside.dll");
    struct Case {
        Entry entry;
        TLString more_info;
    };
    const TLString file_outside = u"The package names a file outside its folder.\r\n";
    const TLString registry = u"Failed to write registry value.\r\n";
    // Refused: a relative climb, an absolute path, a drive-relative path, an address with no plain
    // name, DELETE_ORIGINAL on the package's own file, and REGISTRY lines ("root|key|name|value")
    // under HKEY_USERS or HKEY_CURRENT_CONFIG.
    const Case cases[] = {
        {{u"..\\outside.dll", {{u"COPY_PLUGINDIR", u""}}}, file_outside + u"..\\outside.dll"},
        {{outside, {{u"COPY_PLUGINDIR", u""}}}, file_outside + outside},
        {{u"C:outside.dll", {{u"COPY_PLUGINDIR", u""}}}, file_outside + u"C:outside.dll"},
        {{u"http://example.com/a/..", {{u"COPY_PLUGINDIR", u""}}}, file_outside + u"http://example.com/a/.."},
        {{u"own.txt", {{u"DELETE_ORIGINAL", u""}}},
         u"DELETE_ORIGINAL may only delete a downloaded or unpacked file.\r\nown.txt"},
        {{u"vis.dll", {{u"REGISTRY", u"HKEY_USERS|.DEFAULT\\" + users_key + u"|Name|x"}}},
         registry + u"HKEY_USERS|.DEFAULT\\" + users_key + u"|Name|x"},
        {{u"vis.dll", {{u"REGISTRY", u"HKEY_CURRENT_CONFIG|" + users_key + u"|Name|x"}}},
         registry + u"HKEY_CURRENT_CONFIG|" + users_key + u"|Name|x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.more_info.ToUtf8());
        prompts.asked.clear();
        signal.data()[0] = 0;
        EXPECT_FALSE(Install(PackageXml(u"NONE", {harmless, c.entry})));
        // The check comes before the question, so the only prompt shown is the package's failure.
        ASSERT_EQ(prompts.asked.size(), 1u);  // no question: only the package's failure
        EXPECT_EQ(prompts.asked[0].text, u"Failed to install package.\r\n\r\nMore Info: " + c.more_info +
                                             u"\r\nURL: http://example.com/night");
        EXPECT_EQ(signal.data()[0], 1);
        EXPECT_FALSE(waits_for_file_in_use);
        EXPECT_FALSE(tltest::FileExists(Product(u"Plugins")));
    }
    EXPECT_EQ(tltest::ReadFileBytes(outside), "outside");
    EXPECT_EQ(tltest::ReadFileBytes(Scratch(u"Package\\own.txt")), "own");
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_USERS, (u".DEFAULT\\" + users_key).wc(), 0, KEY_READ, &key), ERROR_SUCCESS);
}

// DELETE_ORIGINAL removes the downloaded file from the work folder even under DONT_CLEANUP, while
// the copy already made into Plugins stays.
TEST_F(PackageInstallTest, DeleteOriginalAfterACopyDeletesWhatWasFetchedAndKeepsTheCopy) {
    FakeDownloader downloader;
    downloader.files.push_back({u"https://example.com/vis.dll", "downloaded"});
    const std::vector<Action> copy_then_delete = {{u"COPY_PLUGINDIR", u""}, {u"DELETE_ORIGINAL", u""}};
    ASSERT_TRUE(Install(PackageXml(u"DONT_CLEANUP", {{u"https://example.com/vis.dll", copy_then_delete}}), &downloader));
    EXPECT_EQ(tltest::ReadFileBytes(Product(u"Plugins\\vis.dll")), "downloaded");
    EXPECT_FALSE(tltest::FileExists(Scratch(u"Work\\night.qvp.files\\vis.dll")));

    // An unpacked file goes the same way; the archive it came from is the package's own and stays.
    Write(u"Package\\content.zip", tltest::BuildZipText({{"readme.txt", "read me"}}));
    // The zip entry with no actions is unpacked into the work folder's Unpacked folder; the work
    // folder is "night.qvp (2).files" because DONT_CLEANUP kept the first install's folder.
    ASSERT_TRUE(Install(PackageXml(u"UNZIPDIR|DONT_CLEANUP", {{u"content.zip", {}}, {u"readme.txt", copy_then_delete}})));
    EXPECT_EQ(tltest::ReadFileBytes(Product(u"Plugins\\readme.txt")), "read me");
    EXPECT_FALSE(tltest::FileExists(Scratch(u"Work\\night.qvp (2).files\\Unpacked\\readme.txt")));
    EXPECT_TRUE(tltest::FileExists(Scratch(u"Package\\content.zip")));

    // A file that was not unpacked is still the package's own.
    Write(u"Package\\vis.dll", "own");
    // vis.dll comes from the package folder, neither downloaded nor unpacked, so DELETE_ORIGINAL
    // refuses the package and the file keeps its bytes.
    EXPECT_FALSE(Install(PackageXml(u"UNZIPDIR", {{u"content.zip", {}}, {u"vis.dll", copy_then_delete}})));
    EXPECT_EQ(tltest::ReadFileBytes(Scratch(u"Package\\vis.dll")), "own");
}

// Registering this plug-in also writes its path as "Filename" under the product settings key's
// Plugins\RemoteControl\Remote Pad.
TEST_F(PackageInstallTest, RegisterAlsoRecordsARemoteControlPlugin) {
    const TLString plugin = Scratch(u"Package\\gir_pad.dll");
    ASSERT_TRUE(CopyFileW(tltest::BuildPath(u"tests/package/gir_pad.dll").wc(), plugin.wc(), FALSE));
    ASSERT_TRUE(Install(PackageXml(u"NONE", {{u"gir_pad.dll", {{u"REGISTER", u""}}}})));
    TLString filename;
    ASSERT_TRUE(tltest::ReadRegistryString(HKEY_CURRENT_USER,
                                           TLString(tltest::kProductSettingsKey) + u"\\Plugins\\RemoteControl\\Remote Pad",
                                           u"Filename", &filename));
    EXPECT_EQ(filename, plugin);
}

// The line with three fields and the one with the unknown root HKEY_NOWHERE are skipped without
// failing the package; [NameWithVersion] in the key becomes Tonehall.27.
TEST_F(PackageInstallTest, RegistryLinesNeedFourFields) {
    const TLString key = TLString(tltest::kProductSettingsKey) + u"\\[NameWithVersion]\\Package";
    const TLString written = TLString(tltest::kProductSettingsKey) + u"\\Tonehall.27\\Package";
    Write(u"Package\\any.txt", "");
    ASSERT_TRUE(Install(PackageXml(
        u"NONE", {{u"any.txt",
                   {{u"REGISTRY", u"HKEY_CURRENT_USER|" + key + u"|Short"},
                    {u"REGISTRY", u"HKEY_NOWHERE|" + key + u"|Root|x"},
                    {u"REGISTRY", u"HKEY_CURRENT_USER|" + key + u"|Path|[PROGRAMPATH]Plugins|<PROGRAMPATH>"}}}})));
    TLString value;
    EXPECT_TRUE(Noted(EntryKind::kRegistryValue, written));
    EXPECT_FALSE(tltest::ReadRegistryString(HKEY_CURRENT_USER, written, u"Short", &value));
    EXPECT_FALSE(tltest::ReadRegistryString(HKEY_CURRENT_USER, written, u"Root", &value));
    ASSERT_TRUE(tltest::ReadRegistryString(HKEY_CURRENT_USER, written, u"Path", &value));
    // A value with a fourth bar keeps everything after the third as its data, and both
    // [PROGRAMPATH] and <PROGRAMPATH> become the product folder with its trailing backslash:
    // "...\Product\Plugins|...\Product\".
    EXPECT_EQ(value, Product(u"Plugins|") + Product(u""));
}

// A value the package could not write fails the package: below a volatile key Windows makes no
// lasting key.
TEST_F(PackageInstallTest, ARegistryValueThatCannotBeWrittenFailsThePackage) {
    const TLString key = TLString(tltest::kProductSettingsKey) + u"\\Volatile";
    tltest::RegistryCleanup volatile_key(HKEY_CURRENT_USER, key);
    HKEY made = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.wc(), 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr, &made,
                              nullptr),
              ERROR_SUCCESS);
    RegCloseKey(made);
    // The value goes into a "Lasting" subkey below the volatile key, which must be made to hold
    // it.
    const TLString line = u"HKEY_CURRENT_USER|" + key + u"\\Lasting|Name|x";
    Write(u"Package\\any.txt", "");
    EXPECT_FALSE(Install(PackageXml(u"NONE", {{u"any.txt", {{u"REGISTRY", line}}}})));
    EXPECT_TRUE(std::any_of(prompts.asked.begin(), prompts.asked.end(), [&](const tools::Prompt& prompt) {
        return prompt.text == u"Failed to write registry value.\r\n" + line;
    })) << LastMessage();
    // The failed registry write fails the whole package, so the signal goes to 1.
    EXPECT_EQ(signal.data()[0], 1);
}

TEST_F(PackageInstallTest, UnzipdirKeepsFoldersOnlyWithSaveDirStruct) {
    Write(u"Package\\content.zip", tltest::BuildZipText({{"docs/readme.txt", "read me"}}));
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        // Help is removed before each round so the check below sees this round's copy.
        tltest::DeleteTree(Product(u"Help"));
        const TLString actions = keep ? u"UNZIPDIR|SAVE_DIR_STRUCT|DONT_CLEANUP" : u"UNZIPDIR|DONT_CLEANUP";
        // Without SAVE_DIR_STRUCT the zip's docs folder is dropped and the file is named plainly;
        // with it, the entry must name "docs\readme.txt".
        const char16_t* file = keep ? u"docs\\readme.txt" : u"readme.txt";
        ASSERT_TRUE(Install(PackageXml(actions, {{u"content.zip", {}}, {file, {{u"COPY_HELPDIR", u""}}}})));
        EXPECT_EQ(tltest::ReadFileBytes(Product(u"Help\\readme.txt")), "read me");
        // The first round runs without DONT_CLEANUP? No: both rounds keep their files, so the
        // second round's work folder is "night.qvp (2).files".
        const TLString unpacked = Scratch(keep ? u"Work\\night.qvp (2).files\\Unpacked\\docs\\readme.txt"
                                               : u"Work\\night.qvp.files\\Unpacked\\readme.txt");
        EXPECT_TRUE(tltest::FileExists(unpacked)) << unpacked.ToUtf8();
    }
}

TEST_F(PackageInstallTest, AnUnsafeArchiveFailsThePackageAndChangesNothingOutside) {
    // The second zip entry climbs two folders up; unpacking it must fail the package instead of
    // writing outside the work folder.
    Write(u"Package\\content.zip", tltest::BuildZipText({{"fine.txt", "fine"}, {"..\\..\\evil.dll", "evil"}}));
    EXPECT_FALSE(Install(PackageXml(u"UNZIPDIR|SAVE_DIR_STRUCT", {{u"content.zip", {}}})));
    ASSERT_GE(prompts.asked.size(), 2u);
    // The unzip message comes just before the package's own failure message, the last prompt.
    EXPECT_EQ(prompts.asked[prompts.asked.size() - 2].text,
              u"Failed to unzip file '" + Scratch(u"Package\\content.zip") + u"'.");
    EXPECT_FALSE(tltest::FileExists(Scratch(u"evil.dll")));
    EXPECT_FALSE(tltest::FileExists(Scratch(u"Work\\evil.dll")));
}

TEST_F(PackageInstallTest, DownloadedFilesGoUnlessThePackageSaysDontCleanup) {
    FakeDownloader downloader;
    downloader.files.push_back({u"http://example.com/vis.dll", "downloaded"});
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        ASSERT_TRUE(Install(PackageXml(keep ? u"DONT_CLEANUP" : u"NONE",
                                       {{u"http://example.com/vis.dll", {{u"COPY_PLUGINDIR", u""}}}}),
                            &downloader));
        EXPECT_EQ(tltest::ReadFileBytes(Product(u"Plugins\\vis.dll")), "downloaded");
        // The round without DONT_CLEANUP comes first and removes its work folder, so the kept
        // round reuses the name "night.qvp.files".
        EXPECT_EQ(tltest::FileExists(Scratch(u"Work\\night.qvp.files\\vis.dll")), keep);
    }
    // A check sum given with the entry goes with its download.
    TLString xml = PackageXml(u"NONE", {{u"http://example.com/vis.dll", {{u"COPY_PLUGINDIR", u""}}}});
    xml.Replace(u"<FileType>File</FileType>", u"<FileType>File</FileType><SHA256>abc123</SHA256>");
    downloader.sums.clear();
    ASSERT_TRUE(Install(xml, &downloader));
    // The SHA256 element is handed on as the download's checksum; sums is cleared first so only
    // this install's request is compared.
    EXPECT_EQ(downloader.sums, std::vector<TLString>{u"abc123"});
    // Without a way to download, the package fails with the address it could not fetch.
    EXPECT_FALSE(Install(PackageXml(u"NONE", {{u"http://example.com/vis.dll", {{u"COPY_PLUGINDIR", u""}}}})));
    EXPECT_EQ(LastMessage(), u"Failed to install package.\r\n\r\nMore Info: Failed to download file "
                             u"'http://example.com/vis.dll'.\r\nURL: http://example.com/night");
}

TEST_F(PackageInstallTest, IniPackageStopsAtTheFirstMissingFileNumber) {
    Write(u"Package\\one.dll", "one");
    Write(u"Package\\three.dll", "three");
    Write(u"Package\\night.ini",
          "[Package]\r\nAction=NONE\r\n[Action]\r\nFile1=one.dll\r\nFile1Action1=COPY_PLUGINDIR\r\n"
          "File3=three.dll\r\nFile3Action1=COPY_PLUGINDIR\r\n");
    package::CInstallPackage installer(target, prompts, notes);
    // The installer is made without a downloader and not cleaned up; the .ini extension alone
    // leads to the INI form being read.
    ASSERT_TRUE(installer.Install(Scratch(u"Package\\night.ini")));
    EXPECT_TRUE(tltest::FileExists(Product(u"Plugins\\one.dll")));
    // File2 is missing, so File3 and its copy are never reached, and the install still succeeds.
    EXPECT_FALSE(tltest::FileExists(Product(u"Plugins\\three.dll")));
    EXPECT_EQ(prompts.asked.size(), 1u);  // it has file actions: asked once
}

TEST_F(PackageInstallTest, SkinsGoToTheFolderTheirMainXmlNames) {
    struct Case {
        const char* main_xml;
        const char16_t* folder;
    };
    // A main.xml rooted at QVMS with a name goes to Standard View under that name; a QVFS one
    // without a name goes to Lounge View under the package's Name, "Night Pack".
    const Case cases[] = {{"<QVMS name=\"Blue Night\"/>", u"Skins\\Standard View\\Blue Night\\"},
                          {"<QVFS/>", u"Skins\\Lounge View\\Night Pack\\"}};
    for (const Case& c : cases) {
        Write(u"Package\\skin.zip", tltest::BuildZipText({{"main.xml", c.main_xml}, {"images/a.png", "png"}}));
        ASSERT_TRUE(Install(PackageXml(u"INSTALLSKIN|SAVE_DIR_STRUCT", {{u"skin.zip", {}}})));
        EXPECT_EQ(tltest::ReadFileBytes(Product(c.folder) + u"images\\a.png"), "png");
    }
    // Each folder made on the way is noted for the uninstaller.
    for (const char16_t* folder : {u"Skins\\", u"Skins\\Standard View\\", u"Skins\\Lounge View\\"})
        EXPECT_TRUE(Noted(EntryKind::kCreatedFolder, Product(folder))) << TLString(folder).ToUtf8();
    // A skin name climbing out of the Skins folder fails INSTALLSKIN, whose message comes just
    // before the package failure, and the folder is not made.
    Write(u"Package\\skin.zip", tltest::BuildZipText({{"main.xml", "<QVMS name=\"..\\..\\Escaped\"/>"}}));
    EXPECT_FALSE(Install(PackageXml(u"INSTALLSKIN", {{u"skin.zip", {}}})));
    EXPECT_EQ(prompts.asked[prompts.asked.size() - 2].text, u"INSTALLSKIN action failed.");
    EXPECT_FALSE(tltest::FileExists(Scratch(u"Escaped")));
}

// The commands that reach the running product: the sample main program logs every command line it
// receives through its window and its closing.
class RunningProductTest : public PackageInstallTest {
protected:
    // Every test here sets the main program and writes song.mp3, which the media and
    // product-command cases name.
    RunningProductTest() {
        target.main_program = Scratch(u"Tunevault\\Tonehall.exe");
        Write(u"Package\\song.mp3", "song");
    }
    ~RunningProductTest() override {
        // Closes the product if a test left it running, waiting up to 10000 ms, so the next test
        // starts without it.
        if (Product()->IsRunning()) Product()->Close(10000);
    }
    static tltools::IRunningProduct* Product() { return tools::Interface()->GetRunningProduct(1); }
    // Waits until the product's window is there and returns the id of its process (0 when it never came).
    static DWORD WaitForProduct() {
        // Polls up to 300 times at 50 ms, about 15 seconds, then looks up the window's process id;
        // a window that never comes leaves the id at 0.
        for (int i = 0; i < 300 && !Product()->IsRunning(); ++i) Sleep(50);
        DWORD id = 0;
        if (HWND window = FindWindowW(L"QVFrame", nullptr)) GetWindowThreadProcessId(window, &id);
        return id;
    }
    bool Received(DWORD product, std::u16string_view text) const {
        // Only log lines written after log_start count, and the process id keeps a later
        // instance's lines apart from an earlier one's.
        return tltest::LogContains(product, u"Tonehall.exe: " + TLString(text), log_start);
    }

    // Set when the fixture is made, before any product starts, so all lines the product writes
    // during the test are visible.
    uint64_t log_start = tltest::LogFileSize();
};

TEST_F(RunningProductTest, CommandLinesAndThePluginReloadReachTheProduct) {
    ASSERT_TRUE(CopyFileW(tltest::BuildPath(u"tests/package/in_night.dll").wc(), Scratch(u"Package\\in_night.dll").wc(),
                          FALSE));
    tltest::StartedProgram started(target.main_program, u"");
    const DWORD product = WaitForProduct();
    ASSERT_NE(product, 0u);
    const TLString song = Scratch(u"Package\\song.mp3");
    struct Case {
        const char16_t* package_actions;
        Entry entry;
        TLString received;
    };
    // INSTALLMEDIA and PREVIEWMEDIA pass the file quoted after /Add or /Preview;
    // UPDATE_SERVICELIST and REG_WA_IN send their commands without a file.
    const Case cases[] = {
        {u"INSTALLMEDIA", {u"song.mp3", {}}, u"Received /Add \"" + song + u"\""},
        {u"PREVIEWMEDIA", {u"song.mp3", {}}, u"Received /Preview \"" + song + u"\""},
        {u"NONE", {u"song.mp3", {{u"UPDATE_SERVICELIST", u""}}}, u"Received /ServiceUpdate"},
        // A registered plug-in is picked up by the product at once.
        {u"NONE", {u"in_night.dll", {{u"REG_WA_IN", u""}}}, u"Received /ReloadPlugins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received.ToUtf8());
        ASSERT_TRUE(Install(PackageXml(c.package_actions, {c.entry})));
        EXPECT_TRUE(Received(product, c.received));
    }
    EXPECT_EQ(signal.data()[0], 0);
}

TEST_F(RunningProductTest, TheProductIsClosedStartedAndRestartedWhenThePersonAgrees) {
    const auto product_command = [](const char16_t* command) {
        return PackageXml(u"NONE", {{u"song.mp3", {{command, u""}}}});
    };
    tltest::StartedProgram started(target.main_program, u"");
    const DWORD first = WaitForProduct();
    ASSERT_NE(first, 0u);
    // CLOSE_MC closes the product through WM_CLOSE and the install returns once it is no longer
    // running.
    ASSERT_TRUE(Install(product_command(u"CLOSE_MC")));
    EXPECT_TRUE(Received(first, u"Closing (WM_CLOSE"));
    EXPECT_FALSE(Product()->IsRunning());

    // START_MC starts the main program again; WaitForProduct gives the new process id, used to
    // tell its log lines from the first's.
    ASSERT_TRUE(Install(product_command(u"START_MC")));
    const DWORD second = WaitForProduct();
    ASSERT_NE(second, 0u);

    const TLString question =
        u"Tonehall must be restarted to complete installation of the package.\r\n\r\nDo you want to restart it now?";
    const int yes = tltools::IMessageService::kResultYes;
    const int no = tltools::IMessageService::kResultNo;
    prompts.asked.clear();
    // Answers are used in order: Yes to the package's confirmation, then No to the restart
    // question, so the product is left running.
    prompts.answers = {yes, no};  // the package's own question, then the restart
    ASSERT_TRUE(Install(product_command(u"RESTART_MC")));
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].title, u"Confirm Action");
    EXPECT_EQ(prompts.asked[1].text, question);
    EXPECT_FALSE(Received(second, u"Closing"));

    prompts.answers = {yes, yes};
    // Agreeing to both closes the running product through WM_CLOSE and starts a new one, whose
    // process id differs from the one before.
    ASSERT_TRUE(Install(product_command(u"RESTART_MC")));
    EXPECT_TRUE(Received(second, u"Closing (WM_CLOSE"));
    const DWORD third = WaitForProduct();
    EXPECT_NE(third, 0u);
    EXPECT_NE(third, second);

    // Nothing to restart: no question beyond the package's own.
    ASSERT_TRUE(Product()->Close(10000));
    prompts.asked.clear();
    // With the product closed, RESTART_MC asks no restart question, only the package's own, and
    // starts nothing.
    ASSERT_TRUE(Install(product_command(u"RESTART_MC")));
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_FALSE(Product()->IsRunning());
}

}  // namespace
