/*
 * Fetches one address into memory or into a target file. Options shape the HTTP request, an
 * optional window shows progress, and a cancel may come from another thread. Load refuses a second
 * load while one runs. It then either reads a local address straight into memory or goes through
 * the reader, which handles headers, the cache, gzip, the announced length and a SHA-256 check.
 * The body always flows through TransferBody into a sink: memory or the download file, wrapped in
 * a GzipSink when the server names gzip. Cancel and LoadThroughReader share `open_reader_` under
 * `reader_lock_`, so a cancel can close the reader in the middle of a read.
 */
#include "engine/dependencies/file_loader.h"

#include <windows.h>

#include <optional>

#include "core/tools/reader.h"
#include "core/tools/tools.h"
#include "engine/dependencies/body_transfer.h"
#include "engine/dependencies/download_file.h"
#include "engine/dependencies/download_rules.h"
#include "core/windows/run_program.h"

namespace engine {
namespace {

// Takes every byte it is given and never refuses.
class MemorySink final : public IBodySink {
public:
    // Clearing the string here means a load never adds to the bytes of an earlier one.
    explicit MemorySink(std::string& memory) : memory_(memory) { memory_.clear(); }
    bool Write(const char* data, int size) override {
        memory_.append(data, static_cast<size_t>(size));
        return true;
    }

private:
    std::string& memory_;
};

// Splits "Name: value\r\nName: value" into the reader's request headers.
void AddHeaderLines(tltools::IReader& reader, const TLString& lines) {
    size_t start = 0;
    while (start < lines.length()) {
        // A last line with no CRLF runs to the end of the text.
        size_t end = lines.Find(u"\r\n", start);
        if (end == TLString::npos) end = lines.length();
        const TLString line = lines.Mid(start, end - start);
        // A line with no colon is skipped. The value keeps everything after the first colon, so
        // "Host: x:80" gives the name "Host" and the value "x:80".
        const size_t colon = line.Find(u":");
        if (colon != TLString::npos) {
            TLString name = line.Left(colon);
            TLString value = line.Mid(colon + 1);
            reader.SetRequestHeader(name.Trim(), value.Trim());
        }
        // Skips the CRLF. After the last line `start` goes past the length, which ends the loop.
        start = end + 2;
    }
}

}  // namespace

// Names are compared without case. A repeated name replaces the value but keeps the first spelling
// and its place in the list.
void CFileLoader::SetOption(const TLString& name, const TLString& value) {
    for (auto& option : options_)
        if (option.first.EqualsNoCase(name)) {
            option.second = value;
            return;
        }
    options_.emplace_back(name, value);
}

// Removes every entry whose name matches, ignoring case.
void CFileLoader::RemoveOption(const TLString& name) {
    std::erase_if(options_, [&](const auto& option) { return option.first.EqualsNoCase(name); });
}

bool CFileLoader::HasOption(const TLString& name) const {
    for (const auto& option : options_)
        if (option.first.EqualsNoCase(name)) return true;
    return false;
}

TLString CFileLoader::Option(const TLString& name) const {
    for (const auto& option : options_)
        if (option.first.EqualsNoCase(name)) return option.second;
    return TLString();
}

void CFileLoader::SetPostData(const void* data, int length) {
    const char* bytes = static_cast<const char*>(data);
    // Null data or a length of zero or less clears the body.
    post_data_.assign(bytes, bytes + (data && length > 0 ? length : 0));
    const bool posting = !post_data_.empty();
    // A method the caller already chose is kept. Clearing the body later does not remove a POST
    // set here.
    if (posting && !HasOption(u"HTTPREQUEST_TYPE")) SetOption(u"HTTPREQUEST_TYPE", u"POST");
    // Headers set before this call win. Otherwise a body adds the XML content type, and either way
    // gzip is accepted.
    if (!HasOption(u"INFO_HEADERS"))
        SetOption(u"INFO_HEADERS", posting ? TLString(u"Content-Type: text/xml\r\nAccept-Encoding: gzip")
                                           : TLString(u"Accept-Encoding: gzip"));
}

void CFileLoader::SetProgress(ILoadProgress* window, const TLString& title, int delay_ms) {
    window_ = window;
    title_ = title;
    delay_ms_ = delay_ms;
}

// LoadThroughReader clears these values when it starts, while a local load leaves the previous
// ones in place.
TLString CFileLoader::Property(const TLString& name) const {
    if (name == u"Location") return location_;
    if (name == u"AllHeaders") return all_headers_;
    if (name == u"StatusCode") return status_code_;
    return TLString();
}

void CFileLoader::Cancel() {
    // When no load runs this does nothing, so a cancel between loads cannot stop the next one.
    if (!busy_) return;
    cancel_ = true;
    std::lock_guard<std::mutex> lock(reader_lock_);
    // Closing the reader makes a blocked read fail. The lock keeps this from touching a reader
    // that Unregister has already let go of.
    if (open_reader_) open_reader_->Close();
}

void CFileLoader::ReportProgress(bool network, int64_t done, int64_t total) {
    if (!window_) return;
    if (!window_shown_) {
        // The window appears only once `delay_ms_` has passed since the load started. With a delay
        // of 500 ms, a load done in 300 ms never shows it.
        if (GetTickCount64() - started_ms_ < static_cast<uint64_t>(delay_ms_)) return;
        window_->Show(title_, tools::Translate(text_));
        window_shown_ = true;
    }
    window_->Update(LoadProgressText(network, done, total), ProgressPosition(done, total));
    // The window's Cancel becomes `cancel_`, which the next `before_block` call returns as false.
    if (window_->CancelRequested()) cancel_ = true;
}

CFileLoader::Result CFileLoader::Load(const TLString& address, const TLString& target, std::string* memory) {
    // A second load may come from another thread or from a window message dispatched during this one.
    if (busy_.exchange(true)) return Result::kBusy;
    started_ms_ = GetTickCount64();
    window_shown_ = false;
    text_ = IsNetworkAddress(address) ? u"Internet resource" : u"Local resource";
    // Only a load with no target, and without `always_use_reader_`, takes the short path into
    // memory.
    const Result result = target.empty() && !always_use_reader_ ? LoadLocal(address, memory)
                                                                : LoadThroughReader(address, target, memory);
    if (window_shown_) window_->Hide();
    tools::LogFormat(u"CFileLoader::Load", u"%s: result %d, status \"%s\"", address, static_cast<int>(result),
                     status_code_);
    // Reset only here, so a cancel that arrives during this load does not carry over to the next
    // one.
    cancel_ = false;
    busy_ = false;
    return result;
}

CFileLoader::Result CFileLoader::LoadLocal(const TLString& address, std::string* memory) {
    // A local load can only go to memory, so a null `memory` fails at once. This path has no
    // progress window.
    if (!memory) return Result::kFailed;
    tools::Reader reader = tools::CreateGenericReader(address);
    if (!reader || !reader->Open()) return Result::kFailed;
    MemorySink sink(*memory);
    const TransferResult transfer = TransferBody(*reader, reader->ContentLength(), sink, [&](int64_t) {
        return !cancel_;
    });
    if (transfer.end == DownloadEnd::kCancelled) return Result::kCancelled;
    return transfer.end == DownloadEnd::kComplete ? Result::kLoaded : Result::kFailed;
}

void CFileLoader::ApplyOptions(tltools::IReader& reader, const TLString& address, bool cached_copy) const {
    reader.SetTimeout(timeout_ms_);
    const TLString method = Option(u"HTTPREQUEST_TYPE");
    // The method is set when one is named or when there is a body to send.
    if (!method.empty() || !post_data_.empty())
        reader.SetRequestMethod(method, post_data_.empty() ? nullptr : post_data_.data(),
                                static_cast<int>(post_data_.size()));
    AddHeaderLines(reader, Option(u"INFO_HEADERS"));
    // Example: a RANGE_START of "1000" asks for "Range: bytes=1000-".
    if (HasOption(u"RANGE_START")) reader.SetRequestHeader(u"Range", u"bytes=" + Option(u"RANGE_START") + u"-");
    // Conditional headers are sent only when a cached copy of the target exists.
    if (!cached_copy) return;
    // An explicit If-Modified-Since option wins over the Last-Modified date remembered for this
    // address.
    TLString since = Option(u"If-Modified-Since");
    if (since.empty()) {
        const auto known = last_modified_.find(std::u16string(address.view()));
        if (known != last_modified_.end()) since = known->second;
    }
    if (!since.empty()) reader.SetRequestHeader(u"If-Modified-Since", since);
}

CFileLoader::Result CFileLoader::LoadThroughReader(const TLString& address, const TLString& target,
                                                   std::string* memory) {
    location_ = all_headers_ = status_code_ = TLString();
    tools::Reader reader = tools::CreateGenericReader(address);
    if (!reader) return Result::kFailed;
    const bool use_cache = HasOption(u"USE_CACHE");
    // A cached copy means USE_CACHE is set and the target file already exists.
    const bool cached_copy = use_cache && !target.empty() && GetFileAttributesW(target.wc()) != INVALID_FILE_ATTRIBUTES;
    ApplyOptions(*reader, address, cached_copy);
    {
        std::lock_guard<std::mutex> lock(reader_lock_);
        open_reader_ = reader.get();
    }
    // Whatever ends the load, the reader is no longer there for Cancel to close.
    struct Unregister {
        CFileLoader& loader;
        ~Unregister() {
            std::lock_guard<std::mutex> lock(loader.reader_lock_);
            loader.open_reader_ = nullptr;
        }
    } unregister{*this};

    // No connection is opened after a cancel. The headers are still read, so the properties
    // reflect what the reader holds.
    const bool opened = !cancel_ && reader->Open();
    location_ = reader->GetProperty(u"Location");
    all_headers_ = reader->GetProperty(u"AllHeaders");
    status_code_ = reader->GetProperty(u"StatusCode");
    if (cancel_) return Result::kCancelled;
    // A 304 counts only when a cached copy made the request conditional. Otherwise the status is
    // taken as is.
    if (opened && cached_copy && status_code_ == u"304") return Result::kNotModified;
    if (!opened) return Result::kFailed;

    CDownloadFile file;
    std::string unused;
    // With no target and no `memory`, the body is read into a string that is then dropped.
    MemorySink memory_sink(memory ? *memory : unused);
    IBodySink* sink = &memory_sink;
    if (!target.empty()) {
        // If the file cannot be made, the load fails before any body is read.
        if (!file.Create(target)) return Result::kFailed;
        sink = &file;
    }
    tools::Decompressor decompressor;
    std::optional<GzipSink> gzip;
    if (reader->GetProperty(u"ContentEncoding").FindNoCase(u"gzip") != TLString::npos) {
        decompressor = tools::CreateGzipDecompressor();
        if (!decompressor) return Result::kFailed;
        // The GzipSink is declared after the decompressor and the sink it refers to, so it is
        // destroyed before them.
        sink = &gzip.emplace(*decompressor, *sink);
    }
    const bool network = IsNetworkAddress(address);
    const int64_t length = reader->ContentLength();
    // `require_length_` rejects a body whose length was not announced.
    if (require_length_ && length < 0) {
        tools::LogFormat(u"CFileLoader::Load", u"%s announced no length", address);
        return Result::kFailed;
    }
    const TransferResult transfer = TransferBody(*reader, length, *sink, [&](int64_t received) {
        tlwin::DispatchPendingMessages();
        ReportProgress(network, received, length);
        return !cancel_;
    });
    // A cancel from another thread closes the reader under the read, which then fails: still a cancel.
    if (transfer.end == DownloadEnd::kCancelled || cancel_) return Result::kCancelled;
    // A gzip stream must also decode to its end. A body that stops short of that fails even though
    // every byte arrived.
    if (transfer.end != DownloadEnd::kComplete || (gzip && !gzip->Complete())) return Result::kFailed;
    if (use_cache) {
        // The date is remembered only after a complete transfer, so a failed load never makes a
        // later request conditional.
        const TLString modified = reader->GetProperty(u"Last-Modified");
        if (!modified.empty()) last_modified_[std::u16string(address.view())] = modified;
    }
    if (!target.empty() && !expected_sha256_.empty()) {
        // The digest covers the bytes written to the file, which are the decoded bytes when the
        // body was gzip. A mismatch returns before Keep, so the partial file is deleted when
        // `file` ends.
        const std::string digest = file.Sha256Hex();
        if (!tlhash::Sha256Matches(expected_sha256_, digest)) {
            tools::LogFormat(u"CFileLoader::Load", u"%s: SHA-256 %s, expected %s", address, TLString::FromUtf8(digest),
                             expected_sha256_);
            return Result::kFailed;
        }
    }
    // Keep comes last, so the file takes the target's name only after every check has passed.
    if (!target.empty() && !file.Keep()) return Result::kFailed;
    return Result::kLoaded;
}

}  // namespace engine
