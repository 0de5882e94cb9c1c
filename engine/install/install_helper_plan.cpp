/*
 * Describes what CopyAndRegister would do without changing anything, as JSON lines, journal-style
 * entries and notes for steps that cannot be predicted. Plan follows the phase's own order and
 * reuses its planning functions: the program files come from PlanProgramFiles, folders from
 * PlanFolderCopyHere, and single files from PlanFileCopy, with a copier that has no journal and
 * prompts that answer on their own. Plan still sets install_folder_, media_server_edition_ and
 * holds_product_ as the real phase does, because GatherProgramFilesFacts and UninstallFactsHere
 * read them. The COM servers found while planning are collected and filtered the way
 * RegisterProgramFiles filters them, and the uninstall entry is predicted value by value.
 */
#include <windows.h>

#include "core/json/json_line.h"
#include "core/process/tl_process_info_block.h"
#include "core/tools/tools_interface.h"
#include "core/tools/install_prompts.h"
#include "core/tools/tools.h"
#include "core/windows/change_notes.h"
#include "core/windows/known_folders.h"
#include "core/windows/tl_file_system.h"
#include "engine/copy/folder_copy.h"
#include "engine/install/install_helper.h"
#include "engine/install/launcher_placement.h"
#include "core/path/path_parts.h"
#include "engine/journal/entry_json.h"
#include "engine/journal/registry_state.h"
#include "engine/uninstall/uninstall_values.h"

