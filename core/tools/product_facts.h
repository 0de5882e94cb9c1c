#pragma once
// The product's facts by name. The tools library's product information answers numbered texts and
// numbered yes/no questions; the numbers are its own and are written here once, so that the rest of
// the installer says which fact it means. ProductFacts holds what a run needs of them, read once at
// startup.

#include "core/string/tl_string.h"

namespace tltools {
class IProductInfo;
}

namespace tools {

// The product information's numbered texts.
enum class Item : int {
    // The name in the messages about closing a running copy, the destination's refusals and the shell
    // integration.
    kClosingName = 0,
    // The name in captions, titles and the other messages; the uninstall entry's display name.
    kDisplayName = 1,
    // What the names of the product's uninstall entries begin with; the directory-creation message.
    kFamilyPrefix = 2,
    // The installations record's key, path discovery and the default folder's last component.
    kFullName = 3,
    // The product's display name as a media client.
    kMediaClientName = 5,
    // The address the dependencies' set-ups are downloaded from.
    kDownloadBase = 15,
};

// The product information's yes/no questions.
enum class Feature : int {
    kOtherFileTypes = 2,    // the "Other" file type list is available
    kImageFileTypes = 18,   // the image file type list is available
    kVideoFileTypes = 19,   // the video file type list is available
    kDataFileTypes = 20,    // the data file type list is available
    kCleanDataFolders = 84,  // the data folders are cleaned before the copy
    kCustomSetupType = 173,  // the custom setup type is offered
    kFileAssociationsPage = 176,  // the file associations page is offered
    kDirectXWanted = 182,   // the DirectX dependency is wanted
    kWdmDriverWanted = 191,  // the WDM audio driver is wanted
};

// The media-server edition is the product whose main program file's name says "Gantry".
inline constexpr char16_t kMediaServerMark[] = u"Gantry";
bool IsMediaServerEdition(const TLString& main_program_file_name);

// What a run knows of the product, read once: empty texts and false without product information.
struct ProductFacts {
    TLString main_program_file_name;
    bool media_server_edition = false;
};
ProductFacts ReadProductFacts(tltools::IProductInfo* info);

}  // namespace tools
