/*
 * Turns planned uninstall steps into text, one JSON line per step: the step's kind word, the
 * fields of the record entry it undoes, and its reason only when that is not empty.
 */
#include "product/uninstall/uninstall_plan_lines.h"

#include "engine/journal/entry_json.h"

namespace uninstall {
namespace {

const char16_t* StepWord(StepKind kind) {
    switch (kind) {
        case StepKind::kUnregisterServer: return u"unregister-server";
        case StepKind::kDeleteFile: return u"delete-file";
        case StepKind::kRemoveFolder: return u"remove-folder";
        case StepKind::kTakeBackFont: return u"take-back-font";
        case StepKind::kRemoveDriver: return u"remove-driver";
        case StepKind::kRestoreValue: return u"restore-value";
        case StepKind::kDeleteKey: return u"delete-key";
        case StepKind::kLeaveAlone: return u"leave-alone";
    }
    // Reached only for a value outside the listed kinds; such a step is written as one that leaves
    // its target alone.
    return u"leave-alone";
}

}  // namespace

std::string PlanLines(const std::vector<Step>& steps) {
    std::string lines;
    for (const Step& step : steps) {
        json::JsonLine line;
        line.Text("kind", StepWord(step.kind));
        journal::AddEntryFields(line, step.entry);
        if (!step.reason.empty()) line.Text("reason", step.reason);
        lines += line.Line();
    }
    return lines;
}

}  // namespace uninstall
