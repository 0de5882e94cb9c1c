// What lies within the product's places: the registry keys and values a journal or record may name,
// and the fields no name of the product's holds.
#include <gtest/gtest.h>

#include "core/scope/destination_access.h"
#include "core/scope/product_scope.h"

namespace {

using namespace std::literals;

scope::ProductScope Scope() {
    scope::ProductScope places;
    places.destination = u"C:\\Tonehall\\";
    places.data_folder = u"C:\\users\\me\\AppData\\Roaming\\C. Orvane\\Tonehall 27\\";
    places.system_folder = u"C:\\windows\\system32\\";
    places.system_file_names = TLStringArray{u"TLAudioCodec.dll"};
    places.registry = {
        {u"HKCU", u"Software\\C. Orvane\\Tonehall 27", u"", true},
        {u"HKLM", u"Software\\Classes\\.mp3", u"", true},
        {u"HKLM", u"Software\\RegisteredApplications", u"Tonehall", false},
    };
    return places;
}

TEST(ProductScope, RegistryWithinThePlacesOnly) {
    struct Case {
        const char16_t* root;
        const char16_t* key;
        const char16_t* name;  // null: the key itself, as made by the install
        bool within;
    };
    const Case cases[] = {
        {u"HKCU", u"Software\\C. Orvane\\Tonehall 27", u"Language", true},
        {u"HKCU", u"software\\c. orvane\\tonehall 27\\Plugins\\Input\\tha", u"Path", true},
        {u"HKCU", u"Software\\C. Orvane\\Tonehall 27\\Plugins", nullptr, true},
        // Keys above a tree are made for it and go only when empty; their values are not the product's.
        {u"HKCU", u"Software\\C. Orvane", nullptr, true},
        {u"HKCU", u"Software\\C. Orvane", u"X", false},
        {u"HKCU", u"Software\\C. Orvane\\Tonehall 2", u"X", false},
        {u"HKCU", u"Software\\C. Orvane\\Tonehall 27 Old", nullptr, false},
        {u"HKLM", u"Software\\C. Orvane\\Tonehall 27", u"Language", false},
        {u"HKLM", u"Software\\Classes\\.mp3", u"", true},
        {u"HKLM", u"Software\\Classes\\.mp3\\OpenWithProgids", nullptr, true},
        {u"HKLM", u"Software\\Classes\\.exe", u"", false},
        {u"HKLM", u"Software\\RegisteredApplications", u"Tonehall", true},
        {u"HKLM", u"Software\\RegisteredApplications", u"Other Player", false},
        {u"HKLM", u"Software\\RegisteredApplications", nullptr, true},
        {u"HKLM", u"Software", nullptr, true},
        {u"HKLM", u"Software\\RegisteredApplications\\Sub", nullptr, false},
        {u"HKLM", u"Software\\Microsoft\\Windows\\CurrentVersion\\Run", u"Tonehall", false},
        {u"HKU", u"S-1-5-18\\Software\\C. Orvane\\Tonehall 27", u"X", false},
        // Names Windows would read otherwise: cut at a NUL, or with empty parts.
        {u"HKCU", u"Software\\C. Orvane\\Tonehall 27\\", u"X", true},
        {u"HKCU", u"Software\\C. Orvane\\Tonehall 27\\\\", u"X", false},
        {u"HKCU", u"Software\\C. Orvane\\\\Tonehall 27", nullptr, false},
        {u"HKCU", u"\\Software\\C. Orvane\\Tonehall 27", nullptr, false},
        {u"HKCU", u"Software\\C. Orvane\\Tonehall 27\\a\x0001", nullptr, false},
    };
    for (const Case& c : cases) {
        const bool within = c.name ? scope::IsProductValue(c.root, c.key, c.name, Scope())
                                   : scope::IsProductKey(c.root, c.key, Scope());
        EXPECT_EQ(within, c.within) << TLString(c.root).ToUtf8() << "\\" << TLString(c.key).ToUtf8() << " "
                                    << (c.name ? TLString(c.name).ToUtf8() : "(key)");
    }
    const TLString cut_name(u"Language\0X"sv);
    EXPECT_FALSE(scope::IsProductValue(u"HKCU", u"Software\\C. Orvane\\Tonehall 27", cut_name, Scope()));
}

TEST(ProductScope, PathsWithinTheFoldersAndShippedSystemFilesOnly) {
    struct Case {
        std::u16string_view path;
        bool within;
    };
    const Case cases[] = {
        {u"C:\\Tonehall\\Tonehall.exe", true},
        {u"C:\\users\\me\\AppData\\Roaming\\C. Orvane\\Tonehall 27\\Library\\a.tvlb", true},
        {u"C:\\windows\\system32\\TLAudioCodec.dll", true},
        {u"C:\\windows\\system32\\kernel32.dll", false},
        {u"C:\\windows\\win.ini", false},
        // Windows cuts at a NUL ("%00" in the file) or reads other control characters its own way.
        {u"C:\\windows\\win.ini\0C:\\Tonehall\\a"sv, false},
        {u"C:\\Tonehall\\a\0"sv, false},
        {u"C:\\Tonehall\\a\tb", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scope::IsProductPath(TLString(c.path), false, Scope()), c.within) << TLString(c.path).ToUtf8();
}

}  // namespace

namespace {

TEST(DestinationAccess, AFolderMadeOutsideProgramFilesByAnElevatedRunGetsItsAccess) {
    const TLStringArray program_files{u"C:\\Program Files\\", u"C:\\Program Files (x86)\\"};
    struct Case {
        const char16_t* made;
        bool elevated;
        bool protect;
    };
    const Case cases[] = {
        {u"C:\\Tonehall\\", true, true},
        {u"D:\\Apps", true, true},
        {u"C:\\Program Files Old\\Tonehall\\", true, true},
        {u"C:\\Program Files\\Tonehall 27\\", true, false},
        {u"c:\\program files (x86)\\Tonehall 27", true, false},
        {u"C:\\Tonehall\\", false, false},
        {u"", true, false},  // nothing made: the folder was there and keeps its access
    };
    for (const Case& c : cases)
        EXPECT_EQ(scope::GetsProgramFilesAccess(c.made, program_files, c.elevated), c.protect)
            << TLString(c.made).ToUtf8() << (c.elevated ? " elevated" : "");
}

}  // namespace
