/*
 * Wraps one WinHTTP session, connection and request in a reader that sends a single request and
 * streams the body of the answer. A caller creates it from an http or https address and sets
 * headers, method, body and time-out. It then calls Open, which cracks the address, makes all
 * three handles, sends the request and waits for the answer's headers. After that, Read pulls body
 * bytes, and GetProperty and ContentLength query the answer. Close, which the destructor also
 * runs, sets a closed flag and releases the handles under a mutex that Open also holds, so a Close
 * from another thread stops an Open that has not yet made its session.
 */
#include "product/tlreader/http_reader.h"

#include <cstdlib>

namespace tlreader {
namespace {

const wchar_t* Wide(const TLString& text) { return text.wc(); }

bool IsLoopback(const TLString& host) {
    return host == u"127.0.0.1" || host.EqualsNoCase(u"localhost") || host == u"[::1]";
}

}  // namespace

CHttpReader* CHttpReader::Create(const TLString& address) {
    if (!address.StartsWithNoCase(u"http://") && !address.StartsWithNoCase(u"https://")) return nullptr;
    return new CHttpReader(address);
}

CHttpReader::~CHttpReader() { Close(); }

void CHttpReader::SetRequestHeader(const TLString& name, const TLString& value) {
    // Each call appends one "name: value" line ending in CRLF, and a second call with the same
    // name adds a second line; Open passes the whole block with ADD|REPLACE.
    headers_ += name + u": " + value + u"\r\n";
}

void CHttpReader::SetRequestMethod(const TLString& method, const void* data, int length) {
    // An empty method means GET. The body bytes are copied, so data need not outlive the call, and
    // null data or a length of zero or less leaves the body empty: (ptr, -5) sends no body.
    method_ = method.empty() ? TLString(u"GET") : method;
    const char* bytes = static_cast<const char*>(data);
    data_.assign(bytes, bytes + (data && length > 0 ? length : 0));
}

// Only Open reads this value, so it counts only when set before Open.
void CHttpReader::SetTimeout(int milliseconds) { timeout_ms_ = milliseconds; }

void CHttpReader::Fail(const char16_t* step) {
    // Takes GetLastError at once, so it must run right after the failing WinHTTP call, before
    // anything else can change the thread's last error.
    status_text_ = TLString::Format(u"%s failed (WinHTTP error %d)", TLString(step), static_cast<int>(GetLastError()));
}

bool CHttpReader::Open() {
    URL_COMPONENTS parts = {};
    parts.dwStructSize = sizeof(parts);
    // The parts are cracked into these fixed buffers; an address part longer than its buffer makes
    // WinHttpCrackUrl fail, and Open then reports "Reading the address".
    wchar_t host[256] = {};
    wchar_t path[4096] = {};
    wchar_t extra[4096] = {};
    parts.lpszHostName = host;
    parts.dwHostNameLength = ARRAYSIZE(host);
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = ARRAYSIZE(path);
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = ARRAYSIZE(extra);
    // A length of 0 tells WinHttpCrackUrl that the address is null-terminated.
    if (!WinHttpCrackUrl(Wide(address_), 0, 0, &parts)) {
        Fail(u"Reading the address");
        return false;
    }
    const TLString host_name(reinterpret_cast<const char16_t*>(host));
    // A proxy never serves this machine's own addresses.
    const DWORD access = IsLoopback(host_name) ? WINHTTP_ACCESS_TYPE_NO_PROXY : WINHTTP_ACCESS_TYPE_DEFAULT_PROXY;
    // The lock is held until Open returns, so a Close on another thread waits until the handles
    // exist and then releases them; the closed_ check stops an Open that begins after Close.
    std::lock_guard<std::mutex> lock(handles_lock_);
    if (closed_) return false;
    session_ = WinHttpOpen(L"Corvane Reader/27", access, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
    if (!session_) {
        Fail(u"Starting the HTTP client");
        return false;
    }
    // Every wait on the server is bounded: a server that takes the request and never answers, or stops
    // sending half way, fails the request instead of holding the install.
    WinHttpSetTimeouts(session_, timeout_ms_, timeout_ms_, timeout_ms_, timeout_ms_);
    // nPort is the port written in the address, or the scheme's default port when none is written.
    connection_ = WinHttpConnect(session_, host, parts.nPort, 0);
    // The cracked extra part (query and fragment) is joined back onto the path, so /a/b?c=1, split
    // into /a/b and ?c=1, is requested whole.
    const TLString object = TLString(reinterpret_cast<const char16_t*>(path)) +
                            TLString(reinterpret_cast<const char16_t*>(extra));
    // A failed connect leaves request_ null, and both failures report "Connecting"; any handle
    // already made stays for Close to release.
    request_ = connection_ ? WinHttpOpenRequest(connection_, Wide(method_), Wide(object), nullptr,
                                                WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0)
                             : nullptr;
    if (!request_) {
        Fail(u"Connecting");
        return false;
    }
    // The wait for the answer's headers has a time-out of its own, unlimited unless it is set.
    DWORD response_timeout = static_cast<DWORD>(timeout_ms_);
    WinHttpSetTimeouts(request_, timeout_ms_, timeout_ms_, timeout_ms_, timeout_ms_);
    WinHttpSetOption(request_, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &response_timeout, sizeof response_timeout);
    // A length of -1 means the header block is null-terminated; ADD|REPLACE replaces a header of
    // the same name or adds it when there is none.
    if (!headers_.empty())
        WinHttpAddRequestHeaders(request_, Wide(headers_), static_cast<DWORD>(-1L),
                                 WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE);
    // The whole body goes with the send call, so the total length and the length of this data are
    // the same.
    const DWORD length = static_cast<DWORD>(data_.size());
    if (!WinHttpSendRequest(request_, WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                            data_.empty() ? WINHTTP_NO_REQUEST_DATA : data_.data(), length, length, 0) ||
        !WinHttpReceiveResponse(request_, nullptr)) {
        Fail(u"Sending the request");
        return false;
    }
    status_code_ = QueryHeader(WINHTTP_QUERY_STATUS_CODE);
    status_text_ = QueryHeader(WINHTTP_QUERY_STATUS_TEXT);
    // Any 2xx code or 304 counts as success: "204" gives true and "404" false, and a code that
    // does not parse reads as 0 and gives false. The status is kept either way for GetProperty.
    const int code = std::atoi(status_code_.ToUtf8().c_str());
    return (code >= 200 && code < 300) || code == 304;
}

TLString CHttpReader::QueryHeader(DWORD which) const {
    if (!request_) return TLString();
    DWORD size = 0;
    // This first call, with no buffer, only asks for the size in bytes; it fails with
    // ERROR_INSUFFICIENT_BUFFER when the header exists, and any other outcome gives an empty
    // string.
    WinHttpQueryHeaders(request_, which, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &size,
                        WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) return TLString();
    // One extra character leaves room for the terminator; the size returned by the second call
    // excludes it, so the resize below drops it.
    std::u16string text(size / sizeof(char16_t) + 1, u'\0');
    if (!WinHttpQueryHeaders(request_, which, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &size,
                             WINHTTP_NO_HEADER_INDEX))
        return TLString();
    text.resize(size / sizeof(char16_t));
    return TLString(text);
}

int64_t CHttpReader::ContentLength() {
    const TLString text = QueryHeader(WINHTTP_QUERY_CONTENT_LENGTH);
    // -1 means unknown: there is no header, or the text is not a whole non-negative decimal.
    // "2048" gives 2048, while "-3" or "12x" give -1.
    if (text.empty()) return -1;
    char* end = nullptr;
    const std::string digits = text.ToUtf8();
    const long long length = std::strtoll(digits.c_str(), &end, 10);
    return end && *end == '\0' && length >= 0 ? length : -1;
}

int CHttpReader::Read(void* buffer, int size) {
    // -1 marks an error or a closed reader; a successful read of 0 bytes is WinHTTP's end of the
    // body.
    if (closed_ || !request_ || size < 0) return -1;
    DWORD read = 0;
    if (!WinHttpReadData(request_, buffer, static_cast<DWORD>(size), &read)) return -1;
    // Data that arrives after a Close belongs to nobody.
    return closed_ ? -1 : static_cast<int>(read);
}

void CHttpReader::Close() {
    // The flag is set before the lock is taken, so a Read on another thread drops its data even
    // while Close waits for Open to let go of the lock.
    closed_ = true;
    std::lock_guard<std::mutex> lock(handles_lock_);
    // Request, then connection, then session: each child is closed before its parent. Nulling
    // every handle makes a second Close, such as the destructor's after an explicit one, do
    // nothing.
    for (HINTERNET* handle : {&request_, &connection_, &session_}) {
        if (*handle) WinHttpCloseHandle(*handle);
        *handle = nullptr;
    }
}

TLString CHttpReader::GetProperty(const TLString& name) {
    // Both status values are filled only by an Open that got an answer; otherwise they hold a
    // failure text from Fail or stay empty.
    if (name == u"StatusCode") return status_code_;
    if (name == u"StatusText") return status_text_;
    if (name == u"AllHeaders") return QueryHeader(WINHTTP_QUERY_RAW_HEADERS_CRLF);
    if (name == u"ContentEncoding") return QueryHeader(WINHTTP_QUERY_CONTENT_ENCODING);
    if (name == u"Last-Modified") return QueryHeader(WINHTTP_QUERY_LAST_MODIFIED);
    // Location is the request's current URL, read by the same size-then-fetch pattern as
    // QueryHeader; trailing nulls are stripped because the returned size may count the terminator.
    if (name == u"Location" && request_) {
        DWORD size = 0;
        WinHttpQueryOption(request_, WINHTTP_OPTION_URL, nullptr, &size);
        std::u16string url(size / sizeof(char16_t) + 1, u'\0');
        if (size && WinHttpQueryOption(request_, WINHTTP_OPTION_URL, url.data(), &size)) {
            url.resize(size / sizeof(char16_t));
            while (!url.empty() && url.back() == u'\0') url.pop_back();
            return TLString(url);
        }
    }
    return TLString();
}

}  // namespace tlreader
