/*
 * Starts a program through ShellExecuteExW with Windows' own error boxes suppressed, and can wait
 * for it. RunProgram joins the parameters with spaces and asks the shell to start the program.
 * When a process handle comes back and waiting is requested, RunProgram hands it to WaitForEnd.
 * WaitForEnd polls the process, pumps messages between polls when asked, and ends the process on a
 * timeout. RunWithParameter is RunProgram with one parameter and waiting turned on.
 */
#include "core/windows/run_program.h"

#include <windows.h>

#include <shellapi.h>

#include "core/tools/scoped_trace.h"
#include "core/tools/tools.h"

namespace tlwin {
namespace {

constexpr std::u16string_view kName = u"RunProgram";
constexpr DWORD kPollMs = 500;
constexpr DWORD kPumpingPollMs = 10;

TLString Join(const TLStringArray& parameters) {
    TLString line;
    for (const TLString& parameter : parameters) {
        // Parameters are joined by single spaces without quoting, so a parameter that holds a
        // space must bring its own quotes.
        if (!line.empty()) line += u' ';
        line += parameter;
    }
    return line;
}

// Errors Windows would report in boxes of its own (a missing disk, a file it cannot open, a crash) are
// reported to the program instead; the error mode passes to every program started while it is set.
class QuietErrorMode {
public:
    // The previous mode is kept for the destructor, so the quiet mode lasts only for the scope
    // around one start.
    QuietErrorMode() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX | SEM_NOGPFAULTERRORBOX)) {}
    ~QuietErrorMode() { SetErrorMode(previous_); }
    QuietErrorMode(const QuietErrorMode&) = delete;
    QuietErrorMode& operator=(const QuietErrorMode&) = delete;

private:
    UINT previous_;
};

class Stopwatch {
public:
    Stopwatch() { QueryPerformanceCounter(&start_); }
    int64_t ElapsedMs() const {
        LARGE_INTEGER now, frequency;
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        // Ticks times 1000, divided by ticks per second: 30000 ticks at 10000 per second give 3000
        // ms.
        return (now.QuadPart - start_.QuadPart) * 1000 / frequency.QuadPart;
    }

private:
    LARGE_INTEGER start_;
};

bool WaitForEnd(HANDLE process, bool pump_messages, int* exit_code, int timeout_ms) {
    tools::Log(kName, u"Waiting for completion"_tl);
    const Stopwatch stopwatch;
    for (;;) {
        // While messages are pumped, the poll is 10 ms so that the pumping happens often;
        // otherwise it is 500 ms.
        const DWORD wait = WaitForMultipleObjects(1, &process, FALSE, pump_messages ? kPumpingPollMs : kPollMs);
        if (wait == WAIT_OBJECT_0) {
            tools::Log(kName, u"Finished"_tl);
            DWORD code = 0;
            // exit_code may be null; when GetExitCodeProcess fails, it keeps the value it already
            // held.
            if (exit_code && GetExitCodeProcess(process, &code)) *exit_code = static_cast<int>(code);
            return true;
        }
        if (wait == WAIT_TIMEOUT) {
            // A timeout of zero or less waits without limit; otherwise the wait goes on until more
            // than timeout_ms have passed, checked once per poll.
            if (timeout_ms <= 0 || stopwatch.ElapsedMs() <= timeout_ms) {
                if (pump_messages) DispatchPendingMessages();
                continue;
            }
            tools::Log(kName, u"Timeout"_tl);
        } else {
            tools::LogFormat(kName, u"Unknown wait code (%d)", static_cast<int>(wait));
        }
        // Both a timeout and a failed wait end the process with exit code -1 and report false.
        TerminateProcess(process, static_cast<UINT>(-1));
        return false;
    }
}

}  // namespace

void DispatchPendingMessages() {
    if (tltools::ToolsInterface* tools = tools::Interface()) {
        // The toolkit's dispatcher handles pending messages when there is one; the plain
        // PeekMessageW loop is the fallback.
        if (tltools::IMessageDispatcher* dispatcher = tools->GetMessageDispatcher(1)) {
            dispatcher->DispatchPending();
            return;
        }
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool RunProgram(const TLString& program, const TLStringArray& parameters, bool visible, bool wait, bool pump_messages,
                int* exit_code, int timeout_ms) {
    TLScopedTrace trace(kName);
    // It is set before any return, so a start that fails leaves -1 in it.
    if (exit_code) *exit_code = -1;
    if (program.empty()) {
        trace.SetResult(false);
        return false;
    }
    const TLString parameter_line = Join(parameters);
    tools::LogFormat(kName, u"Filename: %s / Parameters: %s", program, parameter_line);

    // The shell never shows a box of its own for a program it cannot start, shown or hidden: nobody
    // may be there to close it, and the failure is logged and returned like any other.
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    // NOCLOSEPROCESS returns the process handle, NOASYNC makes the shell finish before the call
    // returns, and FLAG_NO_UI keeps the shell's error boxes away.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_NOZONECHECKS | SEE_MASK_FLAG_NO_UI;
    info.lpFile = program.wc();
    info.lpParameters = parameter_line.wc();
    info.nShow = visible ? SW_SHOWNORMAL : SW_HIDE;
    tools::Log(kName, u"Performing ShellExecute..."_tl);
    {
        const QuietErrorMode quiet;
        ShellExecuteExW(&info);
    }

    const auto instance_result = reinterpret_cast<INT_PTR>(info.hInstApp);
    // By ShellExecute's convention, hInstApp values of 32 or less are error codes, and anything
    // above means the start worked.
    if (instance_result <= 32) {
        tools::LogFormat(kName, u"Failed to start (error %d)", static_cast<int>(instance_result));
        trace.SetResult(false);
        return false;
    }
    bool result = true;
    // hProcess may be null when the shell started no new process; the call then counts as a
    // success without waiting.
    if (info.hProcess) {
        tools::Log(kName, u"Running process..."_tl);
        if (wait) {
            result = WaitForEnd(info.hProcess, pump_messages, exit_code, timeout_ms);
            tools::Log(kName, u"Done waiting"_tl);
        }
        CloseHandle(info.hProcess);
    }
    trace.SetResult(result);
    return result;
}

bool RunWithParameter(const TLString& program, const TLString& parameter, bool visible, bool pump_messages,
                      int* exit_code, int timeout_ms) {
    return RunProgram(program, TLStringArray{parameter}, visible, true, pump_messages, exit_code, timeout_ms);
}

}  // namespace tlwin
