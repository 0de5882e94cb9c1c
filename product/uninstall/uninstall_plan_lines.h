#pragma once
// The uninstall's steps as JSON lines, one a step, for "/Plan=": the step's word ("delete-file",
// "restore-value", ...), then the fields of the record line it undoes, and for a step that leaves
// something alone the reason.

#include <string>
#include <vector>

#include "product/uninstall/uninstall_plan.h"

namespace uninstall {

std::string PlanLines(const std::vector<Step>& steps);

}  // namespace uninstall
