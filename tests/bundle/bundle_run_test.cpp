// The one-file distribution under Wine, with a stand-in Setup.exe in its payload: what reaches
// Setup.exe, what comes back from it, the folder it runs in, and files that were damaged or cut.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bundle/preparing_window.h"
#include "tests/bundle/fake_setup_record.h"
#include "toolkit/wizard/tl_wizard_ids.h"
#include "tests/support/win_test_support.h"
#include "tests/support/window_driver.h"

namespace {

// The big bundle is the one whose unpacking lasts long enough for a key to stop it.
TLString FakeBundle() { return tltest::BuildPath(u"tests/bundle/fake-bundle.exe"); }
TLString BigBundle() { return tltest::BuildPath(u"tests/bundle/big-bundle.exe"); }
TLString SignedFakeBundle() { return tltest::BuildPath(u"tests/bundle/fake-bundle-signed.exe"); }

TLString TemporaryFolder() {
    wchar_t path[MAX_PATH];
    // GetTempPathW ends the path with a backslash, so names can be appended directly.
    GetTempPathW(MAX_PATH, path);
    return TLString(path);
}

// The folders bundles have unpacked into and not removed.
std::set<TLString> UnpackFolders() {
    std::set<TLString> folders;
    WIN32_FIND_DATAW data;
    // cFileName holds only the name, so these sets compare folder names, not full paths.
    HANDLE find = FindFirstFileW((TemporaryFolder() + u"Tonehall Setup {*").wc(), &data);
    if (find == INVALID_HANDLE_VALUE) return folders;
    do folders.insert(TLString(data.cFileName));
    while (FindNextFileW(find, &data));
    FindClose(find);
    return folders;
}

// What the stand-in noted: its arguments, its folder, the folder's owner and access list.
std::vector<TLString> FakeSetupRecord() {
    std::vector<TLString> lines;
    const std::string bytes = tltest::ReadFileBytes(tltest::kFakeSetupRecord);
    size_t start = 0;
    for (size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(TLString::FromUtf8(bytes.substr(start, end - start)));
    return lines;
}

uint64_t LittleEndian(const std::string& bytes, size_t at) {
    uint64_t value = 0;
    // Reads from the highest byte down: bytes 00 10 00 00 00 00 00 00 give 4096.
    for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

class BundleRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Removes a record left by an earlier run so that it is not read as this run's; before_
        // lets later checks catch only folders left by this test.
        DeleteFileW(tltest::kFakeSetupRecord);
        before_ = UnpackFolders();
    }
    void TearDown() override { DeleteFileW(tltest::kFakeSetupRecord); }

    std::set<TLString> before_;
    tltest::ScratchFolder scratch_;
};

TEST_F(BundleRun, HandsOnItsArgumentsAsGivenAndSetupsExitCodeAndRemovesTheFolder) {
    struct Case {
        TLString bundle;
        const char16_t* arguments;
        DWORD exit_code;
    } cases[] = {
        {FakeBundle(), u"/Silent /ResultCode /Exit=3010", 3010},
        {FakeBundle(), u"/Silent   /Exit=1602 \"/Dir=C:\\Program Files\\T x\" /Log=\"C:\\tltest\\a b.log\"", 1602},
        {FakeBundle(), u"/Exit=1603", 1603},  // with its window
        {SignedFakeBundle(), u"/Silent /NoMessageBoxes /ResultCode", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TLString(c.arguments).ToUtf8());
        const tltest::ProgramResult result = tltest::RunAndWait(c.bundle, c.arguments);
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exit_code, c.exit_code);
        const std::vector<TLString> record = FakeSetupRecord();
        ASSERT_EQ(record.size(), 4u);
        EXPECT_EQ(record[0], c.arguments);
        EXPECT_EQ(record[3], u"copy: same") << "the file stored once is there twice";
        EXPECT_TRUE(record[1].StartsWithNoCase(TemporaryFolder() + u"Tonehall Setup {")) << record[1];
        EXPECT_FALSE(tltest::FileExists(record[1])) << "the unpack folder is removed";
        EXPECT_EQ(UnpackFolders(), before_);
        DeleteFileW(tltest::kFakeSetupRecord);
    }
}

