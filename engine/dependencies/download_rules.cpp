/*
 * Turns the raw facts of a download into what the rest of the download code acts on and shows: how
 * a transfer ended, where the bar stands, whether a fetched file may be run, and the translated
 * error and progress lines. None of these functions touches a file or the network.
 */
#include "engine/dependencies/download_rules.h"

#include "core/path/size_text.h"
#include "core/tools/tools.h"

namespace engine {

// The order of the checks decides ties: a cancel wins even over a broken read, and a read error
// wins over any length check. A negative `length` skips both length checks, so length -1 with 500
// bytes received is complete. Length 1000 with 1001 received is kTooLong, which TransferBody stops
// at once it counts one byte too many.
DownloadEnd JudgeTransfer(int64_t length, int64_t received, bool read_error, bool cancelled) {
    if (cancelled) return DownloadEnd::kCancelled;
    if (read_error) return DownloadEnd::kReadError;
    if (length >= 0 && received < length) return DownloadEnd::kTruncated;
    if (length >= 0 && received > length) return DownloadEnd::kTooLong;
    return DownloadEnd::kComplete;
}

// Zero or negative length gives 0 rather than dividing by zero, and `done` past `length` is held
// at 100. Example: done 1500 of length 3000 gives 150000 / 3000 = 50.
int ProgressPosition(int64_t done, int64_t length) {
    if (length <= 0 || done <= 0) return 0;
    if (done >= length) return 100;
    return static_cast<int>(done * 100 / length);
}

namespace {

// The head shared by the texts built by joining strings; the texts built with Format translate
// their whole pattern instead.
TLString FailedPrefix(const TLString& address) {
    return tools::Translate(u"Failed to download from") + u" \n" + address + u"\n";
}

}  // namespace

TLString ReaderMissingText(const TLString& address) {
    return TLString::Format(tools::Translate(u"Failed to download from \n%s\nInternet reader not found."), address);
}

TLString ServerErrorText(const TLString& address, const TLString& status_code, const TLString& status_text) {
    return TLString::Format(u"%s \n%s\n%s: %s %s", tools::Translate(u"Failed to download from"), address,
                            tools::Translate(u"Server returned"), status_code, status_text);
}

TLString CreateFileErrorText(const TLString& address, const TLString& path) {
    return TLString::Format(u"%s \n%s\n%s\n%s.", tools::Translate(u"Failed to download from"), address,
                            tools::Translate(u"Can not create file"), path);
}

TLString WriteFileErrorText(const TLString& address, const TLString& path) {
    return TLString::Format(u"%s \n%s\n%s\n%s.", tools::Translate(u"Failed to download from"), address,
                            tools::Translate(u"Can not write file"), path);
}

TLString InternetErrorText(const TLString& address) {
    return TLString::Format(tools::Translate(u"Failed to download from \n%s\nInternet error."), address);
}

TLString CancelledText() { return tools::Translate(u"Downloading of setup file was canceled."); }

TLString ChecksumMismatchText(const TLString& address) {
    return FailedPrefix(address) +
           tools::Translate(u"The downloaded file is not the one expected: its SHA-256 check sum differs.");
}

TLString UnpreparedSetupText(const TLString& path) {
    return TLString::Format(tools::Translate(u"The downloaded set-up program could not be made ready to run:\n%s"), path);
}

TLString UncheckedDownloadText(const TLString& address) {
    return FailedPrefix(address) +
           tools::Translate(u"The file cannot be checked: no SHA-256 check sum is configured for a download that is "
                            u"not secured by https.");
}

bool MayRunDownload(const TLString& address, const TLString& expected_sha256) {
    // Anybody on the way can change what a plain connection brings; only the check sum tells.
    return address.StartsWithNoCase(u"https://") || !expected_sha256.empty();
}

// Only a cancel and a write error have texts of their own. Every other end, such as truncated, too
// long, a read error or bad data, reads as an internet error.
TLString TransferErrorText(DownloadEnd end, const TLString& address, const TLString& path) {
    switch (end) {
        case DownloadEnd::kCancelled: return CancelledText();
        case DownloadEnd::kWriteError: return WriteFileErrorText(address, path);
        default: return InternetErrorText(address);
    }
}

// The thread id is part of the name, so threads with different ids get different files in the same
// temporary folder.
TLString TemporaryDownloadName(const TLString& temporary_folder, unsigned thread_id) {
    return TLString::Format(u"%sTL Download (%d).dat", temporary_folder, static_cast<int64_t>(thread_id));
}

// A `total` of zero or less means the size is unknown, and the line then shows only what is done,
// as in "Reading 1.5 MB".
TLString LoadProgressText(bool network, int64_t done, int64_t total) {
    const TLString verb = tools::Translate(network ? u"Downloading" : u"Reading");
    if (total <= 0) return verb + u" " + tlpath::SizeText(done);
    return verb + u" " + tlpath::SizeText(done) + u" " + tools::Translate(u"of") + u" " + tlpath::SizeText(total);
}

// The prefix tests ignore case. Anything else, such as a drive path or a share, counts as local.
bool IsNetworkAddress(const TLString& address) {
    return address.StartsWithNoCase(u"http://") || address.StartsWithNoCase(u"https://") ||
           address.StartsWithNoCase(u"ftp://");
}

}  // namespace engine
