/*
 * Copies the core libraries the installer itself loads, each through the journal, and repeats the
 * whole copy on Retry until it succeeds or the person cancels. CopyCoreLibraries loops over
 * CopyAllPasses, which copies the main folder and, under WOW64, the "x64\" subfolder. Each pass
 * walks the module slot table.
 */
#include "engine/copy/core_library_copy.h"

#include <windows.h>

#include "core/tools/module_loader.h"
#include "core/tools/tools.h"
#include "core/windows/file_attributes.h"
#include "core/windows/file_operations.h"
#include "core/windows/tl_file_system.h"
#include "engine/copy/copy_prompts.h"
#include "engine/executor/file_items.h"

namespace engine {
namespace {

bool IsWow64() {
    BOOL wow64 = FALSE;
    // A failed IsWow64Process call also gives false, so no x64 pass is made.
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

TLString CopyAllPasses(const TLString& program_source, const TLString& destination, TLStringArray& copied,
                       journal::CJournal* journal) {
    TLString failed = CopyCoreLibrariesOnce(program_source, destination, copied, journal);
    // The x64 pass runs only when the first pass succeeded; its failing path is returned in the
    // same way.
    if (failed.empty() && IsWow64())
        failed = CopyCoreLibrariesOnce(program_source + u"x64\\", destination + u"x64\\", copied, journal);
    return failed;
}

}  // namespace

TLString CopyCoreLibrariesOnce(const TLString& program_source, const TLString& destination, TLStringArray& copied,
                               journal::CJournal* journal) {
    executor::MakeFolders(journal, destination);
    for (size_t slot = 0; slot < tltools::kModuleSlotCount; ++slot) {
        const TLString name = tltools::ModuleFileName(static_cast<tltools::ModuleSlot>(slot));
        const TLString source = program_source + name;
        // A slot whose file is not in the source is skipped and is no failure.
        if (!tlwin::FileExists(source)) continue;
        const TLString target = destination + name;
        if (const DWORD error = executor::PlaceFile(journal, source, target); error != ERROR_SUCCESS) {
            tools::LogFormat(u"CopyCoreLibraries", u"Error %d copying %s", static_cast<int>(error), target);
            return target;
        }
        tlwin::SetAttributesAt(target, FILE_ATTRIBUTE_NORMAL);
        // The check keeps each source in the list once, even when a Retry runs both passes again.
        if (copied.Find(source, true) == TLString::npos) copied.Add(source);
    }
    return TLString();
}

bool CopyCoreLibraries(const TLString& program_source, const TLString& destination, tools::IInstallPrompts& prompts,
                       TLStringArray& copied, journal::CJournal* journal) {
    for (;;) {
        const TLString failed = CopyAllPasses(program_source, destination, copied, journal);
        if (failed.empty()) return true;
        // Retry starts both passes from the start, so files already placed are placed again.
        if (!RetryChosen(prompts.Ask(CoreLibraryFailure(failed)))) return false;
    }
}

}  // namespace engine
