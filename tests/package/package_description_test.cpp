// Package files of both forms read into the description the installer acts on.

#include <gtest/gtest.h>

#include <map>

#include "package/description/package_description.h"

namespace {

using package::FileAction;
using package::FileEntry;
using package::PackageDescription;

// Loads the text into a TLXMLDocument and hands it to ReadXmlPackage, so each XML case here goes
// through the same parse; the bool is whether the package was accepted, and `description` holds
// whatever was read.
bool ReadXml(std::u16string_view text, PackageDescription& description) {
    TLXMLDocument document;
    document.SetDocument(text);
    return package::ReadXmlPackage(document, description);
}

TEST(PackageDescription, XmlFormGivesEveryField) {
    PackageDescription description;
    ASSERT_TRUE(ReadXml(uR"(<?xml version="1.0"?>
<qvpf Version="2.0">
  <Package>
    <Action>UNZIPDIR | SAVE_DIR_STRUCT|</Action>
    <Name>Blue &amp; Gold</Name><URL>http://example.com/blue</URL><Version>1.4</Version>
    <HasActions>1</HasActions>
  </Package>
  <Actions>
    <FileEntry><File>in_blue.dll</File><FileType>DLL</FileType>
      <Action><Command>COPY_PLUGINDIR</Command><Param></Param></Action>
      <Action><Command>REG_WA_IN</Command><Param>quiet</Param></Action>
    </FileEntry>
    <Other/>
    <FileEntry><File>http://example.com/extra.zip</File><FileType>URL</FileType><SHA256>ab12</SHA256></FileEntry>
  </Actions>
</qvpf>)",
                        description));
    // The root here is lower-case "qvpf" with a "Version" attribute, while the next test uses
    // "QVPF" with "version", so the root and attribute names are matched in either letter case.
    EXPECT_TRUE(description.xml_form);
    // "UNZIPDIR | SAVE_DIR_STRUCT|" gives exactly two actions: the spaces around each bar are
    // trimmed and the empty part after the final bar is dropped.
    EXPECT_EQ(description.package_actions, (TLStringArray{u"UNZIPDIR", u"SAVE_DIR_STRUCT"}));
    // The entity "&amp;" in the Name element comes back decoded as a single "&".
    EXPECT_EQ(description.name, u"Blue & Gold");
    EXPECT_EQ(description.url, u"http://example.com/blue");
    EXPECT_EQ(description.version, u"1.4");
    EXPECT_TRUE(description.has_file_actions);
    // With a Version element read the state reaches kVersionRead; the package without Name or
    // Version in the test below stops at kRootAccepted.
    EXPECT_EQ(description.state, package::kVersionRead);
    // The <Other/> element between the two FileEntry elements yields no entry, an empty Param
    // stays an empty string, and only the URL entry carries a SHA256 value, with no actions.
    const std::vector<FileEntry> expected = {
        {u"in_blue.dll", u"DLL", {{u"COPY_PLUGINDIR", u""}, {u"REG_WA_IN", u"quiet"}}},
        {u"http://example.com/extra.zip", u"URL", {}, u"ab12"},
    };
    EXPECT_EQ(description.entries, expected);
}

