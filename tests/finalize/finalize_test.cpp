// Finalization against the real registry, files, tools library and programs under Wine: what Prepare
// finish writes for the next start and what Finish does for each choice.
// The one call that would end the Wine session is replaced for every test here.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/tools/module_loader.h"
#include "core/tools/tools.h"
#include "core/windows/fault_seam.h"
#include "core/xml/file_text.h"
#include "engine/finalize/finish.h"
#include "engine/finalize/prepare_finish.h"
#include "engine/finalize/system_shutdown.h"
#include "engine/journal/journal.h"
#include "tests/support/product_keys.h"
#include "tests/support/product_tools.h"
#include "tests/support/recording_prompts.h"
#include "tests/support/recording_tools.h"

namespace {

using tltest::kFinalizeKey;
using tltest::kRunOnceKey;

// Opens the key under HKEY_CURRENT_USER for reading and closes it at once, so the result only says
// whether an open succeeds; the tests use it to show the finalize section was never created.
bool KeyExists(const char16_t* path) {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(path), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The expectations below compare against the marker "(absent)" for values the section must not
// hold. The read's result is ignored, so these tests rely on a failed read leaving the marker in
// place.
TLString FinalizeValue(std::u16string_view name) {
    TLString value = u"(absent)";
    tltest::ReadRegistryString(HKEY_CURRENT_USER, kFinalizeKey, name, &value);
    return value;
}

// Reports whether the shutdown privilege is listed in this process's token with
// SE_PRIVILEGE_ENABLED set. The result is false when the token cannot be opened, when the
// privilege's LUID cannot be looked up, or when the privilege list does not fit the 4096-byte
// buffer (GetTokenInformation then fails).
bool ShutdownPrivilegeEnabled() {
    HANDLE token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    LUID shutdown;
    // Aligned for TOKEN_PRIVILEGES so the cast on the buffer below reads a properly aligned
    // structure.
    alignas(TOKEN_PRIVILEGES) BYTE buffer[4096];
    DWORD size = 0;
    bool enabled = false;
    if (LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &shutdown) &&
        GetTokenInformation(token, TokenPrivileges, buffer, sizeof buffer, &size)) {
        const auto* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer);
        for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
            const LUID_AND_ATTRIBUTES& privilege = privileges->Privileges[i];
            // LUID has no equality operator, so both halves are compared; if the LUID were listed
            // twice, the last entry would decide.
            if (privilege.Luid.LowPart == shutdown.LowPart && privilege.Luid.HighPart == shutdown.HighPart)
                enabled = (privilege.Attributes & SE_PRIVILEGE_ENABLED) != 0;
        }
    }
    // Reached on every path once the token is open, so the handle never leaks.
    CloseHandle(token);
    return enabled;
}

// Stands in for ExitWindowsEx: records the call and whether the privilege was on at that moment.
struct ExitWindowsCalls {
    int count = 0;
    UINT flags = 0;
    // Starts at 1, not 0, so the restart test's expectation of 0 can only pass if the value was
    // actually passed in.
    DWORD reason = 1;
    bool privilege_enabled = false;
} g_exit_calls;

// Has ExitWindowsEx's signature so it can be swapped in through ReplaceExitWindows. The privilege
// is sampled during the call, so a test can tell that it was on then and off afterwards. Returning
// TRUE makes Finish act as if the session were ending.
BOOL WINAPI RecordExitWindows(UINT flags, DWORD reason) {
    ++g_exit_calls.count;
    g_exit_calls.flags = flags;
    g_exit_calls.reason = reason;
    g_exit_calls.privilege_enabled = ShutdownPrivilegeEnabled();
    return TRUE;
}

class Finalization : public ::testing::Test {
protected:
    void SetUp() override {
        // The record is a global shared by every test, so it is reset before each one.
        g_exit_calls = {};
        // The replacement comes before the assertions that can end SetUp early, so no test can
        // reach the real call. The previous function is kept so TearDown can put it back.
        replaced_ = CSystemShutdown::ReplaceExitWindows(RecordExitWindows);
        ASSERT_TRUE(tools_.loaded());
        ASSERT_TRUE(tltest::MakeFolders(context_.source_folder));
    }
    void TearDown() override { CSystemShutdown::ReplaceExitWindows(replaced_); }