// Wine runs every program with the administrators' rights, so the folder is made with their protected
// access list. Wine keeps no access list of its own on a file (it shows one made from the Unix
// permissions), so the test reads the list asked for from the log and checks that Wine's view lets
// nobody in besides the system and the account.
TEST_F(BundleRun, UnpacksIntoAFolderOnlyTheRunningAccountMayWrite) {
    tltest::StartedProgram run(FakeBundle(), u"/Silent");
    ASSERT_EQ(run.Wait().exit_code, 0u);
    const std::vector<TLString> record = FakeSetupRecord();
    ASSERT_EQ(record.size(), 4u);
    // The log shows the list the bundle asked for; record[2] is Wine's view of the folder.
    EXPECT_TRUE(tltest::LogContains(run, u"(access: O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA))"));
    const TLString seen = record[2];
    const size_t list = seen.Find(u"D:");
    ASSERT_NE(list, TLString::npos) << seen;
    // Everyone, built-in users, authenticated users, interactive users and anonymous must have no
    // entry.
    for (const char16_t* stranger : {u";WD)", u";BU)", u";AU)", u";IU)", u";AN)"})
        EXPECT_EQ(seen.Find(stranger), TLString::npos) << seen;
}

TEST_F(BundleRun, ADamagedOrCutFileUnpacksNothingAndSaysSoInOneLogLine) {
    const std::string bytes = tltest::ReadFileBytes(FakeBundle());
    ASSERT_GT(bytes.size(), 200u);
    // The trailer is the last 104 bytes; its fields at +8, +16 and +24 give the payload start, the
    // archive size and the copy list size.
    const size_t trailer = bytes.size() - 104;
    const uint64_t payload = LittleEndian(bytes, trailer + 8);
    // The payload is the archive followed by the copy list, so together they end before the
    // trailer.
    const uint64_t payload_size = LittleEndian(bytes, trailer + 16) + LittleEndian(bytes, trailer + 24);
    ASSERT_LT(payload + payload_size, bytes.size());

    std::string flipped = bytes;
    // A flip in the middle of the payload leaves every size intact, so only the checksum can catch
    // it.
    flipped[payload + payload_size / 2] ^= 0x20;
    std::string longer_payload = bytes;
    // Raising the low byte of the archive size by 8 pushes the archive end past the seven bytes of
    // slack before the trailer.
    longer_payload[trailer + 16] += 8;
    struct Case {
        const char* what;
        std::string file;
        const char16_t* says;
    } cases[] = {
        {"one byte of the payload changed", flipped, u"is damaged: its contents do not match their checksum"},
        {"the trailer names an archive that reaches into it", longer_payload, u"is damaged"},
        {"one byte of the copy list changed", [&] {
             std::string changed = bytes;
             // Two bytes before the payload's end fall inside the copy list, which comes last.
             changed[payload + payload_size - 2] ^= 0x01;
             return changed;
         }(), u"is damaged"},
        {"cut in the payload", bytes.substr(0, payload + payload_size / 2), u"is incomplete"},
        {"cut right after the program", bytes.substr(0, payload), u"is incomplete"},
        {"cut in the trailer", bytes.substr(0, bytes.size() - 10), u"is incomplete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(scratch_.WriteFile(u"Tonehall27Setup.exe", c.file));
        const TLString log = scratch_.Path(u"run.log");
        const tltest::ProgramResult result = tltest::RunAndWait(
            scratch_.Path(u"Tonehall27Setup.exe"), u"/Silent /NoMessageBoxes /Log=\"" + log + u"\" /Exit=7");
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exit_code, 1603u);
        EXPECT_FALSE(tltest::FileExists(tltest::kFakeSetupRecord)) << "Setup.exe ran";
        EXPECT_EQ(UnpackFolders(), before_);
        const std::string lines = tltest::ReadFileBytes(log);
        EXPECT_NE(lines.find(TLString(c.says).ToUtf8()), std::string::npos) << lines;
        EXPECT_NE(lines.find("Nothing was unpacked"), std::string::npos) << lines;
        size_t said = 0;
        for (size_t at = lines.find("Please download it again"); at != std::string::npos;
             at = lines.find("Please download it again", at + 1))
            ++said;
        // The advice to download again appears exactly once, however many checks failed.
        EXPECT_EQ(said, 1u) << lines;
    }
}

