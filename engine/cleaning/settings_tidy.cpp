#include "engine/cleaning/settings_tidy.h"

#include <vector>

#include "core/string/tl_string.h"
#include "core/tools/tools.h"
#include "engine/executor/settings_items.h"

namespace engine {
namespace {

constexpr char16_t kScrobblingSubkey[] = u"Scrobbling Service";

struct Move {
    const char16_t* from;
    const char16_t* to;
};
constexpr Move kMovedSections[] = {
    {u"PluginsRemoteControl", u"Plugins\\RemoteControl"},
    {u"Handheld", u"Portable Devices\\Conversion"},
};

struct Removal {
    const char16_t* section;
    bool create;  // the section is made when it is missing
    std::vector<const char16_t*> names;
};

// Subsections deleted section by section; the interface plug-ins' list is gone over twice, as the
// product recreates some of them while it is asked.
const Removal kRemovedSubsections[] = {
    {u"Plugins", false, {u"Lounge ViewNews", u"Lounge ViewWeather"}},
    {u"Plugins\\Interface", true, {u"UPnP Server", u"Library Server", kScrobblingSubkey}},
    {u"Plugins\\Interface", true, {u"UPnP Server", kScrobblingSubkey}},
};

const Removal kRemovedValues[] = {
    {u"Properties",
     false,
     {u"Install - Start Version", u"Install - Create Start Menu", u"EPG - MC2XML Executable",
      u"STBChannel - MC2XML Executable", u"Rename From Info - Base Path", u"Rename From Info - Use Filename Rule",
      u"Rename From Info - Use Directory Rule", u"Rename From Info - Use Find & Replace",
      u"Rename From Info - Smart Multi-Artist Handling", u"Rename From Info - Find", u"Rename From Info - Replace"}},
    {u"Plugins", true, {u"C. Orvane Main Encoders"}},
    {u"Plugins\\System",
     true,
     {u"C. Orvane Main DSPs", u"C. Orvane Main Encoders", u"C. Orvane Main Outputs",
      u"C. Orvane Main Remote Controls"}},
};

// A section the product makes when it is missing is made here too; it is empty then.
void MakeIfAsked(const char16_t* name, bool create) {
    if (create) tools::OpenSettingsSection(name);
}

// A library's own section that holds nothing, or only the mark that its stack was updated, is spent.
bool IsSpentLibrarySection(const tools::Settings& section) {
    const TLStringArray values = section.ValueNames();
    return values.IsEmpty() || (values.GetCount() == 1 && values[0].EqualsNoCase(u"Stack Updated"));
}

}  // namespace

// A refusal of the library itself is passed over, as it always was; only a note that could not be
// written ends the tidy.
bool TidyProductSettings(journal::CJournal* journal) {
    const auto noted = [journal] { return !journal || journal->AllNoted(); };
    for (const Move& move : kMovedSections) executor::MoveSettingsSection(journal, move.from, move.to);
    for (const Removal& removal : kRemovedSubsections) {
        MakeIfAsked(removal.section, removal.create);
        for (const char16_t* name : removal.names) executor::DeleteSettingsSubsection(journal, removal.section, name);
    }
    for (const TLString& name : tools::OpenExistingSettingsSection(TLString()).SubsectionNames())
        if (name.StartsWithNoCase(u"UPnP Server")) executor::DeleteSettingsSubsection(journal, TLString(), name);
    for (const TLString& name : tools::OpenExistingSettingsSection(u"Library Specific").SubsectionNames())
        if (IsSpentLibrarySection(tools::OpenSettingsSection(u"Library Specific\\" + name)))
            executor::DeleteSettingsSubsection(journal, u"Library Specific", name);
    for (const Removal& removal : kRemovedValues) {
        MakeIfAsked(removal.section, removal.create);
        for (const char16_t* name : removal.names) executor::DeleteSetting(journal, removal.section, name);
    }
    return noted();
}

}  // namespace engine
