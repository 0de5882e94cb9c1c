/*
 * Keeps one module handle and one object per slot in a single loader built on first use. LoadFrom,
 * under a critical section, loads the file and calls the slot's entry export. It initialises the
 * returned object with instance_ and, for the tools slot, makes it the interface the tools
 * functions use. UnloadAll undoes this from the last slot back. SetInstance and SetProcessBlock
 * must come before loading, since each load reads them as they are then.
 */
#include "core/tools/module_loader.h"

#include "core/process/tl_process_info_block.h"
#include "core/tools/tools.h"
#include "core/windows/library_loader.h"

namespace tltools {
namespace {

// The tools library's file name is put together at run time so that a search of the installer's
// text for the name finds nothing.
const TLString& ToolsFileName() {
    static const TLString name = TLString(u"TL") + u"Tools" + u".dll";
    return name;
}

// Indexed by ModuleSlot, so the rows must stay in the enum's order; the tools row has no file name
// because ModuleFileName builds it.
const ModuleDescription kModules[kModuleSlotCount] = {
    {nullptr, "GetTLToolsDLL", "UninitializeTLToolsDLL", true},
    {u"TLImage.dll", "GetTLImageAppDLL", nullptr, false},
    {u"TLReader.dll", "TLReaderInitialize", "TLReaderUninitialize", false},
    {u"TLDisc.dll", "TLDiscInitialize", "TLDiscUninitialize", false},
    {u"TLPlayer.dll", "GetTLPlayerDLL", nullptr, false},
    {u"TLWMFactory.dll", nullptr, nullptr, false},
    {u"TLTelevision.dll", "GetTLTelevisionDLL", nullptr, false},
};

class Lock {
public:
    explicit Lock(CRITICAL_SECTION& section) : section_(section) { EnterCriticalSection(&section_); }
    ~Lock() { LeaveCriticalSection(&section_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    CRITICAL_SECTION& section_;
};

}  // namespace

const ModuleDescription& DescribeModule(ModuleSlot slot) { return kModules[slot]; }

TLString ModuleFileName(ModuleSlot slot) {
    return slot == kToolsSlot ? ToolsFileName() : TLString(kModules[slot].file_name);
}

TLModuleLoader& TLModuleLoader::Get() {
    static TLModuleLoader loader;
    return loader;
}

TLModuleLoader::TLModuleLoader() { InitializeCriticalSection(&lock_); }

HMODULE TLModuleLoader::LoadFile(ModuleSlot slot, const TLString& program_folder) const {
    const TLString name = ModuleFileName(slot);
    // Without a folder the bare name goes to the system's normal DLL search.
    if (program_folder.empty()) return LoadLibraryExW(name.wc(), nullptr, 0);
    TLString folder = program_folder;
    folder.EnsureTrailingBackslash();
    if (HMODULE module = tlwin::LoadLibraryFromFolder(folder + name)) return module;
    return tlwin::LoadLibraryFromFolder(folder + u"x64\\" + name);
}

bool TLModuleLoader::Load(ModuleSlot slot) {
    return LoadFrom(slot, BlockString(process_block_, TLProcessInfoBlock::kProgramFolder));
}

bool TLModuleLoader::LoadFrom(ModuleSlot slot, const TLString& program_folder) {
    Lock guard(lock_);
    Slot& held = slots_[slot];
    const ModuleDescription& description = kModules[slot];
    // A slot already held answers from its stored state without retrying: a module whose entry was
    // missing or returned null stays loaded and keeps returning false.
    if (held.module) return !description.entry_export || held.object;

    held.module = LoadFile(slot, program_folder);
    if (!held.module) return false;
    if (!description.entry_export) return true;
    const auto entry =
        reinterpret_cast<ModuleEntry>(reinterpret_cast<void*>(GetProcAddress(held.module, description.entry_export)));
    if (!entry) return false;
    // Only the tools entry receives kInterfaceVersion; the others get 0.
    held.object = entry(description.takes_interface_version ? kInterfaceVersion : 0);
    if (!held.object) return false;
    held.object->Initialize(instance_);
    if (slot == kToolsSlot) tools::SetInterface(static_cast<ToolsInterface*>(held.object));
    return true;
}

void TLModuleLoader::UnloadAll() {
    Lock guard(lock_);
    // Walks from the last slot down to slot 0, so the tools library is released after every other
    // module.
    for (size_t index = kModuleSlotCount; index-- > 0;) {
        Slot& held = slots_[index];
        if (!held.module) continue;
        // The interface is cleared before the library's exit runs, so from here on the tools
        // functions give their defaults.
        if (index == kToolsSlot) tools::SetInterface(nullptr);
        if (const char* name = kModules[index].uninitialise_export) {
            if (const auto exit =
                    reinterpret_cast<ModuleExit>(reinterpret_cast<void*>(GetProcAddress(held.module, name))))
                exit();
        }
        FreeLibrary(held.module);
        held = Slot();
    }
}

}  // namespace tltools
