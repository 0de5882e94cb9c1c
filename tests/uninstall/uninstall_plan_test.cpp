// What the uninstaller decides from an install record: which paths are the product's to remove, the
// order of the undo steps, and when a value is put back.
#include <gtest/gtest.h>

#include "product/uninstall/uninstall_plan.h"
#include "product/uninstall/uninstall_plan_lines.h"

namespace {

using journal::Entry;
using journal::EntryKind;
using journal::PathEntry;
using uninstall::StepKind;

// Each call builds fresh places, so a test can take a copy and change one field, as the
// shared-system-files case below does. The folders all end in a backslash, and the system and
// fonts folders count only for the two names listed in system_file_names.
uninstall::ProductPlaces Places() {
    uninstall::ProductPlaces places;
    places.destination = u"C:\\Program Files\\Corvane\\Tonehall 27\\";
    places.system_folder = u"C:\\windows\\system32\\";
    places.fonts_folder = u"C:\\windows\\Fonts\\";
    places.start_menu_folder = u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Tonehall\\";
    places.desktop_folder = u"C:\\users\\Public\\Desktop\\";
    places.quick_launch_folder = u"C:\\users\\me\\AppData\\Roaming\\Microsoft\\Internet Explorer\\Quick Launch\\";
    places.system_file_names = TLStringArray{u"TLSystem.dll", u"Tone.ttf"};
    places.registry = {{u"HKLM", u"Software\\Classes\\.tone", u"", true}};
    return places;
}

// Each case gives a path, whether it is a folder, and the expected verdict. Matching ignores case
// and compares whole components: "Tonehall 2" and "Tonehall 27 Old" share a text prefix with the
// destination and are still refused. Any ".", ".." or "..." component, a forward slash, a relative
// path or a share path is refused outright.
TEST(UninstallPlan, RemovesOnlyWhatLiesInTheProductsPlaces) {
    struct Case {
        const char16_t* path;
        bool is_folder;
        bool product;
    };
    const Case cases[] = {
        {u"C:\\Program Files\\Corvane\\Tonehall 27\\Tonehall.exe", false, true},
        {u"c:\\program files\\corvane\\tonehall 27\\Data\\Skins\\a.tlskin", false, true},
        {u"C:\\Program Files\\Corvane\\Tonehall 27\\", true, true},
        {u"C:\\Program Files\\Corvane\\Tonehall 27", true, true},
        // A folder made above the destination for it goes when empty; a file there is not the product's.
        {u"C:\\Program Files\\Corvane\\", true, true},
        {u"C:\\Program Files\\Corvane\\readme.txt", false, false},
        {u"C:\\Program Files\\Corvane\\Tonehall 2", true, false},
        {u"C:\\Program Files\\Corvane\\Tonehall 27 Old\\a.dll", false, false},
        {u"C:\\Program Files\\Corvane\\Tonehall 27\\..\\..\\..\\windows\\win.ini", false, false},
        {u"C:\\Program Files\\Corvane\\Tonehall 27\\...\\x", false, false},
        {u"C:\\Program Files\\Corvane\\Tonehall 27\\.\\a.dll", false, false},
        {u"C:\\Program Files\\Corvane\\Tonehall 27/../../x.dll", false, false},
        {u"Program Files\\Corvane\\Tonehall 27\\a.dll", false, false},
        {u"\\\\server\\share\\Tonehall 27\\a.dll", false, false},
        {u"C:\\windows\\", true, false},
        {u"C:\\windows", true, false},
        {u"C:\\windows\\win.ini", false, false},
        {u"C:\\windows\\system32\\TLSystem.dll", false, true},
        // A system file the distribution does not ship is no file of the product's.
        {u"C:\\windows\\system32\\kernel32.dll", false, false},
        {u"C:\\windows\\Fonts\\arial.ttf", false, false},
        {u"C:\\windows\\system32\\", true, false},
        {u"C:\\windows\\system32\\drivers\\etc\\hosts", false, false},
        {u"C:\\windows\\Fonts\\Tone.ttf", false, true},
        {u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Tonehall\\", true, true},
        {u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Tonehall\\Uninstall Tonehall.lnk", false, true},
        {u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Other\\Other.lnk", false, false},
        {u"C:\\users\\Public\\Desktop\\Tonehall.lnk", false, true},
        {u"C:\\users\\Public\\Desktop\\notes.txt", false, false},
        {u"C:\\users\\Public\\Desktop\\", true, false},
        {u"C:\\users\\me\\AppData\\Roaming\\Microsoft\\Internet Explorer\\Quick Launch\\Tonehall.lnk", false, true},
        {u"C:\\", true, false},
        {u"", false, false},
    };
    // The expected verdict is compared case by case, and the failure message prints the path so a
    // broken case can be found quickly.
    for (const Case& c : cases)
        EXPECT_EQ(uninstall::IsProductPath(c.path, c.is_folder, Places()), c.product) << TLString(c.path).ToUtf8();

    // Unknown places allow nothing, not even below an empty prefix.
    EXPECT_FALSE(uninstall::IsProductPath(u"C:\\a\\b.dll", false, uninstall::ProductPlaces{}));
}

// The record is ten lines in the order an install writes them. They mix the product's places with
// places it must not touch, such as C:\windows\, win.ini and a key under HKU.
TEST(UninstallPlan, UndoesLastChangeFirstAndLeavesOthersAlone) {
    const TLString folder = u"C:\\Program Files\\Corvane\\Tonehall 27\\";
    const std::vector<Entry> record = {
        PathEntry(EntryKind::kCreatedFolder, folder),
        PathEntry(EntryKind::kCreatedFile, folder + u"Tonehall.exe"),
        PathEntry(EntryKind::kCreatedFolder, u"C:\\windows\\"),
        PathEntry(EntryKind::kCreatedFile, u"C:\\windows\\win.ini"),
        PathEntry(EntryKind::kReplacedFile, folder + u"TLTools.dll"),
        journal::RegistryEntry(EntryKind::kCreatedKey, u"HKLM", u"Software\\Classes\\.tone"),
        journal::RegistryEntry(EntryKind::kRegistryValue, u"HKLM", u"Software\\Classes\\.tone", u"", {}),
        journal::RegistryEntry(EntryKind::kRegistryValue, u"HKU", u"S-1-5-18\\X", u"", {}),
        PathEntry(EntryKind::kCreatedFile, u"C:\\windows\\Fonts\\Tone.ttf"),
        PathEntry(EntryKind::kAnnouncedFont, u"C:\\windows\\Fonts\\Tone.ttf"),
    };
    // The plan should have eleven steps: one unregister step put in front, then exactly one step
    // for each record line, in reverse order.
    std::vector<uninstall::Step> steps = uninstall::PlanUninstall(record, Places());
    // The library the uninstall deletes takes its own registration back before anything goes.
    ASSERT_FALSE(steps.empty());
    // Tonehall.exe and Tone.ttf are deleted too but get no unregister step; only the replaced .dll
    // does.
    EXPECT_EQ(steps[0].kind, StepKind::kUnregisterServer);
    EXPECT_EQ(steps[0].entry.path, folder + u"TLTools.dll");
    // With the unregister step removed, the rest must line up one to one with the record read
    // backwards.
    steps.erase(steps.begin());
    // Reading the record backwards, the font announcement is taken back before Tone.ttf is
    // deleted. The HKU value is left alone, and the .tone value is restored before its key is
    // deleted. The destination folder comes last, after the file in it.
    const StepKind expected[] = {StepKind::kTakeBackFont, StepKind::kDeleteFile,  StepKind::kLeaveAlone,
                                 StepKind::kRestoreValue, StepKind::kDeleteKey,   StepKind::kDeleteFile,
                                 StepKind::kLeaveAlone,   StepKind::kLeaveAlone,  StepKind::kDeleteFile,
                                 StepKind::kRemoveFolder};
    ASSERT_EQ(steps.size(), std::size(expected));
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].kind, expected[i]) << i;
        // For example, i = 0 pairs with record[9], the font announcement, and i = 9 pairs with
        // record[0], the folder.
        EXPECT_EQ(steps[i].entry, record[record.size() - 1 - i]) << i;
        // A reason is written exactly for the leave-alone steps and for no other kind.
        EXPECT_EQ(steps[i].kind == StepKind::kLeaveAlone, !steps[i].reason.empty()) << i;
    }
}

// msvcp.dll lies in the system folder but is not one of the shipped names, so it is left alone and
// gets no unregister step.
TEST(UninstallPlan, SystemFilesStayWhenTheyWereThereBeforeOrAnotherProductRemains) {
    const Entry created = PathEntry(EntryKind::kCreatedFile, u"C:\\windows\\system32\\TLSystem.dll");
    const Entry replaced = PathEntry(EntryKind::kReplacedFile, u"C:\\windows\\system32\\msvcp.dll");
    const Entry own = PathEntry(EntryKind::kReplacedFile, u"C:\\Program Files\\Corvane\\Tonehall 27\\a.dll");
    uninstall::ProductPlaces places = Places();
    // The lambda reduces each step to its kind and path, so that a whole plan can be compared as
    // one vector.
    const auto kinds = [](const std::vector<uninstall::Step>& steps) {
        std::vector<std::pair<StepKind, TLString>> kinds;
        for (const uninstall::Step& step : steps) kinds.emplace_back(step.kind, step.entry.path);
        return kinds;
    };
    // Only the libraries that go take their registration back.
    EXPECT_EQ(kinds(uninstall::PlanUninstall({own, replaced, created}, places)),
              (std::vector<std::pair<StepKind, TLString>>{{StepKind::kUnregisterServer, created.path},
                                                          {StepKind::kUnregisterServer, own.path},
                                                          {StepKind::kDeleteFile, created.path},
                                                          {StepKind::kLeaveAlone, replaced.path},
                                                          {StepKind::kDeleteFile, own.path}}));
    // A library in the system folder under a name the distribution does not ship is neither loaded to
    // take its registration back nor deleted.
    const Entry unshipped = PathEntry(EntryKind::kCreatedFile, u"C:\\windows\\system32\\evil.dll");
    // The plan holds one leave-alone step and nothing else: no unregister step is added for this
    // file.
    EXPECT_EQ(kinds(uninstall::PlanUninstall({unshipped}, places)),
              (std::vector<std::pair<StepKind, TLString>>{{StepKind::kLeaveAlone, unshipped.path}}));
    // Once the system files are marked as shared, the created TLSystem.dll is neither deleted nor
    // unregistered. The destination's own library is still unregistered and deleted.
    places.system_files_shared = true;
    EXPECT_EQ(kinds(uninstall::PlanUninstall({own, created}, places)),
              (std::vector<std::pair<StepKind, TLString>>{{StepKind::kUnregisterServer, own.path},
                                                          {StepKind::kLeaveAlone, created.path},
                                                          {StepKind::kDeleteFile, own.path}}));
}

// The package installer that installed the driver removes it, when it is the product's own.
TEST(UninstallPlan, TheDriverGoesThroughTheProductsOwnPackageInstallerOnly) {
    // Each case records one installed-driver line naming the program that installed the driver,
    // and expects exactly one step back.
    const uninstall::ProductPlaces places = Places();
    const struct {
        TLString program;
        StepKind expected;
    } cases[] = {
        {places.destination + u"PackageInstaller.exe", StepKind::kRemoveDriver},
        {u"C:\\windows\\system32\\cmd.exe", StepKind::kLeaveAlone},
        {places.destination + u"..\\Other\\PackageInstaller.exe", StepKind::kLeaveAlone},
    };
    for (const auto& c : cases) {
        const std::vector<uninstall::Step> steps =
            uninstall::PlanUninstall({PathEntry(EntryKind::kInstalledDriver, c.program)}, places);
        ASSERT_EQ(steps.size(), 1u) << c.program;
        EXPECT_EQ(steps[0].kind, c.expected) << c.program;
    }
}

// DecideValueUndo compares three states: the value now, the state the record keeps from before the
// install, and the backup. A ValueState is existence, type and data bytes. The value is put back
// only while it still equals what the install wrote; if another program has changed it since, it
// is left as it is.
TEST(UninstallPlan, AValueGoesBackUnlessAnotherProgramChangedIt) {
    using uninstall::ValueUndo;
    const journal::ValueState none;
    const journal::ValueState other{true, 1, {u'o', 0, 0, 0}};
    const journal::ValueState ours{true, 1, {u't', 0, 0, 0}};
    const journal::ValueState third{true, 1, {u'x', 0, 0, 0}};
    journal::ValueState ours_as_expandable = ours;
    ours_as_expandable.type = 2;
    journal::ValueState binary_backup = other;
    binary_backup.type = 3;
    Entry replaced = journal::RegistryEntry(EntryKind::kRegistryValue, u"HKLM", u"Software\\Classes\\.mp3", u"", other);
    replaced.written = ours;
    Entry created = journal::RegistryEntry(EntryKind::kRegistryValue, u"HKLM", u"Software\\Classes\\.tone", u"", none);
    created.written = ours;
    // A reinstall found the product's own value; the backup still has the other program's.
    Entry reinstalled = journal::RegistryEntry(EntryKind::kRegistryValue, u"HKLM", u"Software\\Classes\\.mp3", u"", ours);
    reinstalled.written = ours;
    // Clearing the written state stands for a record that never kept what was written. That case
    // must still put the value back (the last case), even though the value has changed since.
    Entry unknown_written = replaced;
    unknown_written.written.reset();
    // The entry is held by reference; this is valid because every entry above outlives the loop.
    struct Case {
        const char* what;
        const Entry& entry;
        journal::ValueState now, backup;
        ValueUndo expected;
    };
    const Case cases[] = {
        {"ours replaced another's", replaced, ours, none, ValueUndo::kPutBack},
        {"ours where there was none", created, ours, none, ValueUndo::kPutBack},
        {"changed since", replaced, third, none, ValueUndo::kChangedSince},
        {"deleted since", replaced, none, none, ValueUndo::kChangedSince},
        {"same text, other type", replaced, ours_as_expandable, none, ValueUndo::kChangedSince},
        {"the other program took it back", replaced, other, none, ValueUndo::kAsBefore},
        {"backup of a reinstall", reinstalled, ours, other, ValueUndo::kPutBackup},
        {"backup, but changed since", replaced, third, other, ValueUndo::kChangedSince},
        {"a backup that is no string", reinstalled, ours, binary_backup, ValueUndo::kAsBefore},
        {"an older record cannot tell", unknown_written, third, none, ValueUndo::kPutBack},
    };
    for (const Case& c : cases) EXPECT_EQ(uninstall::DecideValueUndo(c.entry, c.now, c.backup), c.expected) << c.what;
}

}  // namespace

