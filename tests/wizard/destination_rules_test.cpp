/*
 * Table tests of the destination rules that need no disk. ProposeDestination picks the first
 * available folder in order: the existing installation, the remembered folder, the configured
 * folder, then a default under Program Files. CheckDestination returns the first rule a folder
 * breaks; it reaches the disk only through the make_folder and free_space callbacks, which the
 * test fakes, records and replays. MessageFor's title and text are checked with an item callback
 * that shows which item each place names, and RefusalEndsRun is checked over its three inputs.
 */
#include "wizard/rules/destination_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using wizard_rules::DestinationProblem;

// The three flags go into the InstallSession, and the four folders go into ProposalFacts. An empty
// expected value means that nothing is proposed.
struct ProposalCase {
    const char* name;
    bool portable, existing, found_32bit;
    std::u16string_view existing_folder, remembered, configured, program_files;
    std::u16string_view expected;
};

class ProposalTable : public ::testing::TestWithParam<ProposalCase> {};

TEST_P(ProposalTable, FirstRuleWithAFolderWins) {
    const ProposalCase& c = GetParam();
    InstallSession session;
    session.PortableMode = c.portable;
    session.ExistingInstallationFound = c.existing;
    session.Is32BitInstallationFound = c.found_32bit;
    // The last member is the product's folder name, which the default proposals end with.
    const wizard_rules::ProposalFacts facts{TLString(c.existing_folder), TLString(c.remembered), TLString(c.configured),
                                            TLString(c.program_files), u"Tonehall 27"_tl};
    EXPECT_EQ(wizard_rules::ProposeDestination(session, facts), c.expected);
}

