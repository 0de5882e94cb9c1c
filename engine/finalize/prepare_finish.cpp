#include "engine/finalize/prepare_finish.h"

#include "core/tools/tools.h"
#include "core/windows/registry.h"
#include "core/windows/run_program.h"
#include "core/windows/tl_file_system.h"
#include "engine/executor/registry_items.h"
#include "engine/executor/settings_items.h"
#include "engine/journal/record_notes.h"
#include "shell/settings/install_counters.h"

namespace engine {
namespace {

constexpr int kRegisterTimeoutMs = 15000;

// Best effort: the finalize list is written after the install has ended, for the next start, so
// there is nothing to roll back, and the record leaves the product's settings to the person. A value
// the section refuses is lost, never the RunOnce entry.
void WriteValues(const std::vector<FinalizeValue>& values) {
    for (const FinalizeValue& value : values)
        executor::SetSetting(/*journal=*/nullptr, TLString(kFinalizeSection), value.name, value.data,
                             tltools::ISettings::kPlainString);
}

// The package installer of the destination finishes the install at the user's next log-on. The entry
// joins the install record, so that an uninstall before that log-on takes it away.
void ScheduleFinishInstall(const TLString& destination_folder) {
    journal::CRecordNotes notes;
    const TLString command = RunOnceCommand(destination_folder);
    tlwin::RegistryValue value{REG_SZ, {}};
    value.data.assign(reinterpret_cast<const uint8_t*>(command.wc()),
                      reinterpret_cast<const uint8_t*>(command.wc()) + (command.length() + 1) * 2);
    if (!executor::WriteValue(notes, HKEY_CURRENT_USER, TLString(kRunOnceKey), TLString(kRunOnceValue), value)) {
        tools::Log(u"PrepareFinish",
                   TLString::Format(u"The RunOnce entry cannot be written (error %d): the next log-on will not "
                                    u"finish the install",
                                    static_cast<int>(GetLastError())),
                   tltools::ILogger::kError);
        return;
    }
    notes.AddTo(destination_folder + journal::kInstallRecordName);
}

void WriteFinalizeList(const PendingOperations& pending, const TLString& destination_folder) {
    WriteValues(FinalizeFileValues(pending));
    ScheduleFinishInstall(destination_folder);
    WriteValues(FinalizeRegistrationValues(pending));
}

void RunRegister(const TLString& program) {
    if (tlwin::TLFileSystem::FileExists(program))
        tlwin::RunWithParameter(program, u"/Register"_tl, false, false, nullptr, kRegisterTimeoutMs);
}

}  // namespace

FinishDecision PrepareFinish(PendingOperations& pending, const FinishContext& context) {
    tools::LogFormat(u"PrepareFinish", u"Left for the next start: %d file records, %d registrations",
                     static_cast<int>(pending.files.GetCount()), static_cast<int>(pending.registrations.GetCount()));
    if (HasFinalizeWork(pending)) WriteFinalizeList(pending, context.destination_folder);
    const FinishDecision decision = DecideFinish(pending, context.no_run, tools::Interface() != nullptr);
    pending.files.Clear();
    RecordInstall(context.replaced_installation);
    // The media-server edition's programs register themselves otherwise.
    if (!context.media_server_edition) {
        RunRegister(context.MainProgramPath());
        RunRegister(context.InDestination(u"TLService.exe"));
    }
    RecordInstallRun(context.upgrade);
    return decision;
}

}  // namespace engine
