/*
 * Checks how Deployment combines its settings from a defaults file, a second file and, for one
 * object, a list of values passed in directly. The second file replaces just the keys it contains,
 * and when it is cut off in the middle of its JSON the defaults remain. Masked output is compared
 * for a key and for an ordinary setting. The input files are written into a scratch directory
 * before either object loads them.
 */
#include "platform/Deployment.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using platform::Deployment;

TEST(DeploymentTest, LayersOverrideInOrderAndABrokenLayerLeavesTheOthersStanding) {
    namespace fs = std::filesystem;
    const support::ScratchDir scratch("hf-deploy");
    const fs::path dir = scratch.Path();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(dir / "defaults.json")
        << R"({"PRIVACY_POLICY_URL": "https://a/privacy", "AD_SERVICE_KEY": "secret123"})";
    std::ofstream(dir / "broken.json") << R"({"PRIVACY_POLICY_URL": )";
    std::ofstream(dir / "user.json") << R"({"PRIVACY_POLICY_URL": "https://b/privacy"})";

    Deployment a;
    a.Load((dir / "defaults.json").string(), (dir / "user.json").string(),
           {{"STORE_PAGE_URL", "https://c/"}});
    EXPECT_EQ(a.Get(Deployment::PRIVACY_POLICY_URL), "https://b/privacy");
    EXPECT_EQ(a.Get(Deployment::STORE_PAGE_URL), "https://c/");

    Deployment b;
    b.Load((dir / "defaults.json").string(), (dir / "broken.json").string());
    EXPECT_EQ(b.Get(Deployment::PRIVACY_POLICY_URL), "https://a/privacy");
    // Keys are never shown in the clear.
    EXPECT_EQ(b.Masked(Deployment::AD_SERVICE_KEY).find("secret"), std::string::npos);
    // Masking applies to keys; an ordinary setting comes back unchanged.
    EXPECT_EQ(b.Masked(Deployment::PRIVACY_POLICY_URL), "https://a/privacy");
}
