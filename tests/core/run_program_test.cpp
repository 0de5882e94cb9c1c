// Starting and waiting for real programs under Wine, checked by their exit codes, the processes left
// behind and the log lines of every step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/windows/run_program.h"
#include "tests/support/recording_tools.h"
#include "tests/support/win_test_support.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::Matcher;
using ::testing::MatchesRegex;
using ::testing::Truly;

// Appends the name to the build tree's fixtures folder, which holds the two helper programs this
// file starts, ExitWithCode.exe and NeverEnds.exe.
TLString Fixture(std::u16string_view name) { return tltest::BuildPath(u"tests/engine/fixtures/") + name; }

// A mutex that NeverEnds.exe, given its name, takes and keeps until it ends: abandoned, it shows through
// the test's own handle that this run of the program happened and has ended (a program's name would
// also find other runs of it).
class NeverEndsWitness {
public:
    // The mutex name carries the test's process id, so two test processes running at once use
    // different mutexes. The mutex is created unowned (FALSE), so the started program can take it.
    NeverEndsWitness()
        : name_(TLString::Format(u"tltest-NeverEnds-%d", static_cast<int>(GetCurrentProcessId()))),
          mutex_(CreateMutexW(nullptr, FALSE, name_.wc())) {}
    ~NeverEndsWitness() { CloseHandle(mutex_); }
    NeverEndsWitness(const NeverEndsWitness&) = delete;
    NeverEndsWitness& operator=(const NeverEndsWitness&) = delete;

    const TLString& name() const { return name_; }
    // Waits up to 30 seconds. The wait returns WAIT_ABANDONED only when the owner ended without
    // releasing the mutex, so an unowned mutex, a released mutex and a timeout all give false.
    bool ProgramEnded() const { return WaitForSingleObject(mutex_, 30000) == WAIT_ABANDONED; }

private:
    TLString name_;
    // Closed once by the destructor; copying is deleted so that no second object closes the same
    // handle.
    HANDLE mutex_;
};

class RunProgramTest : public ::testing::Test {
protected:
    // Holds the log lines RunProgram writes. Each case clears it first, so Texts(u"RunProgram")
    // holds only that run's lines.
    tltest::RecordingTools tools_;
};

using LogMatchers = std::vector<Matcher<std::string>>;

// What RunProgram logs for a run that started; `waited` adds the waiting lines before the finish.
LogMatchers StartedRun(const TLString& program, const char* parameters, std::vector<const char*> waited, bool result) {
    // For ExitWithCode.exe with "0", this gives "Start", "Filename: <path> / Parameters: 0", the
    // two start lines, then any waiting lines, and last the finish line.
    LogMatchers lines = {"Start", "Filename: " + program.ToUtf8() + " / Parameters: " + parameters,
                         "Performing ShellExecute...", "Running process..."};
    for (const char* line : waited) lines.push_back(line);
    // The elapsed time varies from run to run, so the finish line is matched by regex. For
    // example, "Finish (result: 1) (42 ms)" matches when result is true.
    lines.push_back(MatchesRegex(std::string("Finish \\(result: ") + (result ? "1" : "0") + "\\) \\(\\d+ ms\\)"));
    return lines;
}