// A portable run proposes nothing. A set existing flag with no folder falls through to the
// remembered folder, whose doubled backslash is collapsed. A remembered folder under "Program
// Files (x86)", or one beside a found 32-bit installation, gives way to the configured folder.
// With nothing else, the default is built under the given Program Files, or under "C:\Program
// Files\" when that is empty.
INSTANTIATE_TEST_SUITE_P(
    Machines, ProposalTable,
    ::testing::Values(ProposalCase{"PortableProposesNothing", true, true, false, u"D:\\Old", u"D:\\Kept", u"C:\\Cfg",
                                   u"", u""},
                      ProposalCase{"ExistingInstallation", false, true, false, u"D:\\Old", u"D:\\Kept", u"C:\\Cfg", u"",
                                   u"D:\\Old\\"},
                      ProposalCase{"ExistingFlagWithoutFolder", false, true, false, u"", u"D:\\Kept\\\\", u"C:\\Cfg",
                                   u"", u"D:\\Kept\\"},
                      ProposalCase{"Remembered", false, false, false, u"", u"D:\\Kept", u"C:\\Cfg", u"", u"D:\\Kept\\"},
                      ProposalCase{"RememberedAmong32BitProgramsIsIgnored", false, false, false, u"",
                                   u"C:\\Program Files (x86)\\Tonehall 27\\", u"C:\\Cfg\\", u"", u"C:\\Cfg\\"},
                      ProposalCase{"RememberedIgnoredBeside32BitInstallation", false, false, true, u"", u"D:\\Kept",
                                   u"C:\\Cfg", u"", u"C:\\Cfg\\"},
                      ProposalCase{"DefaultUnderProgramFiles", false, false, false, u"", u"", u"", u"E:\\Programs",
                                   u"E:\\Programs\\C Orvane\\Tonehall 27\\"},
                      ProposalCase{"DefaultWhenProgramFilesIsUnknown", false, false, false, u"", u"", u"", u"",
                                   u"C:\\Program Files\\C Orvane\\Tonehall 27\\"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here 1 << 20 is 1048576, so 30 * kMiB is 31457280 bytes, well within int64_t.
constexpr int64_t kMiB = 1 << 20;

// By default a folder can be made and has 100 MiB free, so a case changes these only to reach the
// make or space rules.
struct CheckCase {
    const char* name;
    std::u16string_view folder;
    DestinationProblem expected;
    int64_t free_bytes = 100 * kMiB;
    bool can_make = true;
};

class CheckTable : public ::testing::TestWithParam<CheckCase> {};

// The text checks run before anything is made on disk, and the free space is asked of a folder that
// exists by then.
TEST_P(CheckTable, FirstFailingRuleGivesTheProblem) {
    const CheckCase& c = GetParam();
    std::vector<std::string> acts;
    wizard_rules::DestinationFacts facts;
    facts.windows_folder = u"C:\\windows\\"_tl;
    facts.preexisting_program_folders = {u"D:\\Apps\\Tonehall Radio\\"_tl, u"\\\\nas\\media\\Tonehall Tools\\"_tl};
    facts.shell_folders = {u"C:\\users\\bob\\"_tl, u"C:\\users\\bob\\Documents\\"_tl, u"C:\\Program Files\\"_tl,
                           u"C:\\ProgramData\\"_tl};
    // Each fake logs its call, so the test can check which disk steps ran and in what order.
    facts.make_folder = [&](const TLString& folder) {
        acts.push_back("make " + folder.ToUtf8());
        return c.can_make;
    };
    facts.free_space = [&](const TLString& folder) {
        acts.push_back("free " + folder.ToUtf8());
        return c.free_bytes;
    };
    const TLString folder(c.folder);
    EXPECT_EQ(wizard_rules::CheckDestination(folder, facts), c.expected);

    std::vector<std::string> expected_acts;
    // This relies on the enum order: every problem from kNotCreated on arises only after the text
    // checks pass. A folder is therefore made exactly then, and free space is asked only after a
    // successful make. For example, CannotBeMade expects just "make E:\Tonehall\".
    if (c.expected == DestinationProblem::kNone || c.expected >= DestinationProblem::kNotCreated)
        expected_acts.push_back("make " + folder.ToUtf8());
    if (c.expected == DestinationProblem::kNone || c.expected == DestinationProblem::kLowDiskSpace)
        expected_acts.push_back("free " + folder.ToUtf8());
    EXPECT_EQ(acts, expected_acts);
}

// Windows starts no program whose path reaches 260 units: "PackageInstaller.exe" (20 units) must fit
// after the folder.
const std::u16string kLongestFolder = u"C:\\" + std::u16string(235, u'x') + u"\\";
// kLongestFolder is 3 + 235 + 1 = 239 units, and adding the 20 gives 259. This folder is one unit
// more, reaching the 260 that is refused.
const std::u16string kTooLongFolder = u"C:\\" + std::u16string(236, u'x') + u"\\";

// Comparisons ignore case and go by whole names. A preexisting program's own folder and any folder
// above it are refused, while folders inside it or beside it are allowed. "\\nas\media\" is
// treated like a drive root. Free space below 30 MiB is refused; exactly 30 MiB, or -1 for
// unknown, passes.
INSTANTIATE_TEST_SUITE_P(
    Folders, CheckTable,
    ::testing::Values(
        CheckCase{"Empty", u"", DestinationProblem::kEmpty},
        // Windows would join these to the process's current folder.
        CheckCase{"BareName", u"Tonehall\\", DestinationProblem::kRelative},
        CheckCase{"UpFromTheCurrentFolder", u"..\\x\\", DestinationProblem::kRelative},
        CheckCase{"RootOfTheCurrentDrive", u"\\Tonehall\\", DestinationProblem::kRelative},
        CheckCase{"DriveWithoutItsRoot", u"C:Tonehall\\", DestinationProblem::kRelative},
        CheckCase{"DriveWithForwardSlash", u"E:/Tonehall/", DestinationProblem::kNone},
        CheckCase{"DriveRoot", u"C:\\", DestinationProblem::kDriveRoot},
        CheckCase{"DriveRootWithSeveralBackslashes", u"C:\\\\\\", DestinationProblem::kDriveRoot},
        CheckCase{"ShareRoot", u"\\\\nas\\media\\", DestinationProblem::kDriveRoot},
        CheckCase{"WindowsFolderItself", u"C:\\windows\\", DestinationProblem::kWindowsFolder},
        CheckCase{"InsideWindowsInAnotherCase", u"c:\\WINDOWS\\System32\\Tonehall\\",
                  DestinationProblem::kWindowsFolder},
        CheckCase{"BesideWindowsWithTheSameStart", u"C:\\WindowsApps\\Tonehall\\", DestinationProblem::kNone},
        // A person's own folders and the folders of all programs, themselves but not what lies in them.
        CheckCase{"ProfileFolder", u"C:\\Users\\Bob\\", DestinationProblem::kShellFolder},
        CheckCase{"DocumentsFolder", u"c:\\users\\bob\\documents\\", DestinationProblem::kShellFolder},
        CheckCase{"ProgramFilesItself", u"C:\\Program Files\\", DestinationProblem::kShellFolder},
        CheckCase{"ProgramData", u"C:\\ProgramData\\", DestinationProblem::kShellFolder},
        CheckCase{"FolderOfOnesOwnInTheProfile", u"C:\\users\\bob\\Tonehall\\", DestinationProblem::kNone},
        CheckCase{"FolderInProgramFiles", u"C:\\Program Files\\Tonehall 27\\", DestinationProblem::kNone},
        CheckCase{"PreexistingProgramFolder", u"d:\\apps\\tonehall radio\\", DestinationProblem::kPreexistingProgram},
        CheckCase{"ParentOfPreexistingProgram", u"D:\\Apps\\", DestinationProblem::kPreexistingProgram},
        CheckCase{"ShareFolderBesidePreexistingProgram", u"\\\\nas\\media\\Tonehall\\", DestinationProblem::kNone},
        CheckCase{"ShareFolderAbovePreexistingProgram", u"\\\\NAS\\media\\Tonehall Tools\\",
                  DestinationProblem::kPreexistingProgram},
        CheckCase{"InsidePreexistingProgram", u"D:\\Apps\\Tonehall Radio\\Mine\\", DestinationProblem::kNone},
        CheckCase{"NameSharingThePreexistingStart", u"D:\\Apps\\Tonehall\\", DestinationProblem::kNone},
        CheckCase{"LongestItsProgramsStartFrom", kLongestFolder, DestinationProblem::kNone},
        CheckCase{"OneUnitTooLong", kTooLongFolder, DestinationProblem::kTooLong},
        CheckCase{"CannotBeMade", u"E:\\Tonehall\\", DestinationProblem::kNotCreated, 100 * kMiB, false},
        CheckCase{"TwentyFiveMiBFree", u"E:\\Tonehall\\", DestinationProblem::kLowDiskSpace, 25 * kMiB},
        CheckCase{"OneByteShortOfThirtyMiB", u"E:\\Tonehall\\", DestinationProblem::kLowDiskSpace, 30 * kMiB - 1},
        CheckCase{"ThirtyMiBFree", u"E:\\Tonehall\\", DestinationProblem::kNone, 30 * kMiB},
        CheckCase{"FreeSpaceUnknown", u"E:\\Tonehall\\", DestinationProblem::kNone, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The callback turns each item into "Name" plus its number. The invalid-folder texts thus show
// item 0, the create error item 2, and the disk space text item 1.
TEST(DestinationMessages, TitlesTextsAndTheProductNameEachNames) {
    struct Case {
        DestinationProblem problem;
        std::u16string_view title, text;
    };
    const Case cases[] = {
        {DestinationProblem::kEmpty, u"Invalid Destination Folder",
         u"Name0 can not be installed to an empty folder.\r\n\r\nPlease enter a new destination folder."},
        {DestinationProblem::kDriveRoot, u"Invalid Destination Folder",
         u"Name0 can not be installed to the root of a drive.\r\n\r\nPlease enter a new destination folder."},
        {DestinationProblem::kWindowsFolder, u"Invalid Destination Folder",
         u"Name0 can not be installed in the Windows folder.\r\n\r\nPlease enter a new destination folder."},
        {DestinationProblem::kPreexistingProgram, u"Invalid Destination Folder",
         u"Name0 can not be installed where a pre-existing program is installed.\r\n\r\n"
         u"Please enter a new destination folder."},
        {DestinationProblem::kTooLong, u"Invalid Destination Folder",
         u"Name0 can not be installed to a folder with a path this long.\r\n\r\n"
         u"Please enter a new destination folder."},
        {DestinationProblem::kNotCreated, u"Error", u"Failed to create Name2 directory."},
        {DestinationProblem::kLowDiskSpace, u"Insufficient Disk Space",
         u"There is not enough free space on this drive to install Name1.\r\n\r\n"
         u"Name1 installation requires at least 20 MB of free disk space.\r\n\r\n"
         u"Please select a different drive or free more space on the selected drive."},
    };
    for (const Case& c : cases) {
        const wizard_rules::DestinationMessage message =
            wizard_rules::MessageFor(c.problem, [](tools::Item item) { return TLString::Format(u"Name%d", static_cast<int>(item)); });
        EXPECT_EQ(message.title, c.title);
        EXPECT_EQ(message.text, c.text);
    }
}

// Only a Silent run with nobody to correct the folder on the page ends at a refusal.
TEST(DestinationRefusal, EndsOnlySilentRunsGivenTheirFolderOrUnwatched) {
    struct Case {
        bool silent, folder_switch, no_message_boxes, ends;
    };
    // A run ends only when it is Silent and also has either a folder switch or no message boxes.
    // Non-silent runs never end here, whatever else is set.
    const Case cases[] = {
        {false, false, false, false}, {false, true, true, false}, {true, false, false, false},
        {true, true, false, true},    {true, false, true, true},  {true, true, true, true},
    };
    for (const Case& c : cases) {
        InstallSession session;
        session.Silent = c.silent;
        session.NoMessageBoxes = c.no_message_boxes;
        // Any non-empty switch value counts; the folder given here is only text.
        if (c.folder_switch) session.DestinationSwitch = u"C:\\Windows\\Tonehall";
        EXPECT_EQ(wizard_rules::RefusalEndsRun(session), c.ends) << c.silent << c.folder_switch << c.no_message_boxes;
    }
}

}  // namespace
