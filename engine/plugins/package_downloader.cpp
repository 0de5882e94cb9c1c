/*
 * Fetches one package file from its address through the dependency step's loader, asking for the
 * expected SHA-256, and logs the loader's result as a number.
 */
#include "engine/plugins/package_downloader.h"

#include "core/tools/tools.h"
#include "engine/dependencies/file_loader.h"

namespace engine {

bool CPackageDownloader::Download(const TLString& url, const TLString& file, const TLString& caption,
                                  const TLString& sha256) {
    CFileLoader loader;
    loader.RequireCompleteFile(sha256);
    const CFileLoader::Result result = loader.Load(url, file);
    tools::LogFormat(u"CPackageDownloader", u"%s: '%s' to '%s' (%d)", caption, url, file, static_cast<int>(result));
    // Any loader result other than kLoaded counts as a failed download for the package installer.
    return result == CFileLoader::Result::kLoaded;
}

}  // namespace engine
