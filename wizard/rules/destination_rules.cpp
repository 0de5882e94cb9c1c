/*
 * Decides the destination folder. ProposeDestination tries the existing installation's folder,
 * then the remembered folder, then the configured folder, before building one under Program Files.
 * CheckDestination runs the text checks in order, then makes the folder and asks its free space,
 * and returns the first problem it meets. MessageFor turns a problem into a translated title and
 * text from kMessages. RefusalEndsRun says when a refusal stops a silent run. The machine is
 * reached only through the two functions in DestinationFacts.
 */
#include "wizard/rules/destination_rules.h"

#include "core/tools/tools.h"

namespace wizard_rules {
namespace {

// One message box per problem: product_item names which product text fills each %s, and the unused
// parts stay null and are skipped.
struct MessageEntry {
    DestinationProblem problem;
    tools::Item product_item;
    const char16_t* title;
    const char16_t* parts[3];
};

constexpr char16_t kInvalidFolderTitle[] = u"Invalid Destination Folder";
constexpr char16_t kEnterNewFolder[] = u"Please enter a new destination folder.";

constexpr MessageEntry kMessages[] = {
    {DestinationProblem::kEmpty,
     tools::Item::kClosingName,
     kInvalidFolderTitle,
     {u"%s can not be installed to an empty folder.\r\n\r\n", kEnterNewFolder}},
    {DestinationProblem::kRelative,
     tools::Item::kClosingName,
     kInvalidFolderTitle,
     {u"%s can not be installed to a folder that does not name its drive.\r\n\r\n", kEnterNewFolder}},
    {DestinationProblem::kDriveRoot,
     tools::Item::kClosingName,
     kInvalidFolderTitle,
     {u"%s can not be installed to the root of a drive.\r\n\r\n", kEnterNewFolder}},
    {DestinationProblem::kWindowsFolder,
     tools::Item::kClosingName,
     kInvalidFolderTitle,
     {u"%s can not be installed in the Windows folder.\r\n\r\n", kEnterNewFolder}},
    {DestinationProblem::kShellFolder,
     tools::Item::kClosingName,
     kInvalidFolderTitle,
     {u"%s can not be installed to a folder that Windows keeps for users or for all programs.\r\n\r\n",
      kEnterNewFolder}},
    {DestinationProblem::kPreexistingProgram,
     tools::Item::kClosingName,
     kInvalidFolderTitle,
     {u"%s can not be installed where a pre-existing program is installed.\r\n\r\n", kEnterNewFolder}},
    {DestinationProblem::kTooLong,
     tools::Item::kClosingName,
     kInvalidFolderTitle,
     {u"%s can not be installed to a folder with a path this long.\r\n\r\n", kEnterNewFolder}},
    {DestinationProblem::kNotCreated, tools::Item::kFamilyPrefix, u"Error", {u"Failed to create %s directory."}},
    {DestinationProblem::kLowDiskSpace,
     tools::Item::kDisplayName,
     u"Insufficient Disk Space",
     {u"There is not enough free space on this drive to install %s.\r\n\r\n",
      u"%s installation requires at least 20 MB of free disk space.\r\n\r\n",
      u"Please select a different drive or free more space on the selected drive."}},
};

// A negative count (unknown) passes. Bytes are cut to whole MiB: 31457280 bytes gives 30 and
// passes, while one byte less gives 29 and is refused.
bool HasEnoughFreeSpace(int64_t free_bytes) { return free_bytes < 0 || (free_bytes >> 20) >= kRequiredFreeMiB; }

// The drive part of a path: "C:" or "\\server\share"; empty for a path without one.
TLString DriveRootOf(const TLString& path) {
    // "C:\Apps\" gives "C:". For "\\srv\share\Apps\" the result is "\\srv\share"; when no
    // backslash follows the server or the share, the whole path is returned.
    if (path.length() >= 2 && path[1] == u':') return path.Left(2);
    if (!path.StartsWith(u"\\\\")) return TLString();
    const size_t server_end = path.Find(u'\\', 2);
    if (server_end == TLString::npos) return path;
    const size_t share_end = path.Find(u'\\', server_end + 1);
    return share_end == TLString::npos ? path : path.Left(share_end);
}

bool IsSlash(char16_t c) { return c == u'\\' || c == u'/'; }

}  // namespace

bool IsRelativeFolder(const TLString& folder) {
    // "C:\x" and "\\srv\x" are absolute; "C:x", "x\y" and "\\\x" are relative.
    const bool drive = folder.length() >= 3 &&
                       ((folder[0] >= u'A' && folder[0] <= u'Z') || (folder[0] >= u'a' && folder[0] <= u'z')) &&
                       folder[1] == u':' && IsSlash(folder[2]);
    const bool server = folder.length() >= 3 && IsSlash(folder[0]) && IsSlash(folder[1]) && !IsSlash(folder[2]);
    return !drive && !server;
}

// "D:\Apps\\" and "D:\Apps" both become "D:\Apps\".
TLString WithOneTrailingBackslash(TLString folder) {
    folder.RemoveTrailingBackslashes();
    if (!folder.empty()) folder += u'\\';
    return folder;
}

TLString ProposeDestination(const InstallSession& session, const ProposalFacts& facts) {
    // Portable mode proposes nothing, even when an installed copy was found.
    if (session.PortableMode) return TLString();
    if (session.ExistingInstallationFound && !facts.existing_installation_folder.empty())
        return WithOneTrailingBackslash(facts.existing_installation_folder);
    // A folder remembered from a 32-bit installation lies among the 32-bit programs, where this
    // product does not belong.
    if (!session.Is32BitInstallationFound && !facts.remembered_folder.empty() &&
        facts.remembered_folder.Find(u"(x86)") == TLString::npos)
        return WithOneTrailingBackslash(facts.remembered_folder);
    // The configured folder is used only when neither the existing nor the remembered folder was
    // taken.
    if (!facts.configured_folder.empty()) return WithOneTrailingBackslash(facts.configured_folder);

    // Without a Program Files folder the usual C: path is used; with "D:\Progs" the result is the
    // fixed subfolder and the product folder name under "D:\Progs\".
    TLString program_files = facts.program_files_folder.empty() ? TLString(u"C:\\Program Files\\")
                                                                : WithOneTrailingBackslash(facts.program_files_folder);
    // The outer call ensures one trailing backslash, even when the product folder name ends in one
    // or is empty.
    return WithOneTrailingBackslash(program_files + u"C Orvane\\" + facts.product_folder_name);
}

DestinationProblem CheckDestination(const TLString& folder, const DestinationFacts& facts) {
    if (folder.empty()) return DestinationProblem::kEmpty;
    if (IsRelativeFolder(folder)) return DestinationProblem::kRelative;

    // This is whatever follows the drive part. "C:\" leaves only "\" and is refused as a drive
    // root, while "C:\Apps\" leaves "\Apps\" and goes on.
    TLString rest = folder.Mid(DriveRootOf(folder).length());
    size_t leading = 0;
    while (leading < rest.length() && rest[leading] == u'\\') ++leading;
    if (leading == rest.length()) return DestinationProblem::kDriveRoot;

    // A prefix test, so it refuses the Windows folder and anything inside it.
    if (!facts.windows_folder.empty() && folder.StartsWithNoCase(facts.windows_folder))
        return DestinationProblem::kWindowsFolder;
    // The shell's folders themselves; a folder of one's own inside them is fine.
    for (const TLString& shell_folder : facts.shell_folders)
        if (folder.EqualsNoCase(shell_folder)) return DestinationProblem::kShellFolder;
    // A folder equal to or above an existing program's folder is refused, such as "C:\Apps\"
    // against "C:\Apps\Old\". A folder inside a program's folder passes, because the prefix test
    // runs the other way.
    for (const TLString& program_folder : facts.preexisting_program_folders)
        if (program_folder.StartsWithNoCase(folder)) return DestinationProblem::kPreexistingProgram;
    // The limit is 259 minus 20, that is 239 units: 239 units plus a 20-unit program name gives
    // 259, which stays under 260.
    if (folder.length() > kMaxStartableFolderLength) return DestinationProblem::kTooLong;

    // Making the folder is the first step that acts on disk, so it comes after every text check;
    // free space is asked only once the folder has been made.
    if (!facts.make_folder(folder)) return DestinationProblem::kNotCreated;
    if (!HasEnoughFreeSpace(facts.free_space(folder))) return DestinationProblem::kLowDiskSpace;
    return DestinationProblem::kNone;
}

DestinationMessage MessageFor(DestinationProblem problem, const std::function<TLString(tools::Item)>& product_item) {
    for (const MessageEntry& entry : kMessages) {
        if (entry.problem != problem) continue;
        const TLString product = product_item(entry.product_item);
        DestinationMessage message{tools::Translate(entry.title), TLString()};
        // Each part is translated, formatted on its own with the same product text, and then
        // appended.
        for (const char16_t* part : entry.parts)
            if (part) message.text += TLString::Format(tools::Translate(part).view(), product);
        return message;
    }
    // kNone has no entry, so it gives an empty title and text.
    return {};
}

// Only Silent runs can end here; in any other run, a refusal shows the page again.
bool RefusalEndsRun(const InstallSession& session) {
    return session.Silent && (!session.DestinationSwitch.empty() || session.NoMessageBoxes);
}

}  // namespace wizard_rules
