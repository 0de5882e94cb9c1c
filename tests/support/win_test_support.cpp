/*
 * Helpers for tests: mapping build and source paths to Windows paths, file and folder utilities,
 * and scratch folders named after the running test. Registry guards delete a key or set it aside
 * for a test's lifetime and restore it afterwards. Programs are started inside a kill-on-close
 * job, and a debugger-driven run collects a program's debug strings. Registry and folder trees can
 * be captured as path-keyed snapshots for comparison.
 */
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace tltest {
namespace {

// Wine shows the Linux root as drive Z:.
TLString UnixToWindows(std::string_view unix_path, std::u16string_view relative) {
    // "/src/tl" with "bin/x.exe" becomes "Z:\src\tl\" plus "bin\x.exe", giving
    // "Z:\src\tl\bin\x.exe".
    TLString path = u"Z:" + TLString::FromUtf8(unix_path);
    path.Replace(u"/", u"\\");
    path.EnsureTrailingBackslash();
    TLString rest(relative);
    rest.Replace(u"/", u"\\");
    return path + rest;
}

// "Suite.Test" for the running test, or "global" outside one. Characters not allowed in file names
// become '_', so "Suite/1.Case" gives "Suite_1.Case".
TLString TestFolderName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    TLString name = info ? TLString::FromUtf8(std::string(info->test_suite_name()) + "." + info->name()) : u"global";
    for (const char16_t bad : std::u16string_view(u"/\\:*?\"<>|")) name.Replace(std::u16string_view(&bad, 1), u"_");
    return name;
}

}  // namespace

// TL_BUILD_DIR and TL_SOURCE_DIR are Unix paths fixed at build time.
TLString BuildPath(std::u16string_view relative) { return UnixToWindows(TL_BUILD_DIR, relative); }
TLString SourcePath(std::u16string_view relative) { return UnixToWindows(TL_SOURCE_DIR, relative); }

// True for folders as well as files.
bool FileExists(const TLString& path) { return GetFileAttributesW(path.wc()) != INVALID_FILE_ATTRIBUTES; }

