// The finalize list, the RunOnce data, the restart decision and the finish note as data.
#include "engine/finalize/finalize_plan.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/xml/file_text.h"

namespace {

using engine::FinalizeValue;
using engine::PendingOperations;

// Turns the values into UTF-8 name and data pairs, so that whole lists compare in one EXPECT_EQ
// and print readably when they differ.
std::vector<std::pair<std::string, std::string>> AsText(const std::vector<FinalizeValue>& values) {
    std::vector<std::pair<std::string, std::string>> text;
    for (const FinalizeValue& value : values) text.emplace_back(value.name.ToUtf8(), value.data.ToUtf8());
    return text;
}

// Installs and deletions keep separate counters. The third record becomes "Install File (1)"
// because the deletion between did not advance the install counter, and each value's data is the
// whole record as given.
TEST(FinalizeList, InstallsAndDeletionsAreNumberedApartInListOrder) {
    PendingOperations pending;
    pending.files = {u"C:\\T\\Setup\\a.dll|C:\\T\\a.dll", u"_DELETEFILE|C:\\T\\old.dll",
                     u"C:\\T\\Setup\\b.exe|C:\\T\\b.exe"};
    // Registrations are numbered on their own list, starting again from 0.
    pending.registrations = {u"_REGISTERFILE|C:\\T\\a.dll", u"_REGISTERFILE|C:\\T\\c.ocx"};

    using Rows = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(AsText(engine::FinalizeFileValues(pending)), (Rows{
                                                               {"Install File (0)", "C:\\T\\Setup\\a.dll|C:\\T\\a.dll"},
                                                               {"Delete File (0)", "_DELETEFILE|C:\\T\\old.dll"},
                                                               {"Install File (1)", "C:\\T\\Setup\\b.exe|C:\\T\\b.exe"},
                                                           }));
    EXPECT_EQ(AsText(engine::FinalizeRegistrationValues(pending)),
              (Rows{
                  {"Register File (0)", "_REGISTERFILE|C:\\T\\a.dll"},
                  {"Register File (1)", "_REGISTERFILE|C:\\T\\c.ocx"},
              }));
    EXPECT_TRUE(engine::HasFinalizeWork(pending));
}

// Only the upper-case marker makes a deletion; "_deletefile" is numbered as an install.
TEST(FinalizeList, TheDeletionMarkerIsMatchedWithItsCase) {
    PendingOperations pending;
    pending.files = {u"_deletefile|C:\\T\\x.dll"};
    EXPECT_EQ(engine::FinalizeFileValues(pending)[0].name, u"Install File (0)");
}

// The restart flag alone is no finalize work; only a non-empty file or registration list is.
TEST(FinalizeList, EmptyListsLeaveNothingToDo) {
    PendingOperations pending;
    pending.restart_required = true;
    EXPECT_FALSE(engine::HasFinalizeWork(pending));
    pending.registrations = {u"_REGISTERFILE|C:\\T\\a.dll"};
    EXPECT_TRUE(engine::HasFinalizeWork(pending));
}

// The folder already ends in a backslash, so the program name follows it directly; the program
// path and the switch are quoted separately.
TEST(RunOnce, CommandQuotesTheProgramAndTheSwitch) {
    const TLString command = engine::RunOnceCommand(u"C:\\Program Files\\Tonehall 27\\");
    EXPECT_EQ(command, u"\"C:\\Program Files\\Tonehall 27\\PackageInstaller.exe\" \"/FinishInstall\"");
}

// Only the first bar splits a record: later bars stay in the second part, a missing bar gives an
// empty second part, and empty parts on either side are kept as they are.
TEST(PendingRecords, SplitAtTheFirstBar) {
    struct Case {
        std::u16string_view record, first, second;
    };
    const Case cases[] = {
        {u"C:\\S\\a.dll|C:\\D\\a.dll", u"C:\\S\\a.dll", u"C:\\D\\a.dll"},
        {u"_DELETEFILE|C:\\D\\x|y", u"_DELETEFILE", u"C:\\D\\x|y"},
        {u"C:\\S\\pkg.qvp|", u"C:\\S\\pkg.qvp", u""},
        {u"|C:\\D\\a.dll", u"", u"C:\\D\\a.dll"},
        {u"no bar", u"no bar", u""},
    };
    for (const Case& c : cases) {
        const engine::PendingRecord record = engine::SplitPendingRecord(TLString(c.record));
        EXPECT_EQ(record.first, c.first) << TLString(c.record);
        EXPECT_EQ(record.second, c.second) << TLString(c.record);
    }
}

// One row of the finish table: the pending file records, the restart flag, the no_run and
// tools_available arguments to DecideFinish, and the restart and action expected back.
struct DecisionCase {
    const char* name;
    std::vector<std::u16string_view> files;
    bool restart_flag;
    bool no_run;
    bool tools_available;
    bool restart;
    int action;
};

class FinishDecisionTable : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(FinishDecisionTable, RestartAndAction) {
    const DecisionCase& c = GetParam();
    PendingOperations pending;
    for (std::u16string_view file : c.files) pending.files.Add(TLString(file));
    pending.restart_required = c.restart_flag;
    const engine::FinishDecision decision = engine::DecideFinish(pending, c.no_run, c.tools_available);
    EXPECT_EQ(decision.restart_required, c.restart);
    EXPECT_EQ(decision.action, c.action);
}

// The shell extension's target is written with ".DLL" in upper case.
constexpr std::u16string_view kShellExtension = u"C:\\T\\Setup\\TLShellExt.dll|C:\\T\\TLShellExt.DLL";
constexpr std::u16string_view kProgram = u"C:\\T\\Setup\\Tonehall.exe|C:\\T\\Tonehall.exe";

// A restart outranks no_run ("FlagAlone", "PendingDeletion"). The shell extension needs no restart
// unless tools_available is false or another file is pending with it. Records with an empty first
// part or no bar do not force a restart.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinishDecisionTable,
    ::testing::Values(
        DecisionCase{"NothingPending", {}, false, false, true, false, engine::kFinishRunProgram},
        DecisionCase{"NothingPendingNoRun", {}, false, true, true, false, engine::kFinishNothing},
        DecisionCase{"FlagAlone", {}, true, true, true, true, engine::kFinishRestart},
        DecisionCase{"PendingProgram", {kProgram}, false, false, true, true, engine::kFinishRestart},
        DecisionCase{
            "PendingDeletion", {u"_DELETEFILE|C:\\T\\old.dll"}, false, true, true, true, engine::kFinishRestart},
        DecisionCase{"ShellExtensionAlone", {kShellExtension}, false, false, true, false, engine::kFinishRunProgram},
        DecisionCase{
            "ShellExtensionWithoutTools", {kShellExtension}, false, false, false, true, engine::kFinishRestart},
        DecisionCase{
            "ShellExtensionAndProgram", {kShellExtension, kProgram}, false, false, true, true, engine::kFinishRestart},
        DecisionCase{
            "BarFirstIsNoRecord", {u"|C:\\T\\a.dll", u"no bar"}, false, false, true, false, engine::kFinishRunProgram}),
    [](const auto& info) { return std::string(info.param.name); });

