#include <gtest/gtest.h>

#include "platform/engine/Resources.h"

using engine::Resources;

namespace {

TEST(Resources, ContentNamesStayInsideAssets) {
    struct Case {
        const char* name;
        bool ok;
    };
    for (Case c :
         {Case{"jobs", true}, Case{"ads/ads", true}, Case{"audio/horn.wav", true}, Case{"", false},
          Case{"/etc/passwd", false}, Case{"../secret", false}, Case{"ads/../../x", false}, Case{"a..b", false}}) {
        EXPECT_EQ(Resources::IsSafeName(c.name), c.ok) << '"' << c.name << '"';
    }
    // A refused name resolves to nothing, even where a file lies at the path it spells
    // (assets/../CMakeLists.txt is the project's own).
    EXPECT_EQ(Resources::PathOf("../CMakeLists"), "");
    EXPECT_FALSE(Resources::LoadText("/etc/hostname"));
    EXPECT_FALSE(Resources::PathOf("jobs").empty());
}

}  // namespace
