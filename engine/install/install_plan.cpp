/*
 * Builds an install plan as JSON lines appended to one UTF-8 string. Each adder makes a line with
 * a "kind" field and passes it to Add, and WriteTo writes the whole string out as one text file.
 * Folder lines are kept unique by a list of the folders already planned, compared without case.
 */
#include "engine/install/install_plan.h"

#include "core/xml/file_text.h"
#include "engine/journal/entry_json.h"

namespace engine {

void CInstallPlan::AddEntry(std::u16string_view kind, const journal::Entry& entry) {
    json::JsonLine line;
    line.Text("kind", kind);
    journal::AddEntryFields(line, entry);
    Add(line);
}

void CInstallPlan::MakesFolder(const TLString& folder) {
    // The comparison ignores case, so "C:\App" and "c:\app" plan one folder; each call scans every
    // folder listed so far.
    for (const TLString& listed : folders_)
        if (listed.EqualsNoCase(folder)) return;
    folders_.push_back(folder);
    AddEntry(u"make-folder", journal::PathEntry(journal::EntryKind::kCreatedFolder, folder));
}

void CInstallPlan::NotPredicted(std::u16string_view step, std::u16string_view why, std::u16string_view records) {
    Add(json::JsonLine().Text("kind", u"not-predicted").Text("step", step).Text("why", why).Text("records", records));
}

void CInstallPlan::Runs(std::u16string_view step, const TLString& program, const TLString& command_line) {
    Add(json::JsonLine()
            .Text("kind", u"run")
            .Text("step", step)
            .Text("program", program)
            .Text("command-line", command_line)
            .Text("writes", u"what the program writes when it runs is its own and not predicted"));
}

bool CInstallPlan::WriteTo(const TLString& file) const {
    return tlxml::WriteTextFile(file, TLString::FromUtf8(lines_), tlxml::TextEncoding::kUtf8);
}

}  // namespace engine
