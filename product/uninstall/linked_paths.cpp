/*
 * Turns each unregister-server, delete-file, remove-folder or take-back-font step whose path does
 * not lead to itself into a leave-alone step carrying the reason; every other step stays as it is.
 */
#include "product/uninstall/linked_paths.h"

#include "core/windows/final_path.h"

namespace uninstall {

void LeaveAloneWhatLeadsElsewhere(std::vector<Step>& steps) {
    for (Step& step : steps) {
        const bool on_a_path = step.kind == StepKind::kUnregisterServer || step.kind == StepKind::kDeleteFile ||
                               step.kind == StepKind::kRemoveFolder || step.kind == StepKind::kTakeBackFont;
        if (!on_a_path || tlwin::LeadsToItself(step.entry.path)) continue;
        step.kind = StepKind::kLeaveAlone;
        step.reason = u"it leads through a junction or link";
    }
}

}  // namespace uninstall