// With the second argument true, no action confirms a restart or writes the note.
TEST(FinishPlan, SilentNeverRestartsNorWritesTheNote) {
    for (int action : {engine::kFinishNothing, engine::kFinishRestart, engine::kFinishRunProgram}) {
        const engine::FinishPlan plan = engine::PlanFinish(action, true, true);
        EXPECT_FALSE(plan.confirm_restart) << action;
        EXPECT_FALSE(plan.write_note) << action;
    }
}

// Run-program writes the note only when the program exists, and 7, which is none of the three
// actions, does nothing.
TEST(FinishPlan, EachActionDoesItsOneThing) {
    struct Case {
        int action;
        bool program_exists, restart, note;
    };
    const Case cases[] = {
        {engine::kFinishNothing, true, false, false},
        {engine::kFinishRestart, true, true, false},
        {engine::kFinishRunProgram, true, false, true},
        {engine::kFinishRunProgram, false, false, false},
        {7, true, false, false},
    };
    for (const Case& c : cases) {
        const engine::FinishPlan plan = engine::PlanFinish(c.action, false, c.program_exists);
        EXPECT_EQ(plan.confirm_restart, c.restart) << c.action;
        EXPECT_EQ(plan.write_note, c.note) << c.action;
    }
}

// Expected: the FF FE byte order mark, then the header line as UTF-16LE with CR LF (20 bytes),
// then the path's 10 characters, with É as C9 00, and no line end. The lengths are passed because
// the literals hold zero bytes, and each "0\0" is a separate literal so that "\0" followed by "0"
// is not read as one octal escape.
TEST(FinishNote, ByteOrderMarkHeaderAndPathWithoutLineEnd) {
    const std::string bytes =
        tlxml::EncodeFileText(engine::FinishNoteText(u"C:\\T\\\u00c9.exe"), tlxml::TextEncoding::kUtf16LE);
    const std::string expected = std::string("\xFF\xFE", 2) +
                                 std::string(
                                     "T\0L\0F\0I\0"
                                     "0\0"
                                     "0\0"
                                     "0\0"
                                     "1\0"
                                     "\r\0\n\0",
                                     20) +
                                 std::string("C\0:\0\\\0T\0\\\0\xC9\0.\0e\0x\0e\0", 20);
    EXPECT_EQ(bytes, expected);
}

}  // namespace