namespace engine {
namespace {

TLString VersionText(uint64_t version) {
    return TLString::Format(u"%d.%d.%d.%d", static_cast<int>(version >> 48), static_cast<int>((version >> 32) & 0xFFFF),
                            static_cast<int>((version >> 16) & 0xFFFF), static_cast<int>(version & 0xFFFF));
}

const char16_t* ModeWord(CopyMode mode) {
    // Only kCheckVersion gives "check-version"; every other mode, fonts included, is written as
    // "always-overwrite".
    return mode == CopyMode::kCheckVersion ? u"check-version" : u"always-overwrite";
}

// One file of the copy: "copy" where nothing is, "replace" over an earlier file, "keep" when the
// installed file is as new, "none" for a core library the step before put in place. A file in use
// when its turn comes is staged instead; whether it will be cannot be known beforehand.
void AddFileAction(CInstallPlan& plan, const FileAction& action, const FileFacts& facts) {
    // A destination in a folder the plan already makes new is never looked for on disk.
    const bool there = !action.destination_new && tlwin::TLFileSystem::FileExists(action.destination);
    json::JsonLine line;
    switch (action.kind) {
        case FileActionKind::kCopy:
            line.Text("kind", there ? u"replace" : u"copy").Text("record", there ? u"replaced-file" : u"created-file");
            break;
        case FileActionKind::kKeep: line.Text("kind", u"keep"); break;
        case FileActionKind::kNone: line.Text("kind", u"none"); break;
    }
    line.Text("path", action.destination).Text("source", action.source).Text("mode", ModeWord(action.mode));
    // Versions are written only when at least one side has one, and the installed version only
    // when a file is there.
    if (facts.versions.source || facts.versions.destination) {
        line.Text("source-version", VersionText(facts.versions.source));
        if (there) line.Text("installed-version", VersionText(facts.versions.destination));
    }
    if (action.kind == FileActionKind::kCopy) {
        // Stopping the server first is listed only when there is an installed file to replace.
        if (action.stop_server_first && there) line.Text("stops-first", action.destination + u" stop");
        line.Text("if-in-use", u"staged in the install folder's Setup\\ and moved over it at the next start");
    }
    plan.Add(line);
    // A copied font also gets an announcement entry, matching the journal's entry kind for
    // announced fonts.
    if (action.kind == FileActionKind::kCopy && action.mode == CopyMode::kFont)
        plan.AddEntry(u"announce-font", journal::PathEntry(journal::EntryKind::kAnnouncedFont, action.destination));
}

// Startup renames the distribution's launcher before anything is copied; a plan leaves the
// distribution as it is, so it names the launcher's copies as the install will place them.
void NameLauncherAsPlaced(FileAction& action, const TLString& source_folder) {
    const TLString neutral = source_folder + u"System\\Always Overwrite\\" + kNeutralLauncherName;
    const TLString launcher_name = tools::LauncherFileName();
    // Only the neutral launcher under "System\Always Overwrite\" is renamed. It keeps its
    // destination folder and takes the product's launcher name, and nothing is renamed when that
    // name is empty.
    if (launcher_name.empty() || !action.source.EqualsNoCase(neutral)) return;
    action.destination = tlpath::FolderOf(action.destination) + launcher_name;
}

// A string value's bytes as the registry keeps them: UTF-16 little-endian with its terminating zero.
std::vector<uint8_t> StringBytes(std::u16string_view text) {
    std::vector<uint8_t> bytes;
    // Two bytes per code unit plus two for the terminator; for example, u"ab" gives 61 00 62 00 00
    // 00, six bytes.
    bytes.reserve((text.size() + 1) * 2);
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

journal::ValueState WrittenState(const NamedValue& value) {
    // Text becomes REG_SZ. A number becomes REG_DWORD in four little-endian bytes, so 0x12345678
    // is written as 78 56 34 12.
    if (!value.is_number) return journal::ValueState{true, REG_SZ, StringBytes(value.data)};
    const uint32_t n = value.number;
    return journal::ValueState{true, REG_DWORD,
                               {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
                                static_cast<uint8_t>(n >> 24)}};
}

}  // namespace

void CInstallHelper::Plan(CInstallPlan& plan) {
    install_folder_ = session_.DestinationFolder();
    plan.Add(json::JsonLine()
                 .Text("kind", u"install")
                 .Text("destination", install_folder_)
                 .Text("source", source_folder_)
                 .Flag("portable", session_.PortableMode));
    PlanChecksActions(plan);
    plan.NotPredicted(u"leftover journal",
                      u"a journal left by a run that was ended half way is undone before this run starts, and a "
                      u"record in the destination that the installations record does not name is set aside; the "
                      u"plan does not look for either",
                      u"");
    // Lists each folder above the destination that is still missing, as MakeDestinationFolder
    // would make them.
    for (const TLString& folder : tlwin::MissingFolders(install_folder_)) plan.MakesFolder(folder);
    // Run in the same place the real phase runs it during Clean, so the program files facts below
    // see the same edition and product flags.
    LearnInstallFolder();
    plan.NotPredicted(u"cleaning",
                      u"obsolete files and earlier layouts' folders are set aside and deleted when the install "
                      u"ends; the list is the product's and the folder's",
                      u"");
    // Mirrors MarkPortable: the marker is listed only when a portable install lacks it.
    if (session_.PortableMode && !tlwin::TLFileSystem::FileExists(install_folder_ + u"Portable.dat"))
        plan.AddEntry(u"make-file", journal::PathEntry(journal::EntryKind::kCreatedFile, install_folder_ + u"Portable.dat"));
    plan.NotPredicted(u"settings migration",
                      u"what earlier versions left is copied and rewritten as the migration finds it; what the tools "
                      u"library's settings import writes is its own",
                      u"created-folder created-file replaced-file created-key registry-value");
    plan.NotPredicted(u"core libraries and installations record",
                      u"the core libraries' copies are listed with the program files below; the installations "
                      u"record's values are written by the tools library's product information",
                      u"created-folder created-file replaced-file created-key registry-value");

    tools::SafeAnswerPrompts nobody;
    // The copier has no journal and answers its own prompts, so asking it for facts changes
    // nothing and waits for nobody.
    const CFileCopier copier(source_folder_, install_folder_, pending_, nobody, /*journal=*/nullptr);
    std::vector<TLString> servers;
    for (const PhaseAction& action : PlanProgramFiles(GatherProgramFilesFacts())) PlanAction(plan, action, copier, servers);
    // Filtered like RegisterProgramFiles: in the media server edition, servers under "\Server\"
    // are left out.
    for (const TLString& server : servers)
        if (!(media_server_edition_ && server.FindNoCase(u"\\Server\\") != TLString::npos))
            plan.AddEntry(u"register-server", journal::PathEntry(journal::EntryKind::kRegisteredServer, server));
    plan.NotPredicted(u"COM servers' own registration",
                      u"each server listed above writes its own registration when it registers itself", u"");
    plan.NotPredicted(u"shell registration",
                      u"the registry template table, the file associations, MIME types, protocols and the media "
                      u"client are written as the shell registration reads them from the installed files",
                      u"created-key registry-value");
    PlanUninstallEntry(plan);
}

// The checks of an install close a running copy of the product and stop the installed product's
// service; a plan's checks do neither and name them here.
void CInstallHelper::PlanChecksActions(CInstallPlan& plan) const {
    tltools::ToolsInterface* tools = tools::Interface();
    tltools::IRunningProduct* running = tools ? tools->GetRunningProduct(1) : nullptr;
    if (running && running->IsRunning())
        plan.Add(json::JsonLine()
                     .Text("kind", u"close-program")
                     .Text("step", u"system checks")
                     .Text("program", tools::ProductItem(tools::Item::kDisplayName))
                     .Text("how", u"asked to close by its own means, without asking the person in a Silent run"));
    // Without an install folder in the process block, no service stop is listed.
    TLString folder = BlockString(process_block_, TLProcessInfoBlock::kInstallFolder);
    if (folder.empty()) return;
    folder.EnsureTrailingBackslash();
    const TLString service = folder + u"TLService.exe";
    plan.Runs(u"system checks", service, u"\"" + service + u"\" /Stop");
}

void CInstallHelper::LearnInstallFolder() {
    const TLString main_program = tools::MainProgramFileName();
    media_server_edition_ = tools::IsMediaServerEdition(main_program);
    holds_product_ = HoldsProduct(GatherProductFolderFacts(
        install_folder_, main_program, tools::ProductItem(tools::Item::kFullName), session_.UninstallKeyName));
}

void CInstallHelper::PlanAction(CInstallPlan& plan, const PhaseAction& action, const CFileCopier& copier,
                                std::vector<TLString>& servers) const {
    // Renames the launcher before the action is recorded. Files whose route is the register list
    // or registration at once are gathered as servers; any other route is not.
    const auto add = [&](FileAction file, const FileFacts& facts) {
        NameLauncherAsPlaced(file, source_folder_);
        AddFileAction(plan, file, facts);
        // The copy's own servers are registered with the rest, those copied on their own at once.
        if (file.registration == RegistrationRoute::kRegisterList ||
            file.registration == RegistrationRoute::kRegisterAtOnce)
            servers.push_back(file.destination);
    };
    switch (action.kind) {
        case PhaseActionKind::kStatus:
            // A status action changes nothing and adds no line.
            return;
        case PhaseActionKind::kShowError:
            plan.Add(json::JsonLine().Text("kind", u"message").Text("text", action.text));
            return;
        case PhaseActionKind::kCopyFolder: {
            const FolderCopyPlan folder = PlanFolderCopyHere(action.source, action.destination, action.mode, copier,
                                                             action.collect);
            // New folders are relative to the action's destination, and each is expanded into
            // every missing folder above it.
            for (const TLString& made : folder.new_folders)
                for (const TLString& missing : tlwin::MissingFolders(action.destination + made)) plan.MakesFolder(missing);
            // files and facts are parallel vectors, matched by index.
            for (size_t i = 0; i < folder.files.size(); ++i) add(folder.files[i], folder.facts[i]);
            return;
        }
        case PhaseActionKind::kCopyFile: {
            // A missing source is passed over, as Apply passes it over, but without a log line.
            if (!tlwin::TLFileSystem::FileExists(action.source)) return;
            FileFacts facts = copier.FactsOf(action.source, action.destination, CopyMode::kAlwaysOverwrite);
            add(PlanFileCopy(action.source, action.destination, CopyMode::kAlwaysOverwrite, false, facts), facts);
            return;
        }
        case PhaseActionKind::kStopProgram:
            plan.Runs(u"program files", action.path, u"\"" + action.path + u"\" /Stop");
            return;
        case PhaseActionKind::kDeleteTree:
        case PhaseActionKind::kDeleteFile:
            // A delete is listed only when something is there to delete.
            if (tlwin::TLFileSystem::FileExists(action.path) || tlwin::TLFileSystem::FolderExists(action.path))
                plan.Add(json::JsonLine()
                             .Text("kind", u"delete")
                             .Text("path", action.path)
                             .Text("how", u"set aside, deleted when the install ends; what is in use stays"));
            return;
    }
}

// The entry's values are known before the install, each with what it holds now and what it will
// hold, but for the installed size, known only once the files are in place: a value that follows it is
// listed without what it will hold.
void CInstallHelper::PlanUninstallEntry(CInstallPlan& plan) const {
    if (session_.PortableMode) return;
    const TLString key = kUninstallRootKey + session_.UninstallKeyName;
    const UninstallFacts facts = UninstallFactsHere(true);
    UninstallFacts larger = facts;
    // One gibibyte (2^30 bytes) is added to the installed size. Any value that comes out different
    // from the real facts depends on the size, so it cannot be predicted.
    larger.installed_bytes += uint64_t{1} << 30;
    const std::vector<NamedValue> values = UninstallValues(facts);
    const std::vector<NamedValue> with_larger = UninstallValues(larger);
    bool first = true;
    for (size_t i = 0; i < values.size(); ++i) {
        const NamedValue& value = values[i];
        // The two value lists are compared index by index, and the length check keeps an index
        // past the second list from being read.
        const bool follows_size = i < with_larger.size() && (with_larger[i].data != value.data ||
                                                            with_larger[i].number != value.number);
        for (journal::Entry entry : journal::ValueEntries(HKEY_LOCAL_MACHINE, key, value.name)) {
            // The missing keys are made once, with the first value.
            if (entry.kind == journal::EntryKind::kCreatedKey) {
                // Key creations are listed only with the first value; the same key entries for
                // later values are dropped.
                if (first) plan.AddEntry(u"make-key", entry);
                continue;
            }
            json::JsonLine line;
            line.Text("kind", u"write-value");
            // A value that depends on the size gets no written state, because its data is not
            // known until the files are in place.
            if (!follows_size) entry.written = WrittenState(value);
            journal::AddEntryFields(line, entry);
            if (follows_size) line.Text("after", u"not predicted: the installed size, once the files are in place");
            plan.Add(line);
        }
        first = false;
    }
}

}  // namespace engine
