/*
 * Downloads a set-up program into a file through an internet reader. The steps are a policy check,
 * opening the reader, creating the target, a required content length, a block-wise transfer with
 * progress and Cancel, an optional digest check, and only then keeping the file. Every failure
 * goes through Fail, which logs the text, hands it to the caller and marks the trace failed.
 */
#include "engine/dependencies/setup_download.h"

#include "core/tools/reader.h"
#include "core/tools/scoped_trace.h"
#include "core/tools/tools.h"
#include "engine/dependencies/body_transfer.h"
#include "engine/dependencies/download_file.h"

namespace engine {
namespace {

// Takes the text by value so it can be moved into `error_text` after logging.
bool Fail(TLScopedTrace& trace, TLString& error_text, TLString text) {
    tools::Log(u"DownloadSetupFile", text, tltools::ILogger::kError);
    error_text = std::move(text);
    trace.SetResult(0);
    return false;
}

}  // namespace

bool DownloadSetupFile(const SetupDownload& download, IInstallProgress& progress, TLString& error_text,
                       std::string* sha256) {
    TLScopedTrace trace(u"DownloadSetupFile");
    const TLString& address = download.address;
    tools::LogFormat(u"DownloadSetupFile", u"From %s to \"%s\"", address, download.target);
    progress.SetRange(100);
    progress.SetPosition(0);
    // The address and expected digest are checked before any request is made.
    if (!MayRunDownload(address, download.expected_sha256)) return Fail(trace, error_text, UncheckedDownloadText(address));
    tools::Reader reader = tools::CreateInternetReader(address);
    if (!reader) return Fail(trace, error_text, ReaderMissingText(address));
    if (!reader->Open())
        return Fail(trace, error_text,
                    ServerErrorText(address, reader->GetProperty(u"StatusCode"), reader->GetProperty(u"StatusText")));
    CDownloadFile file;
    if (!file.Create(download.target)) return Fail(trace, error_text, CreateFileErrorText(address, download.target));
    const int64_t length = reader->ContentLength();
    // Without a length nobody can tell a complete set-up program from a cut one.
    if (length <= 0) return Fail(trace, error_text, InternetErrorText(address));

    // The callback runs between blocks: it pumps messages so the window stays alive, and returning
    // false stops the transfer.
    const TransferResult transfer = TransferBody(*reader, length, file, [&](int64_t received) {
        progress.DispatchMessages();
        if (progress.CancelRequested()) return false;
        progress.SetPosition(ProgressPosition(received, length));
        return true;
    });
    // The reader is closed before the checks, so the connection does not stay open during hashing.
    reader->Close();
    reader.reset();
    tools::LogFormat(u"DownloadSetupFile", u"%d of %d bytes received", transfer.received, length);
    if (transfer.end != DownloadEnd::kComplete) {
        // A transfer stopped by the callback is reported as cancelled whenever the window shows a
        // Cancel, whatever end the transfer gave.
        const DownloadEnd end = progress.CancelRequested() ? DownloadEnd::kCancelled : transfer.end;
        return Fail(trace, error_text, TransferErrorText(end, address, download.target));
    }
    const std::string digest = file.Sha256Hex();
    // The digest is handed out even when no expected value exists, so a later held copy can be
    // compared with what was written.
    if (sha256) *sha256 = digest;
    if (!download.expected_sha256.empty()) {
        if (!tlhash::Sha256Matches(download.expected_sha256, digest)) {
            tools::LogFormat(u"DownloadSetupFile", u"SHA-256 %s, expected %s", TLString::FromUtf8(digest),
                             download.expected_sha256);
            return Fail(trace, error_text, ChecksumMismatchText(address));
        }
    }
    // Keep comes only after every check has passed; each earlier return leaves the download
    // unkept.
    if (!file.Keep()) return Fail(trace, error_text, WriteFileErrorText(address, download.target));
    progress.SetPosition(100);
    trace.SetResult(1);
    return true;
}

}  // namespace engine
