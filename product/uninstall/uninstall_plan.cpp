#include "product/uninstall/uninstall_plan.h"

#include <algorithm>
#include <array>

#include "engine/copy/file_kinds.h"

namespace uninstall {
namespace {

// Backups are kept as strings only.
constexpr uint32_t kStringType = 1;

using journal::EntryKind;

Step LeaveAlone(const journal::Entry& entry, const char16_t* reason) { return {StepKind::kLeaveAlone, entry, reason}; }

Step PlanFileStep(const journal::Entry& entry, const ProductPlaces& places) {
    if (!IsProductPath(entry.path, false, places)) return LeaveAlone(entry, u"outside the product's folders");
    const bool system_file = scope::IsSystemFile(entry.path, places);
    // A system file that was there before the install belongs to Windows or another program as well.
    if (system_file && entry.kind == EntryKind::kReplacedFile)
        return LeaveAlone(entry, u"a system file that was there before the install");
    if (system_file && places.system_files_shared)
        return LeaveAlone(entry, u"a system file another installed product may need");
    return {entry.kind == EntryKind::kAnnouncedFont ? StepKind::kTakeBackFont : StepKind::kDeleteFile, entry, {}};
}

}  // namespace

std::vector<Step> PlanUninstall(const std::vector<journal::Entry>& record, const ProductPlaces& places) {
    std::vector<Step> steps;
    steps.reserve(record.size());
    // What the libraries' self-registration wrote is in no record: each library the uninstall deletes
    // takes it back itself, once, whether or not the record says it registered (older records do not).
    std::vector<TLString> unregistered;
    for (auto it = record.rbegin(); it != record.rend(); ++it) {
        const bool file = it->kind == EntryKind::kCreatedFile || it->kind == EntryKind::kReplacedFile;
        if (!file || !engine::IsRegistrableFile(it->path) || PlanFileStep(*it, places).kind != StepKind::kDeleteFile)
            continue;
        if (std::any_of(unregistered.begin(), unregistered.end(),
                        [&](const TLString& done) { return done.EqualsNoCase(it->path); }))
            continue;
        unregistered.push_back(it->path);
        steps.push_back({StepKind::kUnregisterServer, journal::PathEntry(EntryKind::kRegisteredServer, it->path), {}});
    }
    for (auto it = record.rbegin(); it != record.rend(); ++it) {
        const journal::Entry& entry = *it;
        switch (entry.kind) {
            case EntryKind::kCreatedFolder:
                steps.push_back(IsProductPath(entry.path, true, places)
                                    ? Step{StepKind::kRemoveFolder, entry, {}}
                                    : LeaveAlone(entry, u"outside the product's folders"));
                break;
            case EntryKind::kCreatedFile:
            case EntryKind::kReplacedFile:
            case EntryKind::kAnnouncedFont:
                steps.push_back(PlanFileStep(entry, places));
                break;
            case EntryKind::kCreatedKey:
                steps.push_back(scope::IsProductKey(entry.root, entry.path, places)
                                    ? Step{StepKind::kDeleteKey, entry, {}}
                                    : LeaveAlone(entry, u"outside the product's keys"));
                break;
            case EntryKind::kRegistryValue:
                steps.push_back(scope::IsProductValue(entry.root, entry.path, entry.name, places)
                                    ? Step{StepKind::kRestoreValue, entry, {}}
                                    : LeaveAlone(entry, u"outside the product's keys"));
                break;
            case EntryKind::kRegisteredServer:
                // Taken back above with its library, before any file goes; a library that stays keeps it.
                break;
            case EntryKind::kInstalledDriver:
                // Only the product's own package installer, in its folder, is run.
                steps.push_back(IsProductPath(entry.path, false, places) && !places.destination.empty() &&
                                        entry.path.StartsWithNoCase(places.destination)
                                    ? Step{StepKind::kRemoveDriver, entry, {}}
                                    : LeaveAlone(entry, u"not the product's package installer"));
                break;
            case EntryKind::kMovedFileAside:
            case EntryKind::kMovedTreeAside:
            case EntryKind::kUnregisteredServer:
            case EntryKind::kDelayedMove:
            case EntryKind::kSetting:
                // Undone only by a rollback; a record never lists them.
                break;
        }
    }
    return steps;
}

ValueUndo DecideValueUndo(const journal::Entry& entry, const journal::ValueState& now,
                          const journal::ValueState& backup) {
    if (entry.written && now != *entry.written)
        return now == entry.earlier ? ValueUndo::kAsBefore : ValueUndo::kChangedSince;
    if (backup.existed && backup.type == kStringType) return ValueUndo::kPutBackup;
    return now == entry.earlier ? ValueUndo::kAsBefore : ValueUndo::kPutBack;
}

std::vector<TLString> PluginSectionsToRemove(const PluginBookkeeping& plugin) {
    constexpr std::u16string_view kPlugins = u"Plugins\\";
    constexpr std::u16string_view kBookkeeping = u"Plugins\\Uninstall\\";
    // A section below "Plugins\" naming a record: "Kind\Name" at least, no part empty or climbing.
    const auto is_record = [&](const TLString& section) {
        if (!section.StartsWithNoCase(kPlugins) || section.StartsWithNoCase(kBookkeeping)) return false;
        if (section.Find(u'/') != TLString::npos) return false;
        size_t parts = 0;
        for (size_t start = kPlugins.size(); start <= section.length(); ++parts) {
            size_t end = section.Find(u'\\', start);
            if (end == TLString::npos) end = section.length();
            const std::u16string_view part = section.view().substr(start, end - start);
            if (part.empty() || part == u"." || part == u"..") return false;
            start = end + 1;
        }
        return parts >= 2;
    };
    std::vector<TLString> sections;
    size_t start = 0;
    while (start <= plugin.sections.length()) {
        size_t end = plugin.sections.Find(u'|', start);
        if (end == TLString::npos) end = plugin.sections.length();
        TLString section = plugin.sections.Mid(start, end - start);
        section.Trim();
        if (is_record(section)) sections.push_back(std::move(section));
        start = end + 1;
    }
    // Its own name is one section name, as the registration wrote it.
    if (!plugin.name.empty() && plugin.name.Find(u'\\') == TLString::npos && plugin.name != u"." && plugin.name != u"..")
        sections.push_back(TLString(kBookkeeping) + plugin.name);
    return sections;
}

}  // namespace uninstall
