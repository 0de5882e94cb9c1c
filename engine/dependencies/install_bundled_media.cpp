#include "core/tools/tools.h"
#include "engine/copy/file_copier.h"
#include "engine/copy/folder_copy.h"
#include "engine/dependencies/install_dependency.h"
#include "engine/executor/settings_items.h"
#include "core/windows/tl_file_system.h"

namespace engine {

bool CInstallBundledMedia::Install(DependencyContext& context) {
    if (context.bundled_media_folder.empty()) return true;
    IInstallProgress& progress = context.progress;
    progress.SetRange(100);
    progress.SetText(tools::Translate(u"Installing media..."));
    const TLString media = context.destination + u"Media\\";
    tools::SafeAnswerPrompts unattended;
    // Through the install's journal: a failed install takes the media and the setting back.
    CFileCopier copier(context.bundled_media_folder, context.destination, context.pending,
                       context.prompts ? *context.prompts : unattended, context.journal);
    CopyFolder(context.bundled_media_folder, media, CopyMode::kCheckVersion, progress, copier, nullptr);
    const TLString playlist = media + u"Playlist.mpl";
    if (tlwin::TLFileSystem::FileExists(playlist) &&
        !executor::SetSetting(context.journal, u"Properties", u"Install - Startup Media", playlist,
                              tltools::ISettings::kPlainString))
        tools::Log(u"CInstallBundledMedia::Install", u"The startup media could not be stored",
                   tltools::ILogger::kWarning);
    // A note the journal could not keep fails the install where the journal is ended.
    return true;
}

}  // namespace engine
