/*
 * Runs the bundle from start to end. RunBundle drops the program name and builds a CBundleRun,
 * whose Run checks and unpacks the payload through Prepare, either silently or under the preparing
 * window. It then either starts Setup.exe from the unpack folder or removes what was unpacked and
 * reports a cancellation, a refusal or a failure. Prepare and Unpack leave their results in state_
 * and folder_, which Run reads afterwards to choose the message and the exit code.
 */
#include "bundle/bundle_run.h"

#include <windows.h>

#include <atomic>

#include "bundle/bundle_arguments.h"
#include "bundle/bundle_log.h"
#include "bundle/payload_check.h"
#include "bundle/preparing_window.h"
#include "bundle/unpack_folder.h"
#include "core/archive/unzip_archive.h"
#include "core/session/run_outcome.h"
#include "core/tools/install_prompts.h"
#include "core/tools/message_service_prompts.h"
#include "core/tools/tools.h"
#include "core/windows/change_notes.h"
#include "core/windows/tl_file_system.h"

namespace bundle {
namespace {

constexpr char16_t kFunction[] = u"Bundle";
constexpr int kFailed = 1603;

// The payload's check counts for a tenth of the bar, the unpacking for the rest.
constexpr int kCheckShare = 100;

// What the person is told of a file that cannot be used (its path goes in); none for an intact one.
const char16_t* RefusalText(PayloadState state) {
    // kIntact and kCancelled fall through to nullptr; Run deals with a cancellation before it asks
    // for a refusal.
    switch (state) {
        case PayloadState::kCut:
            return u"The setup file %s is incomplete: it ends before its contents do. Nothing was unpacked.";
        case PayloadState::kDamaged:
            return u"The setup file %s is damaged: its contents do not match their checksum. Nothing was unpacked.";
        case PayloadState::kUnreadable:
            return u"The setup file %s cannot be read. Nothing was unpacked.";
        default:
            return nullptr;
    }
}

class CBundleRun {
public:
    // switches_ is declared before log_, so it is filled before log_ reads its log_file;
    // reordering these members would hand log_ an unread switch.
    CBundleRun(const BundleFacts& facts, const TLString& arguments)
        : facts_(facts), arguments_(arguments), switches_(SwitchesOf(arguments)), log_(switches_.log_file) {}

    int Run();

private:
    bool Prepare(const PreparingProgress& progress);
    bool Unpack(const PreparingProgress& progress);
    bool MakeCopies(const PreparingProgress& progress, bool* cancelled);
    int RunSetup();
    int Cancelled() const;
    int Failed(const TLString& what, const TLString& what_to_do);

