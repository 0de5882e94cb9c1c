/*
 * Hands an uninstaller's work to a copy of itself. StartProgramCopy makes a fresh folder and
 * copies the running module there. It then duplicates an inheritable handle to its own process and
 * starts the copy with "/Wait" and that handle's number. The copy calls WaitForStarter with that
 * number, then DeleteOwnCopyAtRestart as it ends.
 */
#include "core/windows/program_copy.h"

#include <string>

#include "core/windows/file_attributes.h"
#include "core/windows/file_operations.h"
#include "core/windows/file_security.h"
#include "core/windows/known_folders.h"
#include "core/windows/module_path.h"
#include "core/windows/tl_file_system.h"

namespace tlwin {
namespace {

// A folder nobody made before: CreateDirectoryW fails on one that is there, whoever made it.
TLString MakeFreshFolder() {
    const TLString temporary = KnownFolderPath(KnownFolder::kTemporary);
    const bool elevated = IsElevated();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const TLString folder = temporary + TLString::Format(u"TL Finishing %u-%u", static_cast<unsigned>(GetCurrentProcessId()),
                                                             static_cast<unsigned>(GetTickCount()) + attempt);
        const bool made = elevated ? MakeFolderWithAccess(folder, FolderAccess::kAdministratorsOnly)
                                   : CreateDirectoryW(ForWindows(folder).wc(), nullptr) != FALSE;
        if (made) return folder + u"\\";
        // Only a name clash retries; any other failure ends the search with an empty result.
        if (GetLastError() != ERROR_ALREADY_EXISTS) return TLString();
    }
    return TLString();
}

// One argument as the C runtime and CommandLineToArgvW read it back: quoted, and no name holds a quote.
void AppendArgument(std::u16string& line, const TLString& argument) {
    line += u" \"";
    line += argument.view();
    // A backslash right before the closing quote would escape it.
    while (!line.empty() && line.back() == u'\\') line.pop_back();
    line += u'"';
}

}  // namespace

bool StartProgramCopy(const TLStringArray& arguments) {
    const TLString folder = MakeFreshFolder();
    if (folder.empty()) return false;
    const TLString program = ModulePath();
    // The copy keeps the program's file name, the part after its last backslash.
    const TLString copy = folder + program.Mid(program.view().rfind(u'\\') + 1);
    HANDLE self = nullptr;
    // TRUE makes CopyFileW fail on an existing target. The duplicate turns the pseudo-handle into
    // a real, inheritable handle with only SYNCHRONIZE, enough for the copy to wait on.
    if (!CopyFileW(ForWindows(program).wc(), ForWindows(copy).wc(), TRUE) ||
        !DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self, SYNCHRONIZE, TRUE, 0)) {
        TLFileSystem::DeleteDirectoryTree(folder);
        return false;
    }
    std::u16string line = u"\"" + std::u16string(copy.view()) + u"\"";
    for (const TLString& argument : arguments) AppendArgument(line, argument);
    // The handle value is written as a decimal number; the child inherits the handle under that
    // same value, for example 500 in "/Wait 500", which WaitForStarter turns back into a handle.
    line += u" /Wait " + std::u16string(TLString::Format(u"%I64d", static_cast<int64_t>(reinterpret_cast<intptr_t>(self))).view());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Handle inheritance is on so that self reaches the copy; the working folder is the new
    // folder.
    const BOOL started = CreateProcessW(copy.wc(), reinterpret_cast<wchar_t*>(line.data()), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, folder.wc(), &startup, &process);
    // The child holds its own inherited handle, so this process's handle is closed whether or not
    // the start worked.
    CloseHandle(self);
    if (!started) {
        TLFileSystem::DeleteDirectoryTree(folder);
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void WaitForStarter(const TLString& handle_number) {
    const HANDLE starter = reinterpret_cast<HANDLE>(static_cast<intptr_t>(handle_number.ToInt64()));
    if (WaitForSingleObject(starter, INFINITE) == WAIT_OBJECT_0) CloseHandle(starter);
}

void DeleteOwnCopyAtRestart() {
    TLString folder = ModuleFolder();
    MoveFileOnRestart(ModulePath(), TLString());
    // The file is registered before its folder, so the folder's delete comes after the file's
    // among the pending renames; the folder name is passed without its trailing backslash.
    MoveFileOnRestart(folder.RemoveTrailingBackslashes(), TLString());
}

}  // namespace tlwin
