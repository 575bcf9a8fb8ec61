/*
 * Checks how the data, config and state folders and the asset roots are worked out from
 * environment variables, the home folder and explicit overrides. The tests change the real process
 * environment and static settings in Paths, so the fixture saves the variables first and restores
 * them afterwards. Expected values are plain strings, and just the EnsureDir test creates anything
 * on disk, inside a scratch folder.
 */
#include "engine/core/Paths.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Saves the variables the resolver reads and puts them back, with no override, after each test.
class PathsTest : public ::testing::Test {
protected:
    // The index ties each name to its entry in _saved, so both loops must go through this array in
    // the same order.
    static constexpr const char* VARIABLES[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"};

    void SetUp() override {
        for (const char* name : VARIABLES) {
            const char* value = std::getenv(name);
            // An unset variable is kept apart from an empty one, so that TearDown can unset it
            // again instead of leaving it empty.
            _saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        engine::Paths::SetOverride("");
    }
    void TearDown() override {
        for (size_t i = 0; i < _saved.size(); ++i)
            Set(VARIABLES[i], _saved[i] ? _saved[i]->c_str() : nullptr);
        engine::Paths::SetOverride("");
    }
    // A null value unsets the variable; the 1 makes setenv replace a value that is already there.
    static void Set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    std::vector<std::optional<std::string>> _saved;
};

// Pairs a variable with the function that reads it and the result expected when the variable is of
// no use and HOME is /home/tester.
struct Kind {
    const char* variable;
    std::string (*resolve)();
    const char* defaultUnderHome;
};

const Kind KINDS[] = {
    {"XDG_DATA_HOME", &engine::Paths::DataDir, "/home/tester/.local/share/houseflip"},
    {"XDG_CONFIG_HOME", &engine::Paths::ConfigDir, "/home/tester/.config/houseflip"},
    {"XDG_STATE_HOME", &engine::Paths::StateDir, "/home/tester/.local/state/houseflip"},
};

TEST_F(PathsTest, XdgVariableOrDefault) {
    // Unset, empty and relative values all lead to the default. An absolute one gets "/houseflip"
    // added after its trailing slashes are dropped: "/srv/base//" gives "/srv/base/houseflip".
    struct Case {
        const char* value;     // nullptr: unset
        const char* expected;  // nullptr: the default under $HOME
    };
    const Case cases[] = {
        {nullptr, nullptr},
        {"", nullptr},
        {"relative/dir", nullptr},
        {"./dot", nullptr},
        {"/srv/base", "/srv/base/houseflip"},
        {"/srv/base//", "/srv/base/houseflip"},
    };
    // The trailing slash is deliberate: the defaults must still come out without a double one.
    Set("HOME", "/home/tester/");
    for (const Kind& kind : KINDS) {
        for (const Case& c : cases) {
            Set(kind.variable, c.value);
            EXPECT_EQ(kind.resolve(), c.expected ? c.expected : kind.defaultUnderHome)
                << kind.variable << "=" << (c.value ? c.value : "(unset)");
        }
    }
}

TEST_F(PathsTest, HomeFromPasswordEntryWhenHomeUnusable) {
    passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    const std::string expected = std::string(entry->pw_dir) + "/.config/houseflip";
    // With this set to an absolute path, HOME would not be consulted at all.
    unsetenv("XDG_CONFIG_HOME");
    // The cast gives all three elements one type, which the braced list needs; a bare nullptr
    // would not compile here.
    for (const char* home : {static_cast<const char*>(nullptr), "", "not/absolute"}) {
        Set("HOME", home);
        EXPECT_EQ(engine::Paths::ConfigDir(), expected) << "HOME=" << (home ? home : "(unset)");
    }
}

TEST_F(PathsTest, OverrideMovesAllThreeAndCanBeCleared) {
    Set("HOME", "/home/tester");
    Set("XDG_DATA_HOME", "/srv/data");
    Set("XDG_STATE_HOME", nullptr);  // the state folder below falls back under HOME
    // The override is used as it is, without "houseflip" added, and loses its trailing slash. A
    // relative one is resolved against the current folder.
    engine::Paths::SetOverride("/tmp/hf-run/");
    EXPECT_EQ(engine::Paths::DataDir(), "/tmp/hf-run");
    EXPECT_EQ(engine::Paths::ConfigDir(), "/tmp/hf-run");
    EXPECT_EQ(engine::Paths::StateDir(), "/tmp/hf-run");

    engine::Paths::SetOverride("rel/run");
    EXPECT_EQ(engine::Paths::DataDir(), (fs::current_path() / "rel/run").string());

    engine::Paths::SetOverride("");
    EXPECT_EQ(engine::Paths::DataDir(), "/srv/data/houseflip");
    EXPECT_EQ(engine::Paths::StateDir(), "/home/tester/.local/state/houseflip");
}

TEST_F(PathsTest, EnsureDirCreatesParentsAndReportsFailure) {
    const support::ScratchDir scratch("hf-paths");
    const std::string& root = scratch.Path();

    const std::string nested = root + "/a/b/c";
    EXPECT_TRUE(engine::Paths::EnsureDir(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(engine::Paths::EnsureDir(nested));  // already there

    // A plain file blocks the path, both as the target itself and as a parent of it.
    std::ofstream(root + "/file") << "x";
    for (const std::string& bad : {root + "/file", root + "/file/below", std::string()}) {
        std::string error;
        EXPECT_FALSE(engine::Paths::EnsureDir(bad, &error)) << bad;
        // The message must quote the path, so for the empty path it has to contain two quotes in a
        // row.
        EXPECT_NE(error.find("'" + bad + "'"), std::string::npos) << error;
    }
}

TEST_F(PathsTest, AssetRootsPutTheAssetsFolderThenTheVariableBeforeTheBuiltInOne) {
    // A test program runs from the build folder, not from an install: the built-in assets are
    // the source tree's.
    EXPECT_EQ(engine::Paths::InstalledAssetsDir(), "");
    EXPECT_EQ(engine::Paths::BuiltInAssetsDir(), HF_SOURCE_ASSETS_DIR);
    const char* saved = std::getenv("HOUSEFLIP_ASSETS");
    // Copied because changing the variable may invalidate the pointer that getenv returned. The
    // fixture does not save this variable, so the test does it itself.
    const std::string savedValue = saved ? saved : "";
    // Roots run from the override through the variable to the built-in folder. An empty override
    // or variable adds no entry, and "mod" becomes absolute.
    const struct {
        const char* override;  // --assets
        const char* variable;  // $HOUSEFLIP_ASSETS, nullptr: unset
        std::vector<std::string> roots;
    } cases[] = {
        {"", nullptr, {HF_SOURCE_ASSETS_DIR}},
        {"", "", {HF_SOURCE_ASSETS_DIR}},
        {"/srv/mod/", "/opt/assets", {"/srv/mod", "/opt/assets", HF_SOURCE_ASSETS_DIR}},
        {"mod", nullptr, {(fs::current_path() / "mod").string(), HF_SOURCE_ASSETS_DIR}},
    };
    for (const auto& c : cases) {
        engine::Paths::SetAssetsOverride(c.override);
        Set("HOUSEFLIP_ASSETS", c.variable);
        EXPECT_EQ(engine::Paths::AssetRoots(), c.roots)
            << c.override << " " << (c.variable ? c.variable : "-");
    }
    engine::Paths::SetAssetsOverride("");
    // The old pointer is just compared with null here; the text comes from the copy.
    Set("HOUSEFLIP_ASSETS", saved ? savedValue.c_str() : nullptr);
}

}  // namespace
