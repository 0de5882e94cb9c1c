/*
 * Changes settings through the tools library's sections and notes each setting's earlier state in
 * the journal before the change, so that an undo can put that state back. SettingState reads the
 * earlier state, Note refuses a setting it could not restore, and ForEachSetting walks a section
 * tree for the deletions and moves that touch many values. With a null journal nothing is noted
 * and every change goes ahead.
 */
#include "engine/executor/settings_items.h"

#include <cstring>
#include <functional>

#include "core/tools/tools.h"

namespace executor {
namespace {

// The type words a noted state carries for text and for a 64-bit number. UndoSetting tells the two
// apart by them.
constexpr uint32_t kText = 1;
constexpr uint32_t kNumber = 11;

TLString Below(const TLString& section, const TLString& name) {
    // Joins with a backslash, and an empty section gives the name alone: "" and "A" give "A",
    // while "S" and "A" give "S\A".
    return section.empty() ? name : section + u"\\" + name;
}

bool HasValue(const tools::Settings& section, const TLString& name) {
    // Names compare without regard to case.
    for (const TLString& value : section.ValueNames())
        if (value.EqualsNoCase(name)) return true;
    return false;
}

// What the setting holds now, as the library tells it: text, a number, or something else it cannot
// give back (type 0).
journal::ValueState SettingState(const TLString& section_name, const TLString& name) {
    journal::ValueState state;
    const tools::Settings section = tools::OpenExistingSettingsSection(section_name);
    if (!section.IsOpen() || !HasValue(section, name)) return state;
    state.existed = true;
    constexpr char16_t kNone[] = u"\x01";
    // The default tells a stored string apart: only when something other than kNone comes back
    // does the setting hold text.
    const TLString text = section.GetString(name, kNone);
    if (text != kNone) {
        state.type = kText;
        // The text is kept as its UTF-16 code units, two bytes each, with no terminating zero:
        // "ab" gives four bytes.
        state.data.resize(text.length() * 2);
        std::memcpy(state.data.data(), text.view().data(), state.data.size());
        return state;
    }
    const int64_t number = section.GetInteger(name, 1);
    // The number is read with two defaults. A stored number gives the same value both times; a
    // value the library cannot read as a number gives 1, then 2, and the state keeps type 0.
    if (number == section.GetInteger(name, 2)) {
        state.type = kNumber;
        state.data.resize(sizeof number);
        std::memcpy(state.data.data(), &number, sizeof number);
    }
    return state;
}

// False, and nothing noted, for a setting the library cannot give back: changed, it would be lost.
bool Note(journal::CJournal* journal, const TLString& section, const TLString& name) {
    if (!journal) return true;
    const journal::ValueState state = SettingState(section, name);
    if (state.existed && state.type != kText && state.type != kNumber) {
        tools::LogFormat(u"executor", u"The setting %s of %s is neither text nor a number: it stays as it is", name,
                         section);
        return false;
    }
    // A setting that did not exist is noted with its empty state, so that an undo deletes it
    // again.
    journal->NoteSetting(section, name, state);
    return journal->AllNoted();
}

// Each value in the section and in the sections below it, by its section's path relative to `section`.
void ForEachSetting(const TLString& section, const std::function<void(const TLString&, const TLString&)>& visit,
                    const TLString& relative = TLString(), int depth = 0) {
    const tools::Settings opened = tools::OpenExistingSettingsSection(Below(section, relative));
    // Subsections more than 64 levels below `section` are not visited, and a section that cannot
    // be opened ends its branch.
    if (!opened.IsOpen() || depth > 64) return;
    for (const TLString& name : opened.ValueNames()) visit(relative, name);
    // Each subsection is opened again by its full path, built from `section` and the growing
    // relative path.
    for (const TLString& sub : opened.SubsectionNames()) ForEachSetting(section, visit, Below(relative, sub), depth + 1);
}

bool NoteTree(journal::CJournal* journal, const TLString& section) {
    if (!journal) return true;
    bool noted = true;
    ForEachSetting(section, [&](const TLString& relative, const TLString& name) {
        // Note is called before the && so that every value gets noted, even after an earlier one
        // has failed.
        noted = Note(journal, Below(section, relative), name) && noted;
    });
    return noted;
}

}  // namespace

bool SetSetting(journal::CJournal* journal, const TLString& section, const TLString& name, const TLString& text,
                int type) {
    // Without the tools library nothing is changed, and false comes back.
    if (!tools::Interface() || !Note(journal, section, name)) return false;
    return tools::OpenSettingsSection(section).SetString(name, text, type);
}

bool DeleteSetting(journal::CJournal* journal, const TLString& section, const TLString& name) {
    tools::Settings opened = tools::OpenExistingSettingsSection(section);
    // A missing section or value counts as deleted, with nothing noted.
    if (!opened.IsOpen() || !HasValue(opened, name)) return true;
    return Note(journal, section, name) && opened.DeleteValue(name);
}

bool DeleteSettingsSubsection(journal::CJournal* journal, const TLString& section, const TLString& name) {
    tools::Settings opened = tools::OpenExistingSettingsSection(section);
    if (!opened.IsOpen()) return true;
    // Every value below the subsection is noted, then the whole subsection is deleted in one call.
    // A subsection that is missing has nothing to note but is still passed to DeleteSubsection.
    return NoteTree(journal, Below(section, name)) && opened.DeleteSubsection(name);
}

bool MoveSettingsSection(journal::CJournal* journal, const TLString& from, const TLString& to) {
    if (journal) {
        // What the move makes in `to` goes again on undo, and `from` comes back.
        bool noted = true;
        ForEachSetting(from, [&](const TLString& relative, const TLString& name) {
            // Both ends of each value are noted: on undo, `to` gets back whatever it held before,
            // and `from` gets back its own value.
            noted = Note(journal, Below(to, relative), name) && noted;
            noted = Note(journal, Below(from, relative), name) && noted;
        });
        // If any value could not be noted, nothing is moved, though the notes already written
        // stay.
        if (!noted) return false;
    }
    return tools::MoveSettingsSection(from, to);
}

UndoResult UndoSetting(const journal::Entry& entry) {
    const journal::ValueState& earlier = entry.earlier;
    // A setting that did not exist before is deleted. A section or value that is already gone
    // counts as done.
    if (!earlier.existed) {
        tools::Settings section = tools::OpenExistingSettingsSection(entry.path);
        return !section.IsOpen() || !HasValue(section, entry.name) || section.DeleteValue(entry.name)
                   ? UndoResult::kDone
                   : UndoResult::kFailed;
    }
    tools::Settings section = tools::OpenSettingsSection(entry.path);
    if (earlier.type == kText) {
        // The noted bytes become UTF-16 code units again, and an odd last byte is dropped.
        std::u16string text(earlier.data.size() / 2, u'\0');
        std::memcpy(text.data(), earlier.data.data(), text.size() * 2);
        return section.SetString(entry.name, TLString(text.c_str())) ? UndoResult::kDone : UndoResult::kFailed;
    }
    // A number is put back only when exactly eight bytes were noted. Any other type or size fails.
    if (earlier.type == kNumber && earlier.data.size() == sizeof(int64_t)) {
        int64_t number = 0;
        std::memcpy(&number, earlier.data.data(), sizeof number);
        return section.SetInteger(entry.name, number) ? UndoResult::kDone : UndoResult::kFailed;
    }
    return UndoResult::kFailed;
}

}  // namespace executor
