#pragma once
// CInstallPlan: what an install would do, gathered before anything is done, one JSON line a change.
// Each line that will leave a line in the install record names that line's word as "record" with
// the same path or value, so that a plan can be held against the record of the install that follows.
// A step whose changes cannot be known without making them is one line of its own: "not-predicted",
// with the step, why, and the record words its changes may leave.

#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_line.h"
#include "core/string/tl_string.h"
#include "engine/journal/journal_entry.h"

namespace engine {

class CInstallPlan {
public:
    void Add(const json::JsonLine& line) { lines_ += line.Line(); }
    // A change the journal would note, in the journal's own terms; `kind` says what the install does.
    void AddEntry(std::u16string_view kind, const journal::Entry& entry);
    // A folder the install makes, listed once however many steps make it.
    void MakesFolder(const TLString& folder);
    // `records`: the record words its changes may leave, blank-separated ("" for none).
    void NotPredicted(std::u16string_view step, std::u16string_view why, std::u16string_view records);
    // A program the install would start, with its command line; what it writes is its own.
    void Runs(std::u16string_view step, const TLString& program, const TLString& command_line);

    const std::string& lines() const { return lines_; }
    // Replaces the file; false when it cannot be written.
    bool WriteTo(const TLString& file) const;

private:
    std::string lines_;
    std::vector<TLString> folders_;
};

}  // namespace engine
