// A stand-in for Setup.exe inside a test bundle: it notes what it was started with and where, with
// that folder's owner and access list, and ends with the code given as "/Exit=<code>". With "/Hold" it
// leaves a copy of itself running from its folder until the test lets it go, so that the folder is
// still in use when the bundle tries to remove it, and notes that copy's process id as well. It also
// notes whether the payload's second License.txt (a copy of the first) arrived.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cwchar>
#include <string>

#include "bundle/bundle_arguments.h"
#include "tests/bundle/fake_setup_record.h"

namespace {

std::wstring FolderSecurity(const std::wstring& folder) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return L"?";
    wchar_t* text = nullptr;
    std::wstring result = L"?";
    if (ConvertSecurityDescriptorToStringSecurityDescriptorW(
            descriptor, SDDL_REVISION_1, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &text, nullptr)) {
        result = text;
        LocalFree(text);
    }
    LocalFree(descriptor);
    return result;
}

std::string Content(const std::wstring& path) {
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read) bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

bool SameContent(const std::wstring& original, const std::wstring& copy) {
    const std::string bytes = Content(original);
    return !bytes.empty() && bytes == Content(copy);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::wstring arguments(bundle::ArgumentsAfterProgram(TLString(GetCommandLineW()).view()).wc());
    wchar_t module[MAX_PATH];
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring folder(module);
    folder.erase(folder.rfind(L'\\'));

    if (arguments == L"/Holder") {
        HANDLE release = CreateEventW(nullptr, TRUE, FALSE, tltest::kFakeSetupRelease);
        SetEvent(CreateEventW(nullptr, TRUE, FALSE, tltest::kFakeSetupHolderReady));
        WaitForSingleObject(release, 120000);
        return 0;
    }
    DWORD holder = 0;
    if (arguments.find(L"/Hold") != std::wstring::npos) {
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, tltest::kFakeSetupHolderReady);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        std::wstring command = L"\"" + std::wstring(module) + L"\" /Holder";
        if (CreateProcessW(module, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
            holder = process.dwProcessId;
            WaitForSingleObject(ready, 30000);
        }
    }

    std::wstring record = arguments + L"\n" + folder + L"\n" + FolderSecurity(folder) + L"\n" +
                          (SameContent(folder + L"\\Data\\License.txt", folder + L"\\Data\\Copy\\License.txt")
                               ? L"copy: same\n"
                               : L"copy: missing or different\n");
    if (holder) record += std::to_wstring(holder) + L"\n";
    CreateDirectoryW(tltest::kFakeSetupRecordFolder, nullptr);
    HANDLE file = CreateFileW(tltest::kFakeSetupRecord, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    const std::string utf8 = TLString(record.c_str()).ToUtf8();
    DWORD written = 0;
    WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    CloseHandle(file);

    const size_t exit = arguments.find(L"/Exit=");
    return exit == std::wstring::npos ? 0 : _wtoi(arguments.c_str() + exit + 6);
}
