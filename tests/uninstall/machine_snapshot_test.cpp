// The whole machine before and after runs that must leave it as it was: a run refused before it
// installs anything, a run cancelled before the copy, and an install followed by an uninstall. Every
// registry value below both "Software" keys and every file and folder of the drive (by size and time)
// is compared; only the person's kept settings and library and the log may differ.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "core/windows/registry.h"
#include "engine/journal/entry_json.h"
#include "engine/journal/journal.h"
#include "product/uninstall/uninstall_app.h"
#include "tests/app/distribution_fixture.h"
#include "tests/copy/copy_test_support.h"
#include "tests/support/win_test_support.h"
#include "tests/support/wizard_driver.h"

namespace {

const TLString kDestination = tltest::InstalledProductCleanup::kDestination;

// Every file and folder below `folder` with its size and last write time, by its path.
void ListFolder(const TLString& folder, const std::string& path, tltest::TreeSnapshot& out) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + u"\\*").wc(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const TLString name(data.cFileName);
        if (name == u"." || name == u"..") continue;
        const std::string relative = path + "\\" + name.ToUtf8();
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            out[relative] = "(folder)";
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                ListFolder(folder + u"\\" + name, relative, out);
        } else {
            out[relative] = std::to_string((uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow) + " " +
                            std::to_string(data.ftLastWriteTime.dwHighDateTime) + ":" +
                            std::to_string(data.ftLastWriteTime.dwLowDateTime);
        }
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

// The machine as the runs could change it. The tests' own scratch folders and Wine's are not its.
tltest::TreeSnapshot Machine() {
    tltest::TreeSnapshot machine;
    for (const auto& [root, word] : {std::pair{HKEY_LOCAL_MACHINE, "HKLM"}, std::pair{HKEY_CURRENT_USER, "HKCU"}})
        for (auto& [path, data] : tltest::RegistrySnapshot(root, u"Software"))
            machine[std::string(word) + "\\Software" + path] = std::move(data);
    ListFolder(u"C:", "C:", machine);
    std::erase_if(machine, [](const auto& line) { return line.first.starts_with("C:\\tltest"); });
    return machine;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// What differs, one line each, leaving out what `allowed` says may differ.
std::string Differences(const tltest::TreeSnapshot& before, const tltest::TreeSnapshot& after,
                        const std::function<bool(const std::string&)>& allowed) {
    std::string lines;
    const auto add = [&](const char* what, const std::string& path) {
        if (!allowed(Lower(path))) lines += what + path + "\n";
    };
    for (const auto& [path, data] : after)
        if (!before.count(path))
            add("made: ", path);
        else if (before.at(path) != data)
            add("changed: ", path);
    for (const auto& [path, data] : before)
        if (!after.count(path)) add("gone: ", path);
    return lines;
}

// The log, and what Wine keeps of its own session (the first window of a session sets it).
bool IsTheLogOrWines(const std::string& path) {
    return path.ends_with("\\temp\\tonehall setup.log") || path.starts_with("hkcu\\software\\wine\\");
}

// Each test starts on a machine that has never seen the product or its maker.
class MachineSnapshot : public ::testing::Test {
protected:
    tltest::InstalledProductCleanup installed_;
    tltest::PendingRenamesGuard renames_;
    tltest::KeySetAside machine_settings_{HKEY_LOCAL_MACHINE, u"Software\\C. Orvane"};
    tltest::KeySetAside user_settings_{HKEY_CURRENT_USER, u"Software\\C. Orvane"};
    tltest::Distribution distribution_;
};

TEST_F(MachineSnapshot, RefusedDestinationChangesNothing) {
    const tltest::TreeSnapshot before = Machine();
    tltest::StartedProgram setup(distribution_.SetupExe(), u"/Silent /NoMessageBoxes /ResultCode /Dir=C:\\windows\\");
    const tltest::ProgramResult result = setup.Wait(120000);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exit_code, 1603u);
    EXPECT_EQ(Differences(before, Machine(), IsTheLogOrWines), "");
}

TEST_F(MachineSnapshot, WizardCancelledBeforeTheCopyChangesNothing) {
    const tltest::TreeSnapshot before = Machine();
    tltest::StartedProgram setup(distribution_.SetupExe(), u"/ResultCode");
    EXPECT_EQ(tltest::CloseWizardAndWait(setup).exit_code, 1602u);
    EXPECT_EQ(Differences(before, Machine(), IsTheLogOrWines), "");
}

void InstallAndUninstall(const tltest::Distribution& distribution) {
    tltest::StartedProgram setup(distribution.SetupExe(), u"/Silent /NoRun");
    ASSERT_TRUE(setup.Wait(120000).finished);
    ASSERT_TRUE(tltest::FileExists(kDestination + u"Install Record.tlr"));
    tltest::StartedProgram uninstaller(kDestination + u"TLMediaUninstall.exe", u"/Silent");
    const tltest::ProgramResult removed = uninstaller.Wait(60000);
    ASSERT_TRUE(removed.finished);
    EXPECT_EQ(removed.exit_code, static_cast<DWORD>(uninstall::kExitRemoved));
    // The uninstaller's copy removes the product's folder once the uninstaller has ended.
    for (int poll = 0; poll < 600 && GetFileAttributesW(kDestination.wc()) != INVALID_FILE_ATTRIBUTES; ++poll) Sleep(50);
    EXPECT_EQ(GetFileAttributesW(kDestination.wc()), INVALID_FILE_ATTRIBUTES);
}

// The person's settings and library stay (nobody ticked the box); everything else the install made
// goes, the maker's keys included, once the uninstaller's copy has gone at the restart.
TEST_F(MachineSnapshot, InstallAndUninstallLeaveOnlyThePersonsSettings) {
    // Earlier installs in the prefix, never uninstalled, left their files, shortcuts, COM classes and
    // backups behind: a first round takes them away, so that the second starts from a machine where
    // the product was never left installed.
    for (const char16_t* folder : {u"C:\\windows\\system32\\", u"C:\\windows\\syswow64\\"})
        for (const char16_t* file : {u"TLRuntimeHelper.dll", u"Tonehall Launcher.exe", u"TLAudioCodec.dll"})
            DeleteFileW((TLString(folder) + file).wc());
    DeleteFileW(L"C:\\windows\\Fonts\\DejaVuSans.ttf");
    InstallAndUninstall(distribution_);
    ASSERT_TRUE(tltest::RunAndWait(u"C:\\windows\\system32\\wineboot.exe", u"-r", 120000).finished);
    // The maker's key was not there before the first round either.
    EXPECT_FALSE(tlwin::RegistryKey::Open(HKEY_LOCAL_MACHINE, u"Software\\C. Orvane").IsOpen());
    const tltest::TreeSnapshot before = Machine();

    InstallAndUninstall(distribution_);
    ASSERT_TRUE(tltest::RunAndWait(u"C:\\windows\\system32\\wineboot.exe", u"-r", 120000).finished);
    const auto persons = [](const std::string& path) {
        return IsTheLogOrWines(path) || path.starts_with("hkcu\\software\\c. orvane") ||
               path.find("\\appdata\\roaming\\c. orvane") != std::string::npos;
    };
    EXPECT_EQ(Differences(before, Machine(), persons), "");
}

// A text field of a plan's line, with the escapes a path or key can hold undone; "" when it has none.
std::string Field(const std::string& line, const std::string& name) {
    const std::string start = "\"" + name + "\":\"";
    size_t at = line.find(start);
    if (at == std::string::npos) return std::string();
    std::string value;
    for (at += start.size(); at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) ++at;
        value += line[at];
    }
    return value;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A record line's word and place, as a plan's line names them.
std::string Place(const std::string& record, const std::string& path, const std::string& root, const std::string& key,
                  const std::string& name) {
    return Lower(record + "|" + (root.empty() ? path : root + "\\" + key + "|" + name));
}

std::string Place(const journal::Entry& entry) {
    const bool value = entry.kind == journal::EntryKind::kRegistryValue;
    return Place(journal::EntryKindWord(entry.kind).ToUtf8(), entry.path.ToUtf8(), entry.root.ToUtf8(),
                 entry.path.ToUtf8(), value ? entry.name.ToUtf8() : std::string());
}

// A plan changes nothing; the install that follows it leaves only record lines that the plan names,
// or whose kind a step the plan names as not predicted may leave. What the program files' copy, the
// COM servers and the uninstall entry leave must be named line by line. The uninstall's plan changes
// nothing either and names every file the uninstall then removes.
TEST_F(MachineSnapshot, APlanChangesNothingAndNamesWhatTheInstallRecords) {
    const TLString plan_file = distribution_.scratch().Path(u"install plan.jsonl");
    const tltest::TreeSnapshot before = Machine();
    tltest::StartedProgram planned(distribution_.SetupExe(),
                                   u"/Silent /NoMessageBoxes /ResultCode /NoRun /Plan=\"" + plan_file + u"\"");
    const tltest::ProgramResult plan_result = planned.Wait(120000);
    ASSERT_TRUE(plan_result.finished);
    EXPECT_EQ(plan_result.exit_code, 0u);
    EXPECT_EQ(Differences(before, Machine(), IsTheLogOrWines), "");

    std::set<std::string> predicted;
    std::set<std::string> not_predicted_kinds;
    for (const std::string& line : Lines(tltest::ReadFileBytes(plan_file))) {
        ASSERT_TRUE(line.starts_with("{\"kind\":\"") && line.ends_with("}")) << line;
        if (Field(line, "kind") == "not-predicted") {
            std::istringstream words(Field(line, "records"));
            for (std::string word; words >> word;) not_predicted_kinds.insert(word);
        } else if (!Field(line, "record").empty()) {
            predicted.insert(Place(Field(line, "record"), Field(line, "path"), Field(line, "root"), Field(line, "key"),
                                   Field(line, "name")));
        }
    }
    ASSERT_FALSE(predicted.empty());

    tltest::StartedProgram setup(distribution_.SetupExe(), u"/Silent /NoMessageBoxes /ResultCode /NoRun");
    ASSERT_TRUE(setup.Wait(120000).finished);
    const std::optional<std::vector<journal::Entry>> record = journal::ReadRecord(kDestination + u"Install Record.tlr");
    ASSERT_TRUE(record);
    const std::string uninstall_key = "hklm\\software\\microsoft\\windows\\currentversion\\uninstall\\";
    for (const journal::Entry& entry : *record) {
        const std::string place = Place(entry);
        if (predicted.count(place)) continue;
        // The program files, the system files and fonts, the servers among them and the uninstall entry.
        const std::string path = Lower(entry.path.ToUtf8());
        const bool must_be_named = entry.kind == journal::EntryKind::kRegisteredServer ||
                                   (entry.root.empty() && (path.starts_with(Lower(kDestination.ToUtf8())) ||
                                                           path.starts_with("c:\\windows\\"))) ||
                                   Lower(entry.root.ToUtf8() + "\\" + entry.path.ToUtf8()).starts_with(uninstall_key);
        EXPECT_FALSE(must_be_named) << place;
        EXPECT_TRUE(not_predicted_kinds.count(journal::EntryKindWord(entry.kind).ToUtf8())) << place;
    }

    // Planned again over the install: its files are replaced, and a system file as new as the
    // distribution's stays, with the versions that decided it.
    const tltest::TreeSnapshot installed = Machine();
    const TLString again_file = distribution_.scratch().Path(u"plan again.jsonl");
    tltest::StartedProgram again(distribution_.SetupExe(), u"/Silent /NoMessageBoxes /NoRun /Plan=\"" + again_file + u"\"");
    ASSERT_TRUE(again.Wait(120000).finished);
    std::map<std::string, std::string> again_lines;
    for (const std::string& line : Lines(tltest::ReadFileBytes(again_file)))
        again_lines.emplace(Lower(Field(line, "path")), line);  // a file's own line comes before its server's
    const std::string program = again_lines[Lower((kDestination + u"TLMediaUninstall.exe").ToUtf8())];
    EXPECT_EQ(Field(program, "kind"), "replace") << program;
    EXPECT_EQ(Field(program, "record"), "replaced-file") << program;
    // The checks would stop the installed service: a plan names it and leaves it running.
    EXPECT_NE(tltest::ReadFileBytes(again_file).find("TLService.exe\\\" /Stop\""), std::string::npos);
    const std::string codec = again_lines["c:\\windows\\system32\\tlaudiocodec.dll"];
    EXPECT_EQ(Field(codec, "kind"), "keep") << codec;
    EXPECT_FALSE(Field(codec, "source-version").empty()) << codec;
    EXPECT_EQ(Field(codec, "source-version"), Field(codec, "installed-version")) << codec;

    const TLString uninstall_plan = distribution_.scratch().Path(u"uninstall plan.jsonl");
    tltest::StartedProgram plan_removal(kDestination + u"TLMediaUninstall.exe", u"/Plan=\"" + uninstall_plan + u"\"");
    const tltest::ProgramResult removal_plan_result = plan_removal.Wait(60000);
    ASSERT_TRUE(removal_plan_result.finished);
    EXPECT_EQ(removal_plan_result.exit_code, static_cast<DWORD>(uninstall::kExitRemoved));
    EXPECT_EQ(Differences(installed, Machine(), IsTheLogOrWines), "");
    std::vector<TLString> deleted;
    for (const std::string& line : Lines(tltest::ReadFileBytes(uninstall_plan)))
        if (Field(line, "kind") == "delete-file") deleted.push_back(TLString::FromUtf8(Field(line, "path")));
    ASSERT_FALSE(deleted.empty());
    for (const TLString& file : deleted) EXPECT_TRUE(tltest::FileExists(file)) << file.ToUtf8();

    tltest::StartedProgram uninstaller(kDestination + u"TLMediaUninstall.exe", u"/Silent");
    ASSERT_TRUE(uninstaller.Wait(60000).finished);
    for (int poll = 0; poll < 600 && GetFileAttributesW(kDestination.wc()) != INVALID_FILE_ATTRIBUTES; ++poll) Sleep(50);
    for (const TLString& file : deleted) EXPECT_FALSE(tltest::FileExists(file)) << file.ToUtf8();
}

}  // namespace
