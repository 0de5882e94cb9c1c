/*
 * Collects everything shell registration needs at construction: folders, product name and version,
 * program and launcher paths. These are stored as template placeholders and association texts. End
 * then does the marked work once. When applying, it loads the file association database, writes
 * the registry template table, and registers file types, MIME types, URL protocols and the media
 * client. When notifying, it tells the shell that associations changed. The destructor calls End,
 * so a round that nobody ends still runs.
 */
#include "shell/shell_registration.h"

#include <shlobj.h>

#include "core/tools/scoped_trace.h"
#include "core/tools/tools.h"
#include "core/windows/module_path.h"
#include "shell/associations/file_association_database.h"
#include "shell/media_client/media_client_registration.h"
#include "shell/resources/product_art.h"
#include "shell/templates/template_applier.h"
#include "shell/templates/template_table.h"

namespace shell {
namespace {

TLString SystemFolder() {
    wchar_t path[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    // GetSystemDirectoryW returns the copied length on success, the needed size when the buffer is
    // too small, and 0 on failure. A length of MAX_PATH or more therefore yields an empty string
    // rather than a truncated path.
    return TLString(reinterpret_cast<const char16_t*>(path), length < MAX_PATH ? length : 0);
}

}  // namespace

// Spaces are removed from the name and the version is cut at its first dot. For example, "A B"
// with "3" gives "AB.3", and "A B" with an empty version gives "AB.".
TLString ProductWithVersion(const TLString& product_name, const TLString& version_text) {
    TLString joined = product_name;
    joined.Replace(u" ", u"");
    const size_t dot = version_text.Find(u'.');
    return joined + u"." + (dot == TLString::npos ? version_text : version_text.Left(dot));
}

CShellRegistration::CShellRegistration(const TLString& install_folder, tools::IInstallPrompts& prompts,
                                       const RegistryRoots& roots)
    : prompts_(prompts), roots_(roots) {
    tltools::IProductInfo* info = tools::ProductInfo();
    TemplatePlaceholders& p = placeholders_;
    p.install_folder = install_folder;
    // Every path below is built by plain concatenation onto this folder, so it needs the trailing
    // backslash.
    p.install_folder.EnsureTrailingBackslash();
    p.system_folder = SystemFolder();
    p.current_folder = tlwin::ModuleFolder();
    p.product_name = tools::ProductItem(tools::Item::kDisplayName);
    // Without product information the version text is empty, so the result ends in a bare dot.
    p.product_with_version = ProductWithVersion(p.product_name, info ? info->GetVersionText() : TLString());
    p.exe_path = p.install_folder + tools::MainProgramFileName();
    p.launcher_name = tools::LauncherFileName();
    // The launcher path stays empty when there is no launcher file name; End uses that emptiness
    // to pick which template table to build.
    if (!p.launcher_name.empty()) p.launcher_path = p.install_folder + p.launcher_name;
    texts_.product_with_version = p.product_with_version;
    texts_.launcher_path = p.launcher_path;
}

TLString CShellRegistration::FindArt(const TLString& name) const {
    const TLString path = FindProductArt(placeholders_.install_folder, name);
    return path.empty() ? name : path;
}

bool CShellRegistration::End() {
    // ended_ is set before any work, so a failed load also counts as ended, and the destructor's
    // later call returns true without trying again.
    if (ended_) return true;
    ended_ = true;
    TLScopedTrace trace(u"CShellRegistration::End");
    if (apply_) {
        FileAssociationDatabase& database = FileAssociationDatabase::Get();
        if (!database.Load(placeholders_.install_folder)) {
            // Returning here skips the table, the associations and the change notification alike.
            prompts_.Ask(FileAssociationsFailurePrompt(database.Path()));
            trace.SetResult(0);
            return false;
        }
        // The template table is written before the associations, and art names in it are resolved
        // through FindArt.
        ApplyTemplateLines(BuildTemplateTable(!placeholders_.launcher_path.empty()), placeholders_,
                           [this](const TLString& name) { return FindArt(name); }, roots_);
        RegisterAssociations(database.Data());
    }
    // Notification depends only on notify_, so a round with SetNotify alone sends it without
    // writing anything.
    if (notify_) SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return true;
}

void CShellRegistration::RegisterAssociations(const FileAssociationData& data) {
    tltools::IProductInfo* info = tools::ProductInfo();
    RegisterFileTypes(file_types_, data, texts_, roots_);
    // Without product information the MIME type and protocol lists are built from an empty string.
    for (const TLString& mime_type : TLStringArray::FromList(info ? info->GetMimeTypes() : TLString()))
        RegisterMimeType(mime_type, texts_.special_extension, data, roots_);
    RegisterProtocols(TLStringArray::FromList(info ? info->GetUrlProtocols() : TLString()), texts_.launcher_path,
                      roots_);
    MediaClient client;
    client.name = tools::ProductItem(tools::Item::kMediaClientName);
    client.exe_path = placeholders_.exe_path;
    client.icon_path = FindArt(u"Application.ico");
    // Each default file type contributes its extension paired with the ProgID built from the
    // product-and-version text and the special extension.
    for (const TLString& type : data.List(FileTypeList::kDefaultFileTypes)) {
        const TLString extension = ExtensionOf(type);
        client.file_types.emplace_back(extension, ProgIdForExtension(extension, texts_.product_with_version,
                                                                     texts_.special_extension));
    }
    RegisterMediaClient(client, roots_);
}

}  // namespace shell