TEST(PackageDescription, XmlRootAndVersionDecideWhetherItIsAPackage) {
    struct Case {
        const char16_t* text;
        bool accepted;
    };
    // "2", "2.0" and "2.0." are taken as version 2, while "20.1", "2.0b", "1.0" and "3.0" are not;
    // a missing version attribute or any root other than QVPF also refuses the package.
    const Case cases[] = {
        {uR"(<QVPF version="2.0"/>)", true},
        {uR"(<QVPF version="2"/>)", true},
        {uR"(<QVPF version="2.0."/>)", true},
        {uR"(<QVPF version="1.0"/>)", false},
        {uR"(<QVPF version="3.0"/>)", false},
        {uR"(<QVPF version="20.1"/>)", false},
        {uR"(<QVPF version="2.0b"/>)", false},
        {uR"(<QVPF/>)", false},
        {uR"(<Package version="2.0"/>)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TLString(c.text).ToUtf8());
        PackageDescription description;
        EXPECT_EQ(ReadXml(c.text, description), c.accepted);
    }
}

// Only "1" turns HasActions on in these tests, so "yes" leaves has_file_actions false; with no
// Actions element the entry list stays empty.
TEST(PackageDescription, XmlWithoutActionsOrHasActionsHasOnlyPackageActions) {
    PackageDescription description;
    ASSERT_TRUE(ReadXml(uR"(<QVPF version="2"><Package><Action>INSTALLSKIN</Action>
        <HasActions>yes</HasActions></Package></QVPF>)",
                        description));
    EXPECT_EQ(description.package_actions, TLStringArray{u"INSTALLSKIN"});
    EXPECT_TRUE(description.entries.empty());
    EXPECT_FALSE(description.has_file_actions);
    EXPECT_TRUE(description.name.empty());
    // Without Name or Version elements the reading stops at kRootAccepted, not kVersionRead.
    EXPECT_EQ(description.state, package::kRootAccepted);
}

// An INI file as GetPrivateProfileStringW would read it: section and key in any letter case.
package::ProfileValue Ini(std::map<std::u16string, std::u16string> values) {
    // Joins section and key as "section/key" and compares that with each map key without regard to
    // letter case; a key that is not there gives an empty optional, as an absent INI value would.
    return [values = std::move(values)](std::u16string_view section, std::u16string_view key) {
        const TLString wanted = TLString(section) + u"/" + key;
        for (const auto& [name, value] : values)
            if (wanted.EqualsNoCase(name)) return std::optional<TLString>(TLString(std::u16string_view(value)));
        return std::optional<TLString>();
    };
}

// Numbering stops at the first gap: File1 is read, File2 is missing so File3 is never reached;
// within File1, Action1 and Action2 are read, Action3 is missing so Action4 is ignored.
TEST(PackageDescription, IniFormNumbersFilesAndActionsWithoutGaps) {
    PackageDescription description;
    package::ReadIniPackage(Ini({{u"Package/Action", u"NONE|DONT_CLEANUP"},
                                 {u"Package/ActionOpt", u"opt"},
                                 {u"Action/File1", u"vis.dll"},
                                 {u"Action/File1Action1", u"COPY_VISUALIZATIONS"},
                                 {u"Action/File1Action2", u"EXECUTE setup.exe /S"},
                                 {u"Action/File1Action4", u"DELETE after.gap"},
                                 {u"Action/File3", u"after.gap"}}),
                            description);
    EXPECT_FALSE(description.xml_form);
    EXPECT_EQ(description.package_actions, (TLStringArray{u"NONE", u"DONT_CLEANUP"}));
    EXPECT_EQ(description.action_options, u"opt");
    // "EXECUTE setup.exe /S" is split at its first space into the command EXECUTE and the
    // parameter "setup.exe /S"; the INI form gives no file type, so it stays empty.
    const std::vector<FileEntry> expected = {
        {u"vis.dll", u"", {{u"COPY_VISUALIZATIONS", u""}, {u"EXECUTE", u"setup.exe /S"}}},
    };
    EXPECT_EQ(description.entries, expected);
    EXPECT_TRUE(description.has_file_actions);
}

// File numbering starts at 1, so a lone File2 gives no entry at all and has_file_actions stays
// false.
TEST(PackageDescription, IniFormWithoutFilesHasNoFileActions) {
    PackageDescription description;
    package::ReadIniPackage(Ini({{u"Package/Action", u"INSTALLMEDIA"}, {u"Action/File2", u"x.mp3"}}), description);
    EXPECT_TRUE(description.entries.empty());
    EXPECT_FALSE(description.has_file_actions);
}

}  // namespace