    // The package installer stand-in under the program's name: it logs the commands it gets.
    void AddProgram(std::u16string_view name) {
        // FALSE lets a copy overwrite a file of the same name left by an earlier call in the same
        // test. The tools library is copied beside the program.
        ASSERT_TRUE(::CopyFileW(tltest::BuildPath(u"distribution/Tunevault/PackageInstaller.exe").wc(),
                                (context_.destination_folder + name).wc(), FALSE));
        ASSERT_TRUE(tltest::CopyToolsLibraryInto(context_.destination_folder));
    }
    // Reads the file that NoteExists checks; in these tests that path is Finish.txt under the
    // scratch Source folder.
    std::string NoteBytes() const { return tltest::ReadFileBytes(context_.FinishNotePath()); }
    bool NoteExists() const { return tltest::FileExists(context_.FinishNotePath()); }

    // Runs Finish with the restart confirmation answered by `answer`.
    bool FinishAnswering(int answer) {
        // Exactly one answer is queued, matching the single confirmation Finish asks for.
        prompts_.answers = {answer};
        return engine::Finish(engine::kFinishRestart, context_, prompts_);
    }

    // The named buttons are numbered in order, so kRestart is "Restart" and kCancel is "Cancel",
    // as the confirmation test checks.
    static constexpr int kRestart = tltools::IMessageService::kResultFirstNamed;
    static constexpr int kCancel = tltools::IMessageService::kResultFirstNamed + 1;
    tltest::ProductTools tools_;
    tltest::RecordingPrompts prompts_;
    tltest::RegistryCleanup run_once_{HKEY_CURRENT_USER, kRunOnceKey};
    CSystemShutdown::ExitWindowsCall replaced_ = nullptr;
    // Declared after tools_ because it is built from tools_'s install folder and scratch paths;
    // members are initialized in declaration order.
    engine::FinishContext context_{tools_.InstallFolder(), tools_.scratch().Path(u"Source\\"), u"Tonehall.exe"};
};

