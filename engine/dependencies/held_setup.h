#pragma once
// A downloaded set-up program made ready to run where nobody else can reach it: copied into a fresh
// folder of the installer's own (so that no library planted beside the download is loaded in place of
// the system's), checked there through a handle that lets nobody write or delete the copy, and held
// so until the object goes, after the run. The folder goes with the object.

#include <windows.h>

#include <string>

#include "core/string/tl_string.h"

namespace engine {

class CHeldSetup {
public:
    CHeldSetup() = default;
    ~CHeldSetup();
    CHeldSetup(const CHeldSetup&) = delete;
    CHeldSetup& operator=(const CHeldSetup&) = delete;

    // Copies `file` into a new folder below `parent` (with its trailing backslash) and holds the copy;
    // false, with nothing left, unless the copy's SHA-256 is `sha256_hex`.
    bool Prepare(const TLString& file, const std::string& sha256_hex, const TLString& parent);
    // The held copy, to be run.
    const TLString& path() const { return path_; }

private:
    void Release();

    TLString folder_;
    TLString path_;
    HANDLE held_ = INVALID_HANDLE_VALUE;
};

// The SHA-256 of what can be read through `file` from its start, as 64 lower-case digits; empty when
// reading fails.
std::string Sha256OfOpenFile(HANDLE file);

}  // namespace engine
