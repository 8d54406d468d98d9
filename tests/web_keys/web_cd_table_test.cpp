// The disc's table the page loads before the music: the build's own lines give the tracks, and
// anything else (the names go into paths and fetches) gives no disc at all.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/web/web_cd.h"

TEST(WebCdTable, TheBuildsLinesGiveTheTracksAndAnythingElseNone) {
    using Files = std::vector<std::pair<std::string, uint32_t>>;
    EXPECT_EQ(webCdTable("track02.ogg 11412\ntrack03.flac 150\n\ntrack04.wav 449999\n"),
              (Files{{"../data/music/track02.ogg", 11412},
                     {"../data/music/track03.flac", 150},
                     {"../data/music/track04.wav", 449999}}));
    for (const char* damaged : {"",
                                "track03.ogg 10\n",                 // not from track 2
                                "track02.ogg 10\ntrack04.ogg 10\n", // a gap
                                "track02.mp3 10\n",
                                "track02.ogg\n",
                                "track02.ogg 0\n",
                                "track02.ogg 450000\n",
                                "track02.ogg -5\n",
                                "track02.ogg 12x\n",
                                "track02.ogg 10 11\n",
                                "track02.ogg  10\n",
                                "../track02.ogg 10\n",
                                "track02.ogg/../../x 10\n"}) {
        EXPECT_TRUE(webCdTable(damaged).empty()) << damaged;
    }
}