// Started by a person, a damaged file says so in one box and ends as failed.
TEST_F(BundleRun, ADamagedFileShowsOneBox) {
    std::string bytes = tltest::ReadFileBytes(FakeBundle());
    // Changes byte 40 of the payload, inside the archive.
    bytes[LittleEndian(bytes, bytes.size() - 104 + 8) + 40] ^= 1;
    ASSERT_TRUE(scratch_.WriteFile(u"Tonehall27Setup.exe", bytes));
    // Without /Silent the error appears as a message box instead of a log line.
    tltest::StartedProgram run(scratch_.Path(u"Tonehall27Setup.exe"), u"/ResultCode");
    HWND box = tltest::WaitForDialog(u"Tonehall 27 Setup", run.id());
    ASSERT_TRUE(box);
    EXPECT_NE(tltest::AllText(box).Find(u"is damaged"), TLString::npos) << tltest::AllText(box);
    EXPECT_TRUE(tltest::PressButton(box, u"OK"));
    const tltest::ProgramResult result = run.Wait();
    EXPECT_EQ(result.exit_code, 1603u);
    // Pressing OK ends the run with no further box.
    EXPECT_TRUE(tltest::DialogsOf(run.id()).empty());
    EXPECT_EQ(UnpackFolders(), before_);
}

HWND WaitForWindow(DWORD process_id) {
    // Polls every 50 ms for up to 30 seconds.
    for (int attempt = 0; attempt < 600; ++attempt) {
        if (HWND window = tltest::FindVisibleWindow(process_id, u"TLWizardPopupWnd")) return window;
        Sleep(50);
    }
    return nullptr;
}

HWND WaitForFocus(HWND window, HWND wanted) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus == wanted) return wanted;
        Sleep(50);
    }
    // On a timeout it returns the window that had focus last, so the failure shows where the
    // keyboard was.
    return info.hwndFocus;
}

// The window starts with the keyboard on Cancel, the one button that acts; Escape and Enter both stop
// the unpacking, which leaves nothing behind and ends as cancelled.
TEST_F(BundleRun, ItsWindowNamesItsPartsAndCancelsByKeyboard) {
    for (const WPARAM key : {VK_ESCAPE, VK_RETURN}) {
        SCOPED_TRACE(key == VK_ESCAPE ? "Escape" : "Enter");
        // Each key gets a fresh run, since the first one ends the program.
        tltest::StartedProgram run(BigBundle(), u"/ResultCode");
        HWND window = WaitForWindow(run.id());
        ASSERT_TRUE(window);
        EXPECT_EQ(tltest::WindowText(window), u"Tonehall 27 Setup");
        HWND page = GetDlgItem(window, toolkit::kFirstPageId);
        HWND label = GetDlgItem(page, bundle::kPreparingLabelId);
        HWND bar = GetDlgItem(page, bundle::kPreparingBarId);
        HWND cancel = GetDlgItem(window, toolkit::kCancelButtonId);
        ASSERT_TRUE(label && bar && cancel);
        EXPECT_EQ(tltest::WindowText(label), u"Unpacking the setup files:");
        // The previous sibling in window order is the label, which is how an accessibility reader
        // names the bar.
        EXPECT_EQ(GetWindow(bar, GW_HWNDPREV), label) << "the label names the bar";
        EXPECT_EQ(tltest::WindowText(cancel), u"Cancel");
        ASSERT_EQ(WaitForFocus(window, cancel), cancel);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, toolkit::kNextButtonId)))
            << "no button that does nothing";

        // Posted to the button itself, since that is where the focus was seen; 1602 is the
        // cancelled code.
        PostMessageW(cancel, WM_KEYDOWN, key, 0);
        const tltest::ProgramResult result = run.Wait();
        EXPECT_EQ(result.exit_code, 1602u);
        EXPECT_FALSE(tltest::FileExists(tltest::kFakeSetupRecord)) << "Setup.exe ran: the key came too late";
        EXPECT_EQ(UnpackFolders(), before_);
    }
}

}  // namespace