    const BundleFacts& facts_;
    TLString arguments_;
    BundleSwitches switches_;
    CBundleLog log_;
    CPayload payload_;
    // This stays kUnreadable unless Prepare runs. When the check passes but unpacking fails, it
    // stays kIntact, and Run then gives the general unpacking message.
    PayloadState state_ = PayloadState::kUnreadable;
    TLString folder_;
};

int CBundleRun::Run() {
    tools::LogFormat(kFunction, u"%s started with: %s", facts_.bundle_path, arguments_);
    PreparingEnd end = PreparingEnd::kFailed;
    // A silent run passes a progress that never cancels, so only the payload or the unpacking can
    // end the work early.
    if (switches_.silent)
        end = Prepare([](int) { return true; }) ? PreparingEnd::kDone : PreparingEnd::kFailed;
    else
        end = RunWithPreparingWindow(facts_.product_name,
                                     [this](const PreparingProgress& progress) { return Prepare(progress); });

    if (end == PreparingEnd::kDone) return RunSetup();
    if (!folder_.empty()) RemoveUnpackFolder(folder_);
    // Either the window was cancelled, or the progress asked to stop and Check or Unpack recorded
    // kCancelled.
    if (end == PreparingEnd::kCancelled || state_ == PayloadState::kCancelled) return Cancelled();
    if (const char16_t* refusal = RefusalText(state_))
        return Failed(TLString::Format(tools::Translate(refusal).view(), facts_.bundle_path),
                      tools::Translate(u"Please download it again."));
    // This is reached with an intact payload. Either no folder could be made (folder_ is empty, so
    // the message names the temporary folder), or the archive or the copies failed inside it.
    return Failed(TLString::Format(tools::Translate(u"The setup files cannot be unpacked into %s.").view(),
                                   folder_.empty() ? tools::Translate(u"the temporary folder") : folder_),
                  tools::Translate(u"Please make room on the drive of the temporary folder and try again."));
}

// Nothing is unpacked before the whole payload has matched its checksum.
bool CBundleRun::Prepare(const PreparingProgress& progress) {
    state_ = payload_.Check(facts_.bundle_path, [&](uint64_t done, uint64_t total) {
        // The check fills the first 100 permille: with 50 of 200 bytes hashed it reports 50 × 100
        // / 200 = 25. A zero total is divided by 1 instead.
        return progress(static_cast<int>(done * kCheckShare / (total ? total : 1)));
    });
    if (state_ != PayloadState::kIntact) {
        tools::LogFormat(kFunction, u"The payload is refused (%d); nothing is unpacked", static_cast<int>(state_));
        return false;
    }
    return Unpack(progress);
}

bool CBundleRun::Unpack(const PreparingProgress& progress) {
    folder_ = MakeUnpackFolder();
    if (folder_.empty()) return false;
    tlzip::UnzipOptions options;
    options.keep_folders = true;
    options.max_unpacked_size = uint64_t{4} << 30;
    // Only the archive part of the bundle file is unzipped; the check has already read the copy
    // list that follows it.
    options.offset = payload_.place().offset;
    options.length = payload_.place().archive_size;
    bool cancelled = false;
    options.progress = [&](uint64_t done, uint64_t total) {
        // Unpacking fills the remaining 900 permille, so half done reports 100 + 450 = 550. The
        // flag records that the stop came from the person and not from a failure.
        cancelled = !progress(kCheckShare + static_cast<int>(done * (1000 - kCheckShare) / (total ? total : 1)));
        return !cancelled;
    };
    TLStringArray written;
    if (tlzip::UnzipArchive(facts_.bundle_path, folder_, options, tlwin::NoChangeNotes(), written) &&
        MakeCopies(progress, &cancelled))
        return true;
    if (cancelled) state_ = PayloadState::kCancelled;
    tools::LogFormat(kFunction, cancelled ? u"Unpacking cancelled" : u"Unpacking into %s failed", folder_);
    return false;
}

// The folder is this run's own and no one else may write there: the copies' folders are made as they
// are named.
bool CBundleRun::MakeCopies(const PreparingProgress& progress, bool* cancelled) {
    for (const FileCopy& copy : payload_.copies()) {
        // The bar stays full here; the call only asks whether the person has cancelled.
        if (!progress(1000)) {
            *cancelled = true;
            return false;
        }
        const TLString target = folder_ + copy.copy;
        if (!tlwin::TLFileSystem::MakeDirectoryTree(target, true) ||
            !CopyFileW((folder_ + copy.original).wc(), target.wc(), TRUE)) {
            tools::LogFormat(kFunction, u"%s cannot be made as a copy of %s (error %d)", copy.copy, copy.original,
                             static_cast<int>(GetLastError()));
            return false;
        }
    }
    return true;
}

int CBundleRun::RunSetup() {
    const TLString setup = folder_ + u"Setup.exe";
    // The path is quoted so that spaces in the temporary folder do not split it; the bundle's own
    // arguments follow as they came.
    TLString command = u"\"" + setup + u"\"";
    if (!arguments_.empty()) command += u" " + arguments_;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // This is done before the start, so the bundle holds no handle to the named file while
    // Setup.exe empties and writes it.
    log_.LeaveNamedFile();
    // CreateProcessW may write into its command line buffer, so it is given a modifiable copy.
    std::u16string writable(command.view());
    const bool started = CreateProcessW(setup.wc(), reinterpret_cast<wchar_t*>(writable.data()), nullptr, nullptr, FALSE, 0,
                                        nullptr, folder_.wc(), &startup, &process);
    const DWORD start_error = GetLastError();
    // This stays the result when Setup.exe could not be started.
    DWORD exit_code = kFailed;
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &exit_code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    log_.RejoinNamedFile();
    if (started)
        tools::LogFormat(kFunction, u"Setup.exe ended with %d", static_cast<int>(exit_code));
    else
        tools::LogFormat(kFunction, u"Setup.exe cannot be started (error %d): %s", static_cast<int>(start_error), setup);
    RemoveUnpackFolder(folder_);
    return static_cast<int>(exit_code);
}

int CBundleRun::Cancelled() const {
    tools::Log(kFunction, u"Cancelled by the person; what was unpacked is removed");
    // The result is 0 unless the result code switch asks for the code ResultCodeOf gives for a
    // cancellation.
    return switches_.result_code ? ResultCodeOf(RunEnd::kCancelled) : 0;
}

int CBundleRun::Failed(const TLString& what, const TLString& what_to_do) {
    tools::Prompt prompt;
    prompt.title = TLString::Format(tools::Translate(u"%s Setup").view(), facts_.product_name);
    prompt.text = what + u"\r\n\r\n" + what_to_do;
    tools::SafeAnswerPrompts unattended;
    tools::MessageServicePrompts boxes;
    (switches_.no_message_boxes ? static_cast<tools::IInstallPrompts&>(unattended) : boxes).Ask(prompt);
    return kFailed;
}

}  // namespace

int RunBundle(const BundleFacts& facts) {
    CBundleRun run(facts, ArgumentsAfterProgram(facts.command_line));
    return run.Run();
}

}  // namespace bundle
