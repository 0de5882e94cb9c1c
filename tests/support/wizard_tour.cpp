// wizard_tour.exe: walks through the wizard of a Setup.exe it starts, with the default answers, and
// stops on every page and message box until the screenshot script has taken its picture.
//   wizard_tour.exe HANDSHAKE_FOLDER SETUP_EXE [switches...]
// For each screen it writes HANDSHAKE_FOLDER\NN.ready ("name" and "left top width height" of the
// window, one per line) and waits for HANDSHAKE_FOLDER\NN.done before going on. At its end it writes
// HANDSHAKE_FOLDER\end: Setup.exe's exit code and the number of screens shown, or "failed" and why.
// Every file is written under another name and renamed, so that the script never reads half of one.
// It ends with Setup.exe's exit code, or 3 when the tour failed.
#include <windows.h>

#include <string>

#include "tests/support/window_driver.h"
#include "tests/support/wizard_driver.h"
#include "wizard/control_ids.h"

namespace {

constexpr DWORD kAcknowledgeTimeout = 120000;
constexpr int kTourFailed = 3;

bool WriteText(const TLString& path, const std::string& text) {
    const TLString part = path + u".part";
    HANDLE file = CreateFileW(part.wc(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size();
    CloseHandle(file);
    return ok && MoveFileExW(part.wc(), path.wc(), MOVEFILE_REPLACE_EXISTING);
}

// Names usable as file names.
std::string FileNamePart(const TLString& text) {
    std::string name;
    for (char c : text.ToUtf8()) name += (isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '-';
    return name;
}

class Handshake {
public:
    explicit Handshake(TLString folder) : folder_(std::move(folder)) { folder_.EnsureTrailingBackslash(); }

    // Announces a screen and waits until its picture is taken.
    bool Announce(const std::string& name, HWND window) {
        ++count_;
        RECT rect{};
        GetWindowRect(window, &rect);
        const TLString number = TLString::Format(u"%02d", count_);
        const std::string text = number.ToUtf8() + "-" + name + "\n" + std::to_string(rect.left) + " " +
                                 std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) + " " +
                                 std::to_string(rect.bottom - rect.top) + "\n";
        if (!WriteText(folder_ + number + u".ready", text)) return false;
        const TLString done = folder_ + number + u".done";
        for (DWORD waited = 0; waited < kAcknowledgeTimeout; waited += 100) {
            if (GetFileAttributesW(done.wc()) != INVALID_FILE_ATTRIBUTES) return true;
            Sleep(100);
        }
        return false;
    }

    // The last word of the tour; false when even that cannot be written.
    bool End(DWORD exit_code) {
        return WriteText(folder_ + u"end", std::to_string(exit_code) + "\n" + std::to_string(count_) + "\n");
    }
    bool Fail(const std::string& why) { return WriteText(folder_ + u"end", "failed\n" + why + "\n"); }

    int count() const { return count_; }

private:
    TLString folder_;
    int count_ = 0;
};

// Once the window's thread has handled what was sent to it and painted every part of the window that
// waited to be painted, the window looks as the person would see it.
void WaitUntilPainted(HWND window, DWORD process_id) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, kAcknowledgeTimeout, &ignored);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, process_id)) {
        WaitForInputIdle(process, kAcknowledgeTimeout);
        CloseHandle(process);
    }
}

bool WaitUntilGone(HWND window) {
    for (DWORD waited = 0; waited < kAcknowledgeTimeout; waited += 50) {
        if (!IsWindow(window) || !IsWindowVisible(window)) return true;
        Sleep(50);
    }
    return false;
}

// The setup type page comes right after the welcome page.
constexpr int kSetupTypePage = 1;

// The message box's first button, as a person taking the proposed answer would.
void PressFirstButton(HWND message) {
    for (HWND child = GetWindow(message, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (_wcsicmp(name, L"Button") != 0) continue;
        PostMessageW(message, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(child), BN_CLICKED), reinterpret_cast<LPARAM>(child));
        return;
    }
}

int Fail(Handshake& handshake, const std::string& why) {
    handshake.Fail(why);
    return kTourFailed;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    Handshake handshake{TLString(argv[1])};
    // A wizard left by an earlier tour would take this run's Setup.exe for a second start, and the
    // tour would end at once with nothing to show.
    if (HWND earlier = tltest::FindVisibleWindow(0, u"TLWizardPopupWnd")) {
        DWORD process = 0;
        GetWindowThreadProcessId(earlier, &process);
        return Fail(handshake, "the wizard of an earlier run is still up (process " + std::to_string(process) +
                                   "); end it with scripts/wine-stop build/windows and start the tour again");
    }
    std::u16string arguments;
    for (int i = 3; i < argc; ++i) {
        if (!arguments.empty()) arguments += u' ';
        arguments += reinterpret_cast<const char16_t*>(argv[i]);
    }
    tltest::WizardDriver wizard{TLString(argv[2]), arguments};
    const DWORD setup = wizard.program().id();
    if (!wizard.WaitForWizard(120000)) {
        const DWORD exit_code = wizard.WaitForExit().exit_code;
        return Fail(handshake, "Setup.exe showed no wizard (exit code " + std::to_string(exit_code) + ")");
    }

    int last_index = -1;
    while (!wizard.HasExited()) {
        if (HWND message = tltest::FindVisibleWindow(setup, u"#32770")) {
            WaitUntilPainted(message, setup);
            if (!handshake.Announce("message-" + FileNamePart(tltest::AllText(message).Left(40)), message))
                return Fail(handshake, "no picture was taken of screen " + std::to_string(handshake.count()));
            PressFirstButton(message);
            if (!WaitUntilGone(message)) return Fail(handshake, "a message box stayed after its answer");
            continue;
        }
        const int index = wizard.PageIndex();
        if (index >= 0 && index != last_index) {
            WaitUntilPainted(wizard.window(), setup);
            // A page that moves on by itself may have gone meanwhile.
            if (wizard.PageIndex() != index) continue;
            last_index = index;
            if (!handshake.Announce("page" + std::to_string(index) + "-" + FileNamePart(wizard.Title()), wizard.window()))
                return Fail(handshake, "no picture was taken of screen " + std::to_string(handshake.count()));
        }
        // Custom, so that the tour passes every page a person can reach rather than the express road.
        if (index == kSetupTypePage)
            wizard.SelectRadio(wizard_ids::kSetupTypeFirstRadio, 2, wizard_ids::kSetupTypeFirstRadio + 1);
        // A page that runs by itself (the installation) keeps Next disabled until it moves on.
        if (index >= 0 && wizard.Button(wizard_ids::kNextButtonId).enabled) wizard.Click(wizard_ids::kNextButtonId);
        Sleep(200);  // the pace of looking, not a wait for anything
    }
    const DWORD exit_code = wizard.WaitForExit().exit_code;
    handshake.End(exit_code);
    return static_cast<int>(exit_code);
}