TEST_F(RunProgramTest, StartsWaitsAndLogsAsAskedOrFailsCleanly) {
    const TLString exit_with_code = Fixture(u"ExitWithCode.exe");
    const TLString never_ends = Fixture(u"NeverEnds.exe");
    const NeverEndsWitness never_ends_run;
    const std::string never_ends_parameter = never_ends_run.name().ToUtf8();
    tltest::ScratchFolder scratch;
    // A path inside an empty scratch folder, so the shell finds no program there.
    const TLString missing = scratch.Path(u"Missing.exe");
    const std::vector<const char*> ended = {"Waiting for completion", "Finished", "Done waiting"};
    const LogMatchers cannot_start = {
        "Start", "Filename: " + missing.ToUtf8() + " / Parameters: /x", "Performing ShellExecute...",
        // The shell's codes for a failed start are 32 and below.
        Truly([](const std::string& line) {
            // sscanf returns 1 only when the fixed text matched and a number followed it; any
            // other line gives 0 and fails the matcher.
            int error = 0;
            return sscanf(line.c_str(), "Failed to start (error %d)", &error) == 1 && error <= 32;
        }),
        MatchesRegex("Finish \\(result: 0\\) \\(\\d+ ms\\)")};
    // The visible, wait and pump flags and timeout_ms go straight to RunProgram. exit_code is what
    // the out-parameter must hold afterwards: -1 where the program was not waited for, timed out
    // or never started. The 259 case uses the value Windows reports as STILL_ACTIVE, so a real
    // exit with that code must still count as finished.
    const struct {
        const char* name;
        TLString program;
        TLStringArray parameters;
        bool visible, wait, pump;
        int timeout_ms;
        bool result;
        int exit_code;
        LogMatchers log;
    } cases[] = {
        {"exit code 0, shown",
         exit_with_code,
         {u"0"},
         true,
         true,
         false,
         0,
         true,
         0,
         StartedRun(exit_with_code, "0", ended, true)},
        {"exit code 7, hidden",
         exit_with_code,
         {u"7"},
         false,
         true,
         false,
         0,
         true,
         7,
         StartedRun(exit_with_code, "7", ended, true)},
        {"negative exit code, pumping",
         exit_with_code,
         {u"-3"},
         false,
         true,
         true,
         0,
         true,
         -3,
         StartedRun(exit_with_code, "-3", ended, true)},
        {"exit code 259 is not taken for still running",
         exit_with_code,
         {u"259"},
         true,
         true,
         true,
         0,
         true,
         259,
         StartedRun(exit_with_code, "259", ended, true)},
        {"parameters joined by blanks, not waited for",
         exit_with_code,
         {u"9", u"/Register", u"\"a b\""},
         false,
         false,
         false,
         0,
         true,
         -1,
         StartedRun(exit_with_code, "9 /Register \"a b\"", {}, true)},
        {"terminated when it outlives its timeout",
         never_ends,
         {never_ends_run.name()},
         false,
         true,
         false,
         5000,
         false,
         -1,
         StartedRun(never_ends, never_ends_parameter.c_str(), {"Waiting for completion", "Timeout", "Done waiting"},
                    false)},
        {"an empty path launches nothing",
         TLString(),
         {u"/x"},
         true,
         true,
         false,
         0,
         false,
         -1,
         {"Start", MatchesRegex("Finish \\(result: 0\\) \\(\\d+ ms\\)")}},
        {"a program the shell cannot start",
         missing,
         {u"/x"},
         false,
         true,
         false,
         0,
         false,
         -1,
         cannot_start},
        {"a program the shell cannot start, shown: no box of the shell's own",
         missing,
         {u"/x"},
         true,
         true,
         false,
         0,
         false,
         -1,
         cannot_start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tools_.Clear();
        // Preset to 1234 so that an expected -1 proves RunProgram wrote the out-parameter rather
        // than leaving it untouched.
        int exit_code = 1234;
        EXPECT_EQ(tlwin::RunProgram(c.program, c.parameters, c.visible, c.wait, c.pump, &exit_code, c.timeout_ms),
                  c.result);
        EXPECT_EQ(exit_code, c.exit_code);
        // ElementsAreArray checks both the order and the count, so an extra or missing log line
        // fails the case.
        EXPECT_THAT(tools_.Texts(u"RunProgram"), ElementsAreArray(c.log));
    }
    // The NeverEnds run from the timeout case took the witness mutex. Seeing the mutex abandoned
    // here shows that this run ended after RunProgram returned false.
    EXPECT_TRUE(never_ends_run.ProgramEnded());
}

// Counts the messages a window of the test's thread receives.
class MessageCounter {
public:
    // HWND_MESSAGE makes a message-only window, which receives posted messages but is never shown.
    // The constructor resets the shared count to 0 each time.
    MessageCounter() {
        WNDCLASSW window_class = {};
        window_class.lpfnWndProc = &Procedure;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = L"TonehallTestMessageCounter";
        RegisterClassW(&window_class);
        window_ = CreateWindowExW(0, window_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  window_class.hInstance, nullptr);
        count_ = 0;
    }
    ~MessageCounter() { DestroyWindow(window_); }
    // The message is queued for the thread that created the window, so it is dispatched only when
    // that thread pumps its messages.
    bool Post() const { return PostMessageW(window_, kMessage, 0, 0); }
    static int count() { return count_; }

private:
    static constexpr UINT kMessage = WM_APP + 1;
    // The procedure is static and has no object to update, so the counter it bumps is static too.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
        if (message == kMessage) ++count_;
        return DefWindowProcW(window, message, w, l);
    }
    static inline int count_ = 0;
    HWND window_ = nullptr;
};

TEST_F(RunProgramTest, DispatchesTheThreadsMessagesOnlyWhenPumping) {
    MessageCounter counter;
    ASSERT_TRUE(counter.Post());
    // Without pumping, NeverEnds outlives the 600 ms timeout, so the call returns false and the
    // posted message stays queued with the count still 0.
    EXPECT_FALSE(tlwin::RunWithParameter(Fixture(u"NeverEnds.exe"), u"", false, false, nullptr, 600));
    EXPECT_EQ(MessageCounter::count(), 0);
    // With pumping, the wait loop dispatches the still-queued message, so exactly one arrival is
    // counted.
    EXPECT_FALSE(tlwin::RunWithParameter(Fixture(u"NeverEnds.exe"), u"", false, true, nullptr, 300));
    EXPECT_EQ(MessageCounter::count(), 1);
}

}  // namespace
