/*
 * Checks that the media server edition is recognised by its program file name and that an empty
 * name is not.
 */
#include <gtest/gtest.h>

#include "core/tools/product_facts.h"

namespace {

TEST(MediaServerEdition, RecognisedByItsProgramName) {
    EXPECT_TRUE(tools::IsMediaServerEdition(u"GantryServer.exe"));
    EXPECT_TRUE(tools::IsMediaServerEdition(u"Tonehall gantry.exe"));
    EXPECT_FALSE(tools::IsMediaServerEdition(u"Tonehall.exe"));
    EXPECT_FALSE(tools::IsMediaServerEdition(TLString()));
}

}  // namespace