TEST_F(Finalization, PendingWorkGoesIntoTheSectionAndRunOnce) {
    engine::PendingOperations pending;
    // The delete entry sits between the two install entries, so the check below shows that each
    // kind is numbered separately.
    pending.files = {u"C:\\T\\Setup\\a.dll|C:\\T\\a.dll", u"_DELETEFILE|C:\\T\\old.dll",
                     u"C:\\T\\Setup\\b.exe|C:\\T\\b.exe"};
    pending.registrations = {u"_REGISTERFILE|C:\\T\\a.dll"};
    const TLString record = context_.destination_folder + journal::kInstallRecordName;
    // Creates an install record at the path held in `record` that contains only its header, so
    // PrepareFinish has a record to add the RunOnce entry to.
    ASSERT_TRUE(tools_.scratch().WriteFile(u"Installed\\"_tl + journal::kInstallRecordName, "TLIR0001\r\n"));

    // The file entries alone make a restart required; pending.restart_required is never set in
    // this test.
    const engine::FinishDecision decision = engine::PrepareFinish(pending, context_);
    EXPECT_TRUE(decision.restart_required);
    EXPECT_EQ(decision.action, engine::kFinishRestart);
    // The file entries move into the section and leave the list, while the registration stays in
    // the list as well as being written to the section.
    EXPECT_TRUE(pending.files.IsEmpty());
    EXPECT_EQ(pending.registrations.GetCount(), 1u);

    // b.exe is "Install File (1)" although it came third, because the delete entry has its own
    // counter. The "(absent)" rows show that no entry was written beyond the last one of each
    // kind.
    const std::pair<const char16_t*, const char16_t*> values[] = {
        {u"Install File (0)", u"C:\\T\\Setup\\a.dll|C:\\T\\a.dll"},
        {u"Install File (1)", u"C:\\T\\Setup\\b.exe|C:\\T\\b.exe"},
        {u"Delete File (0)", u"_DELETEFILE|C:\\T\\old.dll"},
        {u"Register File (0)", u"_REGISTERFILE|C:\\T\\a.dll"},
        {u"Install File (2)", u"(absent)"},
        {u"Delete File (1)", u"(absent)"},
    };
    for (const auto& [name, data] : values) EXPECT_EQ(FinalizeValue(name), data) << TLString(name);

    HKEY key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(kRunOnceKey), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    wchar_t data[1024] = {};
    DWORD type = 0, size = sizeof data;
    EXPECT_EQ(RegQueryValueExW(key, L"Install Wizard Completion", nullptr, &type, reinterpret_cast<BYTE*>(data), &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // Both the program path and the argument are quoted, so a destination containing spaces still
    // gives one path.
    const TLString expected = u"\""_tl + context_.destination_folder + u"PackageInstaller.exe\" \"/FinishInstall\"";
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(TLString(data), expected);
    // The size is in bytes and includes the terminating null, two bytes per UTF-16 unit; for
    // example, a command of 50 units gives 102.
    EXPECT_EQ(size, (expected.length() + 1) * 2);
    // The install record lists the entry, for an uninstall before the next log-on.
    const std::optional<std::vector<journal::Entry>> listed = journal::ReadRecord(record);
    ASSERT_TRUE(listed.has_value());
    EXPECT_TRUE(std::any_of(listed->begin(), listed->end(), [](const journal::Entry& entry) {
        return entry.kind == journal::EntryKind::kRegistryValue && entry.root == u"HKCU" &&
               entry.path.EqualsNoCase(kRunOnceKey) && entry.name == u"Install Wizard Completion";
    }));
}

TEST_F(Finalization, NothingPendingTouchesNeitherTheSectionNorRunOnce) {
    engine::PendingOperations pending;
    // With nothing pending, the action is to run the program unless no_run is set, and then
    // nothing is done. Neither call writes the section or the RunOnce value.
    EXPECT_EQ(engine::PrepareFinish(pending, context_).action, engine::kFinishRunProgram);
    context_.no_run = true;
    EXPECT_EQ(engine::PrepareFinish(pending, context_).action, engine::kFinishNothing);
    EXPECT_FALSE(KeyExists(kFinalizeKey));
    TLString command;
    EXPECT_FALSE(tltest::ReadRegistryString(HKEY_CURRENT_USER, kRunOnceKey, u"Install Wizard Completion", &command));
}

// The next log-on cannot finish what waits for it: the log says so at once.
TEST_F(Finalization, ARunOnceEntryThatCannotBeWrittenIsLoggedAsAnError) {
    engine::PendingOperations pending;
    pending.files = {u"C:\\T\\Setup\\a.dll|C:\\T\\a.dll"};
    // Taken before the call so LogContains only searches the lines written after this point.
    const uint64_t log_start = tltest::LogFileSize();
    {
        // The fault is scoped to the block, so only PrepareFinish's registry writes fail. The
        // action is still a restart even though the RunOnce entry cannot be written.
        const tlwin::PlantedFault denied(tlwin::FaultCall::kRegistryWrite, ERROR_ACCESS_DENIED);
        EXPECT_EQ(engine::PrepareFinish(pending, context_).action, engine::kFinishRestart);
    }
    TLString command;
    EXPECT_FALSE(tltest::ReadRegistryString(HKEY_CURRENT_USER, kRunOnceKey, u"Install Wizard Completion", &command));
    // Error 5 is the ERROR_ACCESS_DENIED planted above.
    EXPECT_TRUE(tltest::LogContains(GetCurrentProcessId(),
                                    u"error PrepareFinish: The RunOnce entry cannot be written (error 5)", log_start));
}

TEST(FinalizationWithoutSettings, RunOnceIsWrittenWhenTheSectionCannotBeHad) {
    const tltest::RecordingTools tools;  // offers no settings sections
    const tltest::RegistryCleanup run_once(HKEY_CURRENT_USER, kRunOnceKey);
    const tltest::RegistryCleanup settings(HKEY_CURRENT_USER, tltest::kProductSettingsKey);
    engine::PendingOperations pending;
    pending.files = {u"C:\\T\\Setup\\a.dll|C:\\T\\a.dll"};
    // The context is given literal paths, so the expected command below is built from "C:\\T\\".
    engine::PrepareFinish(pending, {u"C:\\T\\", u"C:\\S\\", u"Tonehall.exe"});
    TLString command;
    EXPECT_TRUE(tltest::ReadRegistryString(HKEY_CURRENT_USER, kRunOnceKey, u"Install Wizard Completion", &command));
    EXPECT_EQ(command, u"\"C:\\T\\PackageInstaller.exe\" \"/FinishInstall\"");
    // Without a settings section the pending entries have nowhere to go, yet the RunOnce command
    // is written anyway.
    EXPECT_FALSE(KeyExists(kFinalizeKey));
}

TEST_F(Finalization, InstalledProgramsRegisterThemselvesExceptInTheMediaServerEdition) {
    AddProgram(u"Tonehall.exe");
    AddProgram(u"TLService.exe");
    engine::PendingOperations pending;
    const uint64_t log_start = tltest::LogFileSize();
    // Nothing is pending; the programs run here come only from the destination folder's contents.
    engine::PrepareFinish(pending, context_);
    for (std::u16string_view program : {u"Tonehall.exe", u"TLService.exe"}) {
        EXPECT_EQ(tltest::ProgramLog(program, log_start), "/Register\r\n") << TLString(program);
        EXPECT_TRUE(tltest::LogContains(
            GetCurrentProcessId(),
            u"Filename: "_tl + context_.destination_folder + program + u" / Parameters: /Register", log_start))
            << TLString(program);
    }

    AddProgram(u"GantryServer.exe");
    // The main program changes to the media server one as well, and the expectations below show
    // that not even it is started.
    context_.main_program_file_name = u"GantryServer.exe";
    context_.media_server_edition = true;
    // A new starting point, so the lines logged by the first round are not counted.
    const uint64_t media_server_start = tltest::LogFileSize();
    engine::PrepareFinish(pending, context_);
    for (std::u16string_view program : {u"Tonehall.exe", u"TLService.exe", u"GantryServer.exe"})
        EXPECT_EQ(tltest::ProgramLog(program, media_server_start), "") << TLString(program);
}

TEST_F(Finalization, RunProgramWritesTheFinishNote) {
    AddProgram(u"Tonehall.exe");
    EXPECT_TRUE(engine::Finish(engine::kFinishRunProgram, context_, prompts_));
    // The note is a "TLFI0001" header line followed by the main program's full path, encoded as
    // UTF-16LE.
    const std::string expected =
        tlxml::EncodeFileText(u"TLFI0001\r\n"_tl + context_.MainProgramPath(), tlxml::TextEncoding::kUtf16LE);
    EXPECT_EQ(NoteBytes(), expected);
    // The read-only mark Finish puts on the destination folder cannot be seen here: Wine drops
    // FILE_ATTRIBUTE_READONLY for folders.
    EXPECT_EQ(g_exit_calls.count, 0);
}

TEST_F(Finalization, AnEarlierFinishNoteGoesWhenThisRunStartsNothing) {
    struct Case {
        int action;
        bool silent, program;
    };
    // The cases are: nothing to do with the program present; run program with the program absent;
    // silent run program; and silent restart. In each case Finish returns true and removes the
    // stale note.
    const Case cases[] = {{engine::kFinishNothing, false, true},
                          {engine::kFinishRunProgram, false, false},
                          {engine::kFinishRunProgram, true, true},
                          {engine::kFinishRestart, true, true}};
    for (const Case& c : cases) {
        // Written before every case: the same file NoteExists checks, standing for a note left by
        // an earlier run.
        ASSERT_TRUE(tools_.scratch().WriteFile(u"Source\\Finish.txt", "an earlier run's note"));
        // Removed each round so that c.program alone decides whether the main program exists; the
        // call simply fails when the file is already gone.
        DeleteFileW(context_.MainProgramPath().wc());
        if (c.program) AddProgram(u"Tonehall.exe");
        context_.silent = c.silent;
        EXPECT_TRUE(engine::Finish(c.action, context_, prompts_)) << c.action;
        EXPECT_FALSE(NoteExists()) << c.action << " silent " << c.silent;
    }
    // The silent restart case does not end the session either.
    EXPECT_EQ(g_exit_calls.count, 0);
}

TEST_F(Finalization, ConfirmedRestartEndsTheSessionWithTheShutdownPrivilege) {
    // Finish returns true once the restart is confirmed and the session-ending call has succeeded.
    EXPECT_TRUE(FinishAnswering(kRestart));
    ASSERT_EQ(prompts_.asked.size(), 1u);
    const tools::Prompt& asked = prompts_.asked[0];
    EXPECT_EQ(asked.title, u"Confirm Restart");
    EXPECT_EQ(asked.text,
              u"Please save your work and close any open programs.\r\n\r\n"
              u"Then click 'Restart' to restart your computer and finish installation.");
    EXPECT_EQ(asked.named_buttons, (std::vector<TLString>{u"Restart", u"Cancel"}));
    // Nobody there to answer: the computer is not restarted.
    EXPECT_EQ(asked.safe_answer, kCancel);
    ASSERT_EQ(g_exit_calls.count, 1);
    // EWX_FORCEIFHUNG is requested along with the reboot, and the reason is passed as 0.
    EXPECT_EQ(g_exit_calls.flags, static_cast<UINT>(EWX_REBOOT | EWX_FORCEIFHUNG));
    EXPECT_EQ(g_exit_calls.reason, 0u);
    // The privilege is on while the call runs, and the check after it shows that Finish turns it
    // off again.
    EXPECT_TRUE(g_exit_calls.privilege_enabled);
    EXPECT_FALSE(ShutdownPrivilegeEnabled());
    // A restart leaves no finish note.
    EXPECT_FALSE(NoteExists());
}

TEST_F(Finalization, DeclinedRestartStaysOnThePage) {
    // Declining makes Finish return false, and the session-ending call is never made.
    EXPECT_FALSE(FinishAnswering(kCancel));
    EXPECT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(g_exit_calls.count, 0);
}

// The language file translates the restart request as one text.
TEST_F(Finalization, ARestartRequestInGermanIsTranslatedWhole) {
    ASSERT_TRUE(tools::OpenSettingsSection(u"Properties").SetString(u"Language", u"German"));
    // The tools module is unloaded and loaded again after the language setting is stored, before
    // Finish asks its question.
    tltools::TLModuleLoader::Get().UnloadAll();
    ASSERT_TRUE(tltools::TLModuleLoader::Get().Load(tltools::kToolsSlot));
    // Declined so the test gets the prompt's text without ending the session.
    EXPECT_FALSE(FinishAnswering(kCancel));
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].title, u"Neustart bestätigen");
    EXPECT_EQ(prompts_.asked[0].text,
              u"Bitte speichern Sie Ihre Arbeit und schließen Sie alle geöffneten Programme.\r\n\r\n"
              u"Klicken Sie dann auf \"Neu starten\", um den Computer neu zu starten und die Installation "
              u"abzuschließen.");
    EXPECT_EQ(prompts_.asked[0].named_buttons, (std::vector<TLString>{u"Neu starten", u"Abbrechen"}));
}

// A finish note that cannot be written leaves the product to be started by hand: the log says so and
// no note is left behind.
TEST_F(Finalization, AFinishNoteThatCannotBeWrittenIsLoggedAsAnError) {
    AddProgram(u"Tonehall.exe");
    const uint64_t log_start = tltest::LogFileSize();
    {
        // Only file writes fail, and only inside this block; Finish still reports success.
        const tlwin::PlantedFault full(tlwin::FaultCall::kFileWrite, ERROR_DISK_FULL);
        EXPECT_TRUE(engine::Finish(engine::kFinishRunProgram, context_, prompts_));
    }
    EXPECT_FALSE(NoteExists());
    EXPECT_TRUE(tltest::LogContains(GetCurrentProcessId(), u"error Finish: Finish.txt cannot be written", log_start));
    // The success line is missing as well, so the log does not claim a note that was never
    // written.
    EXPECT_FALSE(tltest::LogContains(GetCurrentProcessId(), u"Finish.txt written", log_start));
}

}  // namespace
