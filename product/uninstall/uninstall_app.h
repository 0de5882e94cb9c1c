#pragma once
// TLMediaUninstall.exe: removes the product installed in its own folder, as that install's record
// lists it. Asks once (unless "/Silent"), closes the running product first, undoes the install last
// change first, and removes the product's uninstall entry and installations record. The exit code
// tells a distributor's script how it went: 0 removed, 1603 not (or not completely) removed. Files
// that go at the next start still count as removed, since deployment tools take only 0 as success;
// with "/ResultCode" that case gives 3010 instead. "/Plan=<file>" only writes what it would do.

#include <memory>

#include "core/app/tl_app.h"
#include "product/uninstall/uninstall_executor.h"

namespace uninstall {

inline constexpr int kExitRemoved = 0;
inline constexpr int kExitRestartNeeded = 3010;
inline constexpr int kExitFailed = 1603;

class CUninstallApp final : public TLGraphicalApp {
public:
    bool InitInstance() override;
    int Run() override;
    void ExitInstance() override;

private:
    int Uninstall();
    TLString running_program_;
    TLString plan_file_;  // "/Plan=<file>": what the uninstall would do is written there, nothing changed
    std::unique_ptr<CUninstallExecutor> executor_;
    bool finished_ = false;
    bool silent_ = false;
    bool result_code_ = false;
    bool tools_loaded_ = false;
};

}  // namespace uninstall
