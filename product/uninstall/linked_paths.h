#pragma once
// A file or folder the uninstall would act on that now lies behind a junction or symbolic link (one
// put in place of a subfolder of the product's folder, say) is not followed: its step only says so.

#include <vector>

#include "product/uninstall/uninstall_plan.h"

namespace uninstall {

void LeaveAloneWhatLeadsElsewhere(std::vector<Step>& steps);

}  // namespace uninstall