namespace {

// A plug-in's bookkeeping names the sections its registration wrote; only plug-in records among them
// go, so that a changed or crafted value cannot take other settings with it.
TEST(UninstallPlan, PluginRecordsGoButNothingElseTheBookkeepingNames) {
    // The argument holds the plug-in's file name, its path and its sections joined by '|'. Every
    // accepted section is returned with its own case and trimmed of spaces. The plug-in's entry
    // under Plugins\Uninstall is always added last.
    struct Case {
        const char16_t* sections;
        std::vector<TLString> removed;
    };
    const Case cases[] = {
        {u"Plugins\\Input\\tha|plugins\\Input\\thl",
         {u"Plugins\\Input\\tha", u"plugins\\Input\\thl", u"Plugins\\Uninstall\\in_x.dll"}},
        {u" Plugins\\DSP\\Echo ", {u"Plugins\\DSP\\Echo", u"Plugins\\Uninstall\\in_x.dll"}},
        {u"", {u"Plugins\\Uninstall\\in_x.dll"}},
        {u"Plugins|Plugins\\|Plugins\\Input|Plugins\\Input\\|Plugins\\..\\Library|Plugins\\Input\\..|"
         u"Plugins\\.\\x|Plugins\\Uninstall\\other.dll|Library\\Main|Plugins/Input/x|Plugins\\\\x",
         {u"Plugins\\Uninstall\\in_x.dll"}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(uninstall::PluginSectionsToRemove({u"in_x.dll", u"C:\\T\\in_x.dll", test.sections}), test.removed)
            << TLString(test.sections);
    // A bookkeeping name that is no one section name is not followed.
    EXPECT_EQ(uninstall::PluginSectionsToRemove({u"..", u"C:\\T\\in_x.dll", u"Plugins\\Input\\tha"}),
              std::vector<TLString>{u"Plugins\\Input\\tha"});
}

// The plan names each step with the record line it undoes, so that a reader matches the two.
TEST(UninstallPlan, PlanLinesNameEachStepWithItsRecordLine) {
    // The record reads backwards: win.ini becomes the first plan line, then the value, then
    // Tonehall.exe.
    const TLString folder = u"C:\\Program Files\\Corvane\\Tonehall 27\\";
    journal::ValueState earlier{true, 1, {'a', 0}};
    Entry value = journal::RegistryEntry(EntryKind::kRegistryValue, u"HKLM", u"Software\\Classes\\.tone", u"", earlier);
    // The value's data is written out as hex pairs of its bytes. The before-state {'a', 0} becomes
    // "6100", and the written {1, 0, 0, 0} becomes "01000000".
    value.written = journal::ValueState{true, 4, {1, 0, 0, 0}};
    const std::vector<Entry> record = {
        PathEntry(EntryKind::kCreatedFile, folder + u"Tonehall.exe"),
        value,
        PathEntry(EntryKind::kCreatedFile, u"C:\\windows\\win.ini"),
    };
    // PlanLines writes one JSON object per step, each ending in a newline. The delete-file line,
    // which is the last step, is still found with a newline after it.
    const std::string lines = uninstall::PlanLines(uninstall::PlanUninstall(record, Places()));
    const std::string expected =
        R"({"kind":"leave-alone","record":"created-file","path":"C:\\windows\\win.ini","reason":")";
    // The line must start at offset 0, so the first step's line opens the output. Paths in it show
    // their backslashes doubled by JSON escaping.
    EXPECT_EQ(lines.find(expected), 0u) << lines;
    EXPECT_NE(lines.find("\n" R"({"kind":"restore-value","record":"registry-value","root":"HKLM",)"
                         R"("key":"Software\\Classes\\.tone","name":"","before-exists":true,"before-type":1,)"
                         R"("before-data":"6100","after-exists":true,"after-type":4,"after-data":"01000000"})" "\n"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("\n" R"({"kind":"delete-file","record":"created-file","path":"C:\\Program Files\\Corvane\\)"
                         R"(Tonehall 27\\Tonehall.exe"})" "\n"),
              std::string::npos)
        << lines;
}

}  // namespace
