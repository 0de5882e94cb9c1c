/*
 * Unpacks a zip archive, possibly embedded at an offset in a larger file, into a target folder in
 * two passes. The first pass opens the archive with entry and size limits, splits every entry name
 * into checked parts and refuses the whole archive on an unsafe name or a case-insensitive clash.
 * The second pass makes the target and each folder on the way, refusing links and files where
 * folders belong, noting every created folder and file in the change notes before writing. Each
 * file is streamed through the reader, counting progress against the declared total, and a file
 * that fails is deleted.
 */
#include "core/archive/unzip_archive.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "core/archive/zip_names.h"
#include "core/archive/zip_reader.h"
#include "core/path/path_parts.h"
#include "core/path/relative_path.h"
#include "core/tools/tools.h"
#include "core/windows/file_operations.h"
#include "core/windows/tl_file_system.h"

namespace tlzip {
namespace {

// Owns a read handle that shares reading only, so nobody can write the archive while it is open.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const TLString& path)
        : handle_(CreateFileW(tlpath::WithLongPathPrefix(path).wc(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~ReadOnlyFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    uint64_t Size() const {
        LARGE_INTEGER size{};
        return GetFileSizeEx(handle_, &size) ? static_cast<uint64_t>(size.QuadPart) : 0;
    }
    // Reads positionally through OVERLAPPED in pieces of at most 1 MiB; a zero-byte read, as at
    // end of file, fails instead of looping forever.
    bool ReadAt(uint64_t offset, void* out, size_t size) const {
        auto* bytes = static_cast<uint8_t*>(out);
        while (size > 0) {
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(offset);
            at.OffsetHigh = static_cast<DWORD>(offset >> 32);
            const DWORD piece = static_cast<DWORD>(std::min<size_t>(size, 1 << 20));
            DWORD read = 0;
            if (!ReadFile(handle_, bytes, piece, &read, &at) || read == 0) return false;
            bytes += read;
            offset += read;
            size -= read;
        }
        return true;
    }

private:
    HANDLE handle_;
};

// The trailing backslash is dropped so the attributes are those of the link itself, not of its
// target.
bool IsLink(TLString path) {
    if (path.Last() == u'\\') path.Truncate(path.length() - 1);
    const DWORD attributes = GetFileAttributesW(tlpath::WithLongPathPrefix(path).wc());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The folders of `names` below `target` (all names but the last), made when missing; false when one
// of them is a link or a file, or cannot be made.
bool MakeFolders(const TLString& target, const std::vector<TLString>& names, tlwin::IChangeNotes& notes, TLString& folder) {
    // Example: target "C:\t\" with names {"a","b","f.txt"} checks "C:\t\a" and "C:\t\a\b" and
    // leaves folder as "C:\t\a\b\".
    folder = target;
    for (size_t index = 0; index + 1 < names.size(); ++index) {
        folder += names[index];
        // Asked without a trailing backslash, which would look through a link to where it points.
        const DWORD attributes = GetFileAttributesW(tlpath::WithLongPathPrefix(folder).wc());
        folder += u'\\';
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            // Noted before it is made, and refused when the notes could not record it.
            notes.NoteCreatedFolder(folder);
            if (!notes.AllNoted() || !tlwin::MakeFolderAt(folder)) return false;
        } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            return false;
        }
    }
    return true;
}

// Replaces any existing file; each chunk is written and then reported, so a progress callback
// returning false stops extraction, and the partial file is deleted.
bool WriteEntry(const CZipReader& reader, const ZipEntry& entry, const TLString& path, const Write& report) {
    HANDLE file = tlwin::OpenFileToWrite(path, CREATE_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) return false;
    const ZipResult result = reader.Extract(entry, [file, &report](const void* data, size_t size) {
        return tlwin::WriteAllToFile(file, data, size) && report(data, size);
    });
    CloseHandle(file);
    if (result == ZipResult::kOk) return true;
    tools::LogFormat(u"UnzipArchive", u"Unpacking '%s' failed (%d)", entry.name, static_cast<int>(result));
    tlwin::DeleteFileAt(path);
    return false;
}

}  // namespace

bool UnzipArchive(const TLString& archive, const TLString& target, const UnzipOptions& options, tlwin::IChangeNotes& notes,
                  TLStringArray& written) {
    ReadOnlyFile file(archive);
    if (!file.IsOpen()) return false;
    const uint64_t file_size = file.Size();
    // Compares against the remaining size instead of adding, which cannot overflow; example: size
    // 100, offset 90, length 20 gives 20 > 10 and is refused.
    if (options.offset > file_size || options.length > file_size - options.offset) return false;
    // A length of 0 means from the offset to the end of the file.
    const uint64_t length = options.length ? options.length : file_size - options.offset;
    CZipReader reader;
    // The entry count is capped at 65535; the unpacked total uses the caller's limit.
    const ZipLimits limits{.max_entries = 65535, .max_total_size = options.max_unpacked_size};
    const ZipResult opened = reader.Open(
        [&file, &options](uint64_t offset, void* out, size_t size) {
            // The reader's offsets count from the archive's own start, so the embedding offset is
            // added here.
            return file.ReadAt(options.offset + offset, out, size);
        },
        length, limits);
    if (opened != ZipResult::kOk) {
        tools::LogFormat(u"UnzipArchive", u"'%s' is refused (%d)", archive, static_cast<int>(opened));
        return false;
    }

    // Every name is checked before the first file is written.
    std::vector<std::vector<TLString>> paths;
    std::vector<UnpackPath> unpacked;
    for (const ZipEntry& entry : reader.Entries()) {
        std::vector<TLString> names;
        if (!tlpath::SplitRelativePath(entry.name, names)) {
            tools::LogFormat(u"UnzipArchive", u"'%s' holds the unsafe name '%s'", archive, entry.name);
            return false;
        }
        // A flat unpack keeps only the entry's own name.
        if (!options.keep_folders) names.erase(names.begin(), names.end() - 1);
        // Folder entries join the collision check only when folders are kept, since a flat unpack
        // makes nothing for them.
        if (options.keep_folders || !entry.folder) unpacked.push_back({names, entry.folder});
        paths.push_back(std::move(names));
    }
    if (const std::optional<size_t> twice = FindNameCollision(unpacked)) {
        tools::LogFormat(u"UnzipArchive", u"'%s' names one place twice, the second time as '%s'", archive,
                         TLString(unpacked[*twice].names.back()));
        return false;
    }

    uint64_t total = 0, done = 0;
    // The total comes from the sizes the entries declare, not from bytes actually written.
    for (const ZipEntry& entry : reader.Entries()) total += entry.size;
    const Write report = [&](const void*, size_t size) {
        done += size;
        // With no progress callback the unpacking always continues.
        return !options.progress || options.progress(done, total);
    };

    if (IsLink(target)) return false;
    if (!tlwin::TLFileSystem::FolderExists(target)) {
        notes.NoteCreatedFolder(target);
        if (!tlwin::TLFileSystem::MakeDirectoryTree(target)) return false;
    }
    for (size_t index = 0; index < paths.size(); ++index) {
        const ZipEntry& entry = reader.Entries()[index];
        if (entry.folder && !options.keep_folders) continue;
        std::vector<TLString> names = paths[index];
        // MakeFolders skips the last name, so this placeholder makes it create every folder name;
        // nothing named "-" is written.
        if (entry.folder) names.emplace_back(u"-");  // a folder entry makes all of its names
        TLString folder;
        if (!MakeFolders(target, names, notes, folder)) return false;
        if (entry.folder) continue;
        const TLString path = folder + names.back();
        if (IsLink(path)) return false;
        // Only files that did not exist are noted as created; existing ones are overwritten
        // without a note.
        if (!tlwin::TLFileSystem::FileExists(path)) notes.NoteCreatedFile(path);
        // Added before writing, so a file that fails half way is still listed in written.
        written.Add(path);
        if (!WriteEntry(reader, entry, path, report)) return false;
    }
    return true;
}

}  // namespace tlzip
