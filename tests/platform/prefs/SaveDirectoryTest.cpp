/*
 * Checks how the default save directory is derived from XDG_DATA_HOME and HOME. The environment
 * belongs to the whole process, so a scoped helper changes each variable for one case and puts the
 * old state back, including whether it was set at all.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "platform/prefs/SaveDirectory.h"

namespace {

// Sets or clears one environment variable for the test's lifetime.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* variable, const char* value) : name(variable) {
        // Copies the old text, since the pointer from getenv may become invalid once setenv
        // changes the variable.
        if (const char* old = std::getenv(variable)) saved = old;
        value ? setenv(variable, value, 1) : unsetenv(variable);
    }
    ~ScopedEnvironment() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept and the destructor uses it again, so pass a string literal or
    // something else that outlives this object.
    const char* name;
    std::optional<std::string> saved;
};

struct Case {
    const char* xdgDataHome;  // nullptr: unset
    const char* home;
    const char* expected;
};

TEST(SaveDirectoryTest, FollowsXdgThenHome) {
    const Case cases[] = {
        {"/srv/data", "/home/ana", "/srv/data/haulway"},
        {nullptr, "/home/ana", "/home/ana/.local/share/haulway"},
        {"", "/home/ana", "/home/ana/.local/share/haulway"},
        {"relative/data", "/home/ana", "/home/ana/.local/share/haulway"},  // XDG asks to ignore relative paths
    };
    for (const Case& c : cases) {
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(engine::DefaultSaveDirectory(), c.expected) << (c.xdgDataHome ? c.xdgDataHome : "<unset>");
    }
}

TEST(SaveDirectoryTest, WithoutHomeStillNamesAnAbsoluteDirectory) {
    ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
    ScopedEnvironment home("HOME", nullptr);
    const std::string dir = engine::DefaultSaveDirectory();
    // Without HOME the leading part depends on the machine, so only the ending and the leading
    // slash are checked.
    EXPECT_TRUE(dir.ends_with("/.local/share/haulway")) << dir;
    EXPECT_EQ(dir.front(), '/');
}

}  // namespace
