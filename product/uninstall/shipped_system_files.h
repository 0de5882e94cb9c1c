#pragma once
// The files the product's distribution puts directly into the Windows system and fonts folders. The
// uninstaller removes a file there, or asks it to take back its registration, only under one of these
// names: what the install record says of the system folder is not proof enough.

#include "core/string/tl_string_array.h"

namespace uninstall {

inline TLStringArray ShippedSystemFileNames() {
    return TLStringArray{u"TLAudioCodec.dll", u"TLRuntimeHelper.dll", u"Tone Core Launcher.exe", u"DejaVuSans.ttf"};
}

}  // namespace uninstall