bool MakeFolders(const TLString& folder) {
    TLString path = folder;
    path.EnsureTrailingBackslash();
    // Starts at index 3 to skip a drive root like "C:\". Each later backslash ends a prefix that
    // is created in turn, so "C:\a\b" makes "C:\a" and then "C:\a\b". Folders that already exist
    // count as success, and any other failure stops with false.
    for (size_t i = 3; i < path.length(); ++i) {
        if (path[i] != u'\\') continue;
        const TLString part = path.Left(i);
        if (!CreateDirectoryW(part.wc(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return true;
}

void DeleteTree(const TLString& folder) {
    TLString base = folder;
    base.EnsureTrailingBackslash();
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((base + u"*").wc(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const TLString name(data.cFileName);
            if (name == u"." || name == u"..") continue;
            const TLString path = base + name;
            // Clears attributes such as read-only, which would otherwise make the deletion fail.
            SetFileAttributesW(path.wc(), FILE_ATTRIBUTE_NORMAL);
            // A reparse point (link or junction) is removed itself and never followed, so a link
            // to somewhere else does not empty its target.
            const bool link = data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !link)
                DeleteTree(path);
            else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveDirectoryW(path.wc());
            else
                DeleteFileW(path.wc());
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    // No errors are reported; anything that could not be deleted keeps the folder in place.
    RemoveDirectoryW(folder.wc());
}

// Shares read, write and delete, so a file another process still holds open can be read. Returns
// empty both for a missing file and for an empty one.
std::string ReadFileBytes(const TLString& path) {
    HANDLE file = CreateFileW(path.wc(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes;
    char chunk[65536];
    DWORD read = 0;
    while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read) bytes.append(chunk, read);
    CloseHandle(file);
    return bytes;
}

// Carries on after a failed entry so as much as possible is copied, then returns false if any
// entry or the folder listing failed. Existing target files are overwritten.
bool CopyTree(const TLString& source, const TLString& target) {
    TLString from = source;
    TLString to = target;
    from.EnsureTrailingBackslash();
    to.EnsureTrailingBackslash();
    if (!MakeFolders(to)) return false;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((from + u"*").wc(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
        const TLString name(reinterpret_cast<const char16_t*>(data.cFileName));
        if (name == u"." || name == u"..") continue;
        // `ok` is placed after the call, so every copy still runs once an earlier one has failed.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ok = CopyTree(from + name, to + name) && ok;
        else
            ok = CopyFileW((from + name).wc(), (to + name).wc(), FALSE) && ok;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return ok;
}

// The temporary folder from GetTempPathW, with the fixed log file name appended.
TLString LogFilePath() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    TLString path(std::u16string_view(reinterpret_cast<const char16_t*>(folder), length));
    return path.EnsureTrailingBackslash() + u"Tonehall Setup.log";
}

uint64_t LogFileSize() {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(LogFilePath().wc(), GetFileExInfoStandard, &data)) return 0;
    // Joins the two 32-bit halves; 0 also when the file is missing.
    return (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

// Only bytes after offset `from` are read, such as a size LogFileSize gave before a run, so
// earlier runs' lines are skipped. A line belongs to the process when it contains " [pid] ", for
// example " [1234] ".
TLStringArray LogLinesOf(DWORD process_id, uint64_t from) {
    const std::string bytes = ReadFileBytes(LogFilePath());
    // When `from` is at or past the end, the text is empty and no lines come back.
    const TLString text = TLString::FromUtf8(from < bytes.size() ? std::string_view(bytes).substr(from) : "");
    const TLString marker = TLString::Format(u" [%d] ", static_cast<int>(process_id));
    TLStringArray lines;
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.Find(u'\n', start);
        if (end == TLString::npos) end = text.length();
        TLString line = text.Mid(start, end - start);
        line.TrimRight();
        if (line.Find(marker.view()) != TLString::npos) lines.Add(line);
        // A last line without a newline is still taken, because `end` is then the text's length.
        start = end + 1;
    }
    return lines;
}

// Matches text anywhere within that process's lines only.
bool LogContains(DWORD process_id, std::u16string_view text, uint64_t from) {
    const TLStringArray lines = LogLinesOf(process_id, from);
    for (size_t i = 0; i < lines.GetCount(); ++i)
        if (lines[i].Find(text) != TLString::npos) return true;
    return false;
}

// The folder for this test is emptied first, so leftovers from an earlier run of the same test
// cannot leak in; it is deleted again on destruction.
ScratchFolder::ScratchFolder() : path_(u"C:\\tltest\\" + TestFolderName() + u"\\") {
    DeleteTree(path_);
    MakeFolders(path_);
}

ScratchFolder::~ScratchFolder() { DeleteTree(path_); }

// Creates the parent folders and replaces any existing file, opened without sharing. True only
// when every byte was written.
bool ScratchFolder::WriteFile(std::u16string_view relative, std::string_view bytes) const {
    const TLString path = Path(relative);
    MakeFolders(path.Left(path.ReverseFind(u'\\')));
    HANDLE file = CreateFileW(path.wc(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok =
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return ok;
}

// Creates the parent folders and overwrites an existing target.
bool ScratchFolder::CopyIn(const TLString& source, std::u16string_view relative) const {
    const TLString target = Path(relative);
    MakeFolders(target.Left(target.ReverseFind(u'\\')));
    return CopyFileW(source.wc(), target.wc(), FALSE);
}

// Deletes the key both on construction and on destruction, so the test starts and ends without it.
RegistryCleanup::RegistryCleanup(HKEY root, std::u16string_view subkey) : root_(root), subkey_(subkey) {
    RegDeleteTreeW(root_, subkey_.wc());
}

RegistryCleanup::~RegistryCleanup() { RegDeleteTreeW(root_, subkey_.wc()); }

namespace {

// Copies `from`, with all its values and subkeys, to `to` under the same root. False if opening,
// creating or copying fails.
bool CopyKeyTree(HKEY root, const TLString& from, const TLString& to) {
    HKEY source = nullptr, target = nullptr;
    if (RegOpenKeyExW(root, from.wc(), 0, KEY_READ, &source) != ERROR_SUCCESS) return false;
    bool copied = false;
    if (RegCreateKeyExW(root, to.wc(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &target, nullptr) == ERROR_SUCCESS) {
        copied = RegCopyTreeW(source, nullptr, target) == ERROR_SUCCESS;
        RegCloseKey(target);
    }
    RegCloseKey(source);
    return copied;
}

}  // namespace

// Any stale copy is cleared first, then the key is copied aside and deleted, so the test sees it
// absent. was_there_ records whether there was anything to restore.
KeySetAside::KeySetAside(HKEY root, std::u16string_view subkey)
    : root_(root), subkey_(subkey), aside_(TLString(subkey) + u" (set aside by a test)") {
    RegDeleteTreeW(root_, aside_.wc());
    was_there_ = CopyKeyTree(root_, subkey_, aside_);
    RegDeleteTreeW(root_, subkey_.wc());
}

// The test's key goes first, because copying into an existing key would mix the values the test
// left with the restored ones.
KeySetAside::~KeySetAside() {
    RegDeleteTreeW(root_, subkey_.wc());
    if (was_there_) CopyKeyTree(root_, aside_, subkey_);
    RegDeleteTreeW(root_, aside_.wc());
}

namespace {

// Asks for the size first, then reads into size/2+1 char16_t, leaving room for a terminator the
// stored data may lack. For example, 6 bytes get 4 units, and the zero-filled last one ends the
// string.
bool ReadRegistryValue(HKEY root, std::u16string_view subkey, std::u16string_view name, DWORD* type,
                       std::u16string* data) {
    HKEY key;
    if (RegOpenKeyExW(root, TLString(subkey).wc(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    const TLString value_name(name);
    LONG result = RegQueryValueExW(key, value_name.wc(), nullptr, type, nullptr, &size);
    if (result == ERROR_SUCCESS) {
        data->assign(size / 2 + 1, u'\0');
        result = RegQueryValueExW(key, value_name.wc(), nullptr, type, reinterpret_cast<BYTE*>(data->data()), &size);
    }
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

}  // namespace

// The string is taken up to its first null; REG_EXPAND_SZ values are returned unexpanded.
bool ReadRegistryString(HKEY root, std::u16string_view subkey, std::u16string_view name, TLString* value) {
    DWORD type = 0;
    std::u16string data;
    if (!ReadRegistryValue(root, subkey, name, &type, &data) || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
    *value = TLString(data.c_str());
    return true;
}

// `view` is added to the access mask, so a caller can pass KEY_WOW64_32KEY or KEY_WOW64_64KEY. An
// empty name writes the key's default value. The size counts the terminating null: "ab" is 6
// bytes.
bool WriteRegistryString(HKEY root, std::u16string_view subkey, std::u16string_view name, const TLString& value,
                         REGSAM view) {
    HKEY key;
    if (RegCreateKeyExW(root, TLString(subkey).wc(), 0, nullptr, 0, KEY_WRITE | view, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const TLString value_name(name);
    const LONG result = RegSetValueExW(key, name.empty() ? nullptr : value_name.wc(), 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(value.c_str()),
                                       static_cast<DWORD>((value.length() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool ReadRegistryDword(HKEY root, std::u16string_view subkey, std::u16string_view name, DWORD* value) {
    DWORD type = 0;
    std::u16string data;
    if (!ReadRegistryValue(root, subkey, name, &type, &data) || type != REG_DWORD) return false;
    *value = static_cast<DWORD>(data[0]) | (static_cast<DWORD>(data[1]) << 16);
    return true;
}

// With `locked`, the mutex is created with a DACL that is present but empty, which grants no
// access to anyone who opens it by name. Otherwise it gets default security. It is created
// unowned, and the handle keeps it in existence until the destructor.
HeldInstallerMutex::HeldInstallerMutex(bool locked) {
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    ACL empty;
    // The ACL holds no entries, so the size of its header is all it needs.
    InitializeAcl(&empty, sizeof empty, ACL_REVISION);
    SetSecurityDescriptorDacl(&descriptor, TRUE, &empty, FALSE);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
    mutex_ = CreateMutexW(locked ? &attributes : nullptr, FALSE, L"Global\\Corvane Installer");
}

HeldInstallerMutex::~HeldInstallerMutex() {
    if (mutex_) CloseHandle(mutex_);
}

namespace {

// The job of every program the test starts; closing its last handle (at the latest when the test's
// process ends, however it ends) ends them all.
HANDLE ProgramsJob() {
    // Built once on first use; a function-local static is initialised only once, even with
    // concurrent callers.
    static const HANDLE job = [] {
        // Wine starts the desktop's own process for the first program that needs the desktop. That
        // must be the test itself, outside the job, or ending the job would take the desktop along.
        GetDesktopWindow();
        HANDLE created = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        // Kill on close: when the job's last handle closes, every process still in it is
        // terminated.
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(created, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        return created;
    }();
    return job;
}

// Starts the program with the command line "program" arguments, as a shell would, inside the job.
bool StartProcess(const TLString& program, std::u16string_view arguments, DWORD flags, const TLString& working_folder,
                  PROCESS_INFORMATION* info) {
    // The program path is quoted so spaces stay inside one argument: "C:\a b\x.exe" with "-q"
    // gives "\"C:\a b\x.exe\" -q".
    TLString command = u"\"" + program + u"\"";
    if (!arguments.empty()) command += u" " + TLString(arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // CreateProcessW may write into the command line, so it must be given a writable buffer.
    auto* writable = reinterpret_cast<wchar_t*>(command.GetBuffer(command.length()));
    const wchar_t* folder = working_folder.empty() ? nullptr : working_folder.wc();
    const HANDLE job = ProgramsJob();
    if (!CreateProcessW(program.wc(), writable, nullptr, nullptr, FALSE, flags | CREATE_SUSPENDED, nullptr, folder,
                        &startup, info))
        return false;
    // Suspended until it is in the job, so that nothing it starts escapes.
    AssignProcessToJobObject(job, info->hProcess);
    ResumeThread(info->hThread);
    return true;
}

}  // namespace

// The thread handle is closed at once; only the process handle and id are kept.
StartedProgram::StartedProgram(const TLString& program, std::u16string_view arguments, const TLString& working_folder) {
    PROCESS_INFORMATION info{};
    if (StartProcess(program, arguments, 0, working_folder, &info)) {
        CloseHandle(info.hThread);
        process_ = info.hProcess;
        id_ = info.dwProcessId;
    }
}

// A program that is still running is terminated with exit code 1 before its handle is closed.
StartedProgram::~StartedProgram() {
    if (!process_) return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 1);
    CloseHandle(process_);
}

// When the timeout passes, the program is terminated and given up to 5 seconds to end. finished is
// then false, and exit_code is whatever GetExitCodeProcess reports afterwards.
ProgramResult StartedProgram::Wait(DWORD timeout_ms) {
    ProgramResult result;
    result.started = process_ != nullptr;
    if (!process_) return result;
    result.finished = WaitForSingleObject(process_, timeout_ms) == WAIT_OBJECT_0;
    if (!result.finished) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 5000);
    }
    GetExitCodeProcess(process_, &result.exit_code);
    return result;
}

ProgramResult RunAndWait(const TLString& program, std::u16string_view arguments, DWORD timeout_ms,
                         const TLString& working_folder) {
    StartedProgram started(program, arguments, working_folder);
    return started.Wait(timeout_ms);
}

namespace {

// The length is in characters, so a Unicode string needs twice as many bytes. Trailing nulls are
// stripped, so a narrow string of length 3 holding "hi" and its null gives "hi".
TLString ReadDebugString(HANDLE process, const OUTPUT_DEBUG_STRING_INFO& info) {
    const size_t unit = info.fUnicode ? 2 : 1;
    std::string bytes(static_cast<size_t>(info.nDebugStringLength) * unit, '\0');
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, info.lpDebugStringData, bytes.data(), bytes.size(), &read)) return TLString();
    bytes.resize(read);
    TLString text =
        info.fUnicode ? TLString(std::u16string_view(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2))
                      : TLString::FromUtf8(bytes);
    while (!text.empty() && text.Last() == u'\0') text.Truncate(text.length() - 1);
    return text;
}

// Handles one debug event of the run and lets the program go on; true when it was the program's end.
bool HandleDebugEvent(const DEBUG_EVENT& event, const PROCESS_INFORMATION& info, DebuggedRun& run) {
    // Breakpoints, including the one the loader raises at start, continue as handled; any other
    // exception goes back to the program's own handlers. The image file handles in create and load
    // events belong to the debugger and are closed.
    DWORD status = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
        case CREATE_PROCESS_DEBUG_EVENT:
            if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
            break;
        case OUTPUT_DEBUG_STRING_EVENT:
            run.debug_strings.Add(ReadDebugString(info.hProcess, event.u.DebugString));
            break;
        case EXCEPTION_DEBUG_EVENT:
            if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                status = DBG_EXCEPTION_NOT_HANDLED;
            break;
        default:
            break;
    }
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
    // Only the exit of the started process ends the loop.
    return event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT && event.dwProcessId == info.dwProcessId;
}

// Handles debug events until the program ends (true) or the deadline passes.
bool DebugUntil(ULONGLONG deadline, const PROCESS_INFORMATION& info, DebuggedRun& run) {
    // Each wait is limited to the time left. ERROR_SEM_TIMEOUT just loops to check the clock
    // again, and any other error gives up.
    for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
        DEBUG_EVENT event;
        if (WaitForDebugEvent(&event, static_cast<DWORD>(deadline - now))) {
            if (HandleDebugEvent(event, info, run)) return true;
        } else if (GetLastError() != ERROR_SEM_TIMEOUT) {
            return false;
        }
    }
    return false;
}

}  // namespace

DebuggedRun RunUnderDebugger(const TLString& program, std::u16string_view arguments, DWORD timeout_ms) {
    DebuggedRun run;
    // Taken before the program starts, so LogLinesOf with this offset sees only this run's lines.
    run.log_start = LogFileSize();
    PROCESS_INFORMATION info{};
    if (!StartProcess(program, arguments, DEBUG_ONLY_THIS_PROCESS, TLString(), &info)) return run;
    run.result.started = true;
    run.process_id = info.dwProcessId;
    CloseHandle(info.hThread);
    run.result.finished = DebugUntil(GetTickCount64() + timeout_ms, info, run);
    if (!run.result.finished) {
        // A debugged program ends only once its debugger has seen it end.
        TerminateProcess(info.hProcess, 1);
        // Events must still be handled after termination, for up to 10 seconds, until the exit is
        // seen.
        DebugUntil(GetTickCount64() + 10000, info, run);
    }
    WaitForSingleObject(info.hProcess, 5000);
    GetExitCodeProcess(info.hProcess, &run.result.exit_code);
    CloseHandle(info.hProcess);
    return run;
}

namespace {

// The key maps its path to "(key)", and each value maps path|name to "type:bytes". For example, a
// REG_DWORD named "n" in "\A" gives "\A|n" mapped to "4:" plus its four raw bytes. The root's path
// is "".
void SnapshotKey(HKEY key, const std::string& path, TreeSnapshot& out) {
    out[path] = "(key)";
    for (DWORD index = 0;; ++index) {
        wchar_t name[16384];
        DWORD name_length = 16384, type = 0, size = 0;
        // This first call only asks for the data size. name_length is reset afterwards because the
        // call overwrote it.
        if (RegEnumValueW(key, index, name, &name_length, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        std::string bytes(size, '\0');
        name_length = 16384;
        // The second call may report a smaller size, hence the substr to `size`.
        RegEnumValueW(key, index, name, &name_length, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size);
        out[path + "|" + TLString(reinterpret_cast<const char16_t*>(name)).ToUtf8()] =
            std::to_string(type) + ":" + bytes.substr(0, size);
    }
    for (DWORD index = 0;; ++index) {
        // 256 characters fit the longest key name the registry allows, plus its null.
        wchar_t name[256];
        DWORD name_length = 256;
        if (RegEnumKeyExW(key, index, name, &name_length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        HKEY subkey = nullptr;
        // A subkey that cannot be opened is skipped and not recorded.
        if (RegOpenKeyExW(key, name, 0, KEY_READ, &subkey) != ERROR_SUCCESS) continue;
        SnapshotKey(subkey, path + "\\" + TLString(reinterpret_cast<const char16_t*>(name)).ToUtf8(), out);
        RegCloseKey(subkey);
    }
}

// Folders map to "(folder)" and files to their whole contents, under paths such as "\sub\a.txt".
// The starting folder itself gets no entry.
void SnapshotFolder(const TLString& folder, const std::string& path, TreeSnapshot& out) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + u"\\*").wc(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const TLString name(reinterpret_cast<const char16_t*>(data.cFileName));
        if (name == u"." || name == u"..") continue;
        const std::string relative = path + "\\" + name.ToUtf8();
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            out[relative] = "(folder)";
            SnapshotFolder(folder + u"\\" + name, relative, out);
        } else {
            out[relative] = ReadFileBytes(folder + u"\\" + name);
        }
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

}  // namespace

// Empty when the key cannot be opened.
TreeSnapshot RegistrySnapshot(HKEY root, std::u16string_view key) {
    TreeSnapshot out;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, TLString(key).wc(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return out;
    SnapshotKey(opened, "", out);
    RegCloseKey(opened);
    return out;
}

TreeSnapshot FolderSnapshot(const TLString& folder) {
    TreeSnapshot out;
    TLString bare = folder;
    // SnapshotFolder adds its own separator, so "C:\x\" would otherwise produce "C:\x\\*".
    bare.RemoveTrailingBackslashes();
    SnapshotFolder(bare, "", out);
    return out;
}

}  // namespace tltest
