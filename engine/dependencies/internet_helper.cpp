/*
 * Wraps one reused CFileLoader with a fixed timeout. Download is the core: it fetches into a file,
 * by default a temporary one, and maps the loader's result to this class's codes. The text, buffer
 * and property-map forms download into a temporary file, read it, and delete it. busy_ and
 * download_thread_ are shared with Cancel, which may come from another thread and then waits for
 * the download to end.
 */
#include "engine/dependencies/internet_helper.h"

#include <windows.h>

#include "core/windows/known_folders.h"
#include "core/tools/tools.h"
#include "core/windows/file_operations.h"
#include "core/windows/module_function.h"
#include "core/xml/file_text.h"
#include "engine/dependencies/download_rules.h"
#include "core/windows/tl_file_system.h"

namespace engine {
namespace {

constexpr int kTimeoutMs = 20000;
// A cancel from another thread waits no longer than the reader may wait for the server.
constexpr DWORD kCancelWaitMs = kTimeoutMs;

// Sensapi's answer; a machine that cannot say counts as connected.
bool NetworkAlive() {
    using IsNetworkAliveFunction = BOOL(WINAPI*)(LPDWORD);
    HMODULE sensapi = LoadLibraryExW(L"sensapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const auto is_alive = tlwin::ModuleFunction<IsNetworkAliveFunction>(sensapi, "IsNetworkAlive");
    DWORD flags = 0;
    // IsNetworkAlive returns FALSE with no error when there is no connection. A missing function,
    // a TRUE, or a FALSE with a real error all count as alive.
    const bool alive = !is_alive || is_alive(&flags) || GetLastError() != ERROR_SUCCESS;
    if (sensapi) FreeLibrary(sensapi);
    return alive;
}

}  // namespace

CInternetHelper::CInternetHelper() { loader_.SetTimeout(kTimeoutMs); }

int CInternetHelper::Download(const TLString& address, TLString& target, int mode, bool delayed_progress) {
    // The temporary name depends on the calling thread, so downloads on different threads do not
    // share a file.
    if (target.empty()) target = TemporaryDownloadName(tlwin::KnownFolderPath(tlwin::KnownFolder::kTemporary), GetCurrentThreadId());
    if (mode == kReplaceTarget) tlwin::DeleteFileAt(target);
    // The option is set or removed on every call because loader_ keeps its options from one
    // download to the next.
    if (mode == kUseCache) loader_.SetOption(u"USE_CACHE", u"1");
    else loader_.RemoveOption(u"USE_CACHE");
    tlwin::TLFileSystem::MakeDirectoryTree(target, true);
    // With delayed_progress the window appears only after 4000 ms; otherwise the delay is 0.
    loader_.SetProgress(window_, tools::Translate(u"Corvane Download"), delayed_progress ? 4000 : 0);

    // The thread is recorded before Load, so that Cancel can tell whether it was called from
    // inside this download.
    download_thread_ = GetCurrentThreadId();
    busy_ = true;
    const CFileLoader::Result loaded = loader_.Load(address, target);
    busy_ = false;
    download_thread_ = 0;

    // A 304 answer counts as success, because the loader then serves the cached copy.
    if (loaded == CFileLoader::Result::kLoaded || loaded == CFileLoader::Result::kNotModified) return kSuccess;
    // On failure the target is cleared, so callers never read a partial or stale file.
    target.Clear();
    if (loaded == CFileLoader::Result::kCancelled) return kCancelled;
    return NetworkAlive() ? kFailed : kNoNetwork;
}

int CInternetHelper::DownloadText(const TLString& address, TLString& text) {
    TLString file;
    // The empty file name makes Download choose a temporary name and write it back here.
    const int result = Download(address, file, kReplaceTarget, true);
    if (result != kSuccess) return result;
    const bool read = tlxml::ReadTextFile(file, text);
    // The temporary file is deleted whether or not it could be read.
    tlwin::DeleteFileAt(file);
    return read ? kSuccess : kNotReadable;
}

int CInternetHelper::DownloadBuffer(const TLString& address, std::string& data) {
    TLString file;
    const int result = Download(address, file, kReplaceTarget, true);
    if (result != kSuccess) return result;
    // A separate loader with an empty target reads the local file into `data`.
    CFileLoader local;
    const bool loaded = local.Load(file, TLString(), &data) == CFileLoader::Result::kLoaded;
    tlwin::DeleteFileAt(file);
    return loaded ? kSuccess : kNotLoaded;
}

int CInternetHelper::DownloadPropertyMap(const TLString& address, TLPropertyMap& map, const TLString& root_name) {
    TLString text;
    const int result = DownloadText(address, text);
    if (result != kSuccess) return result;
    return map.FromXML(text, root_name, 1.0) ? kSuccess : kNotReadable;
}

void CInternetHelper::Cancel() {
    loader_.Cancel();
    // On its own thread the download is below us on the stack: waiting here would never end.
    if (download_thread_ == GetCurrentThreadId()) return;
    // Polls every 10 ms, for at most kCancelWaitMs, until Download has cleared busy_.
    const ULONGLONG start = GetTickCount64();
    while (busy_ && GetTickCount64() - start < kCancelWaitMs) Sleep(10);
    if (busy_) tools::Log(u"CInternetHelper::Cancel", u"The download did not end in time", tltools::ILogger::kWarning);
}

}  // namespace engine
