/*
 * Runs the remote configuration update against a real HTTP server on the local machine and checks
 * which values reach the game data, the save and the log. A fetch starts with Init and is finished
 * by polling from the test's thread. The main rules tested are that a failed answer leaves
 * everything as it was, that a good one changes just the keys it carries, and that a number out of
 * range is refused without losing its neighbours.
 */
#include "game/services/RemoteConfigUpdater.h"

#include "game/services/ServicesFixture.h"
#include "platform/Deployment.h"

#include <httplib.h>

#include <chrono>
#include <thread>

using namespace game;
using game::NSGameData::GameData;
using game::RemoteConfig::RemoteConfigUpdater;
using namespace std::chrono_literals;

namespace {

// Answers each POST to /config with the current text of answer. The handler runs on the server's
// thread, so answer should be changed only between fetches.
class Service {
public:
    Service() {
        server.Post("/config", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content(answer, "application/json");
        });
        // Taking whichever port is free avoids clashes with other programs or test runs. Binding
        // before the thread starts means the port is known when Address is called.
        port = server.bind_to_any_port("127.0.0.1");
        // The constructor returns only when the server is running, so the first fetch cannot
        // arrive too early.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~Service() {
        // Stopping makes the listen call return so that join can finish; destroying a thread that
        // was not joined would end the program.
        server.stop();
        thread.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port) + "/config"; }
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string answer;
    int requests = 0;
};

class RemoteConfigUpdaterTest : public game::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The flag is static and would keep a true from an earlier test.
        RemoteConfigUpdater::Ready = false;
    }
    // Starts a fetch and polls, as frames would, until the answer is handled.
    void FetchFrom(const std::string& address) {
        // Init takes no address, so it has to be in the deployment values beforehand.
        platform::Deployment::Current().Set(platform::Deployment::REMOTE_CONFIG_URL, address);
        RemoteConfigUpdater::Init();
        // Real time, because a real network call is awaited. A stuck fetch ends the loop after 3 s
        // and leaves the failing to the checks of the test.
        auto until = std::chrono::steady_clock::now() + 3s;
        // With an empty address nothing is being fetched and the loop body does not run.
        while (RemoteConfigUpdater::Client().IsFetching() && std::chrono::steady_clock::now() < until) {
            RemoteConfigUpdater::Client().Poll();
            std::this_thread::sleep_for(2ms);
        }
    }
    int ABGroupHookCalls() const { return prefs->GetInt("AB", 0); }
};

TEST_F(RemoteConfigUpdaterTest, FirstLaunchWithoutAServiceKeepsTheDefaults) {
    game::test::LogRecorder log;
    FetchFrom("");
    GameData& d = GameData::Instance();
    EXPECT_EQ(d.SHOP_COINS_AD_VALUE, 900);
    EXPECT_FLOAT_EQ(d.REWARDED_PROBABLILITY, 0.3f);
    EXPECT_FALSE(RemoteConfigUpdater::Ready);
    // The mark belongs to a successful fetch, so the key must not exist at all.
    EXPECT_FALSE(prefs->HasKey("AB"));
    // No address is no failure: nothing is fetched, one info line says so and nothing worse.
    EXPECT_FALSE(RemoteConfigUpdater::Client().IsFetching());
    EXPECT_EQ(log.Count(engine::LogLevel::Log, {"remote configuration", "no address"}), 1);
    EXPECT_EQ(log.Find(engine::LogLevel::Warning, {}), std::vector<std::string>{});
}

TEST_F(RemoteConfigUpdaterTest, AConfiguredAddressThatFailsWritesBothFailureLines) {
    Service service;
    service.answer = "{oops";
    // Three ways to fail: an answer that is not JSON, a scheme other than HTTP, and a port where
    // no server is expected.
    const std::string cases[] = {service.Address(), "ftp://127.0.0.1/config", "http://127.0.0.1:1/config"};
    for (const std::string& address : cases) {
        // A new recorder per address, so that each count of 1 covers one fetch.
        game::test::LogRecorder log;
        FetchFrom(address);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, {"UPDATE FAILDED"}), 1) << address;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, {"response.statusFailed"}), 1) << address;
        EXPECT_FALSE(RemoteConfigUpdater::Ready) << address;
    }
}

TEST_F(RemoteConfigUpdaterTest, AnAnswerChangesOnlyTheKeysItSendsAndTheABMarkIsSetOnce) {
    Service service;
    service.answer = R"({"values": {"SHOP_COINS_AD_VALUE": 500}})";
    // Differs from the default of 1000, so a reset to defaults would be noticed as well as an
    // overwrite.
    GameData::Instance().NEXT_BOTTLE_PRICE = 1234;  // a value saved by an earlier fetch
    FetchFrom(service.Address());
    GameData& d = GameData::Instance();
    EXPECT_EQ(d.SHOP_COINS_AD_VALUE, 500);
    EXPECT_EQ(d.NEXT_BOTTLE_PRICE, 1234);
    // Neither sent nor saved earlier, so the default stays.
    EXPECT_EQ(d.COIN_REWARD_AMOUNT, 10);
    EXPECT_TRUE(RemoteConfigUpdater::Ready);
    EXPECT_EQ(prefs->GetInt("AB", 0), 1);
    // Saved, and the mark reached the disk at once.
    EXPECT_NE(prefs->GetString(GameData::SAVE_KEY).find("\"SHOP_COINS_AD_VALUE\":500"), std::string::npos);
    // Nothing is waiting to be written, so the mark would survive the app being closed right now.
    EXPECT_FALSE(prefs->IsDirty());

    // A second success leaves the mark alone (the hook runs once per device).
    prefs->SetInt("AB", 7);
    service.answer = R"({"values": {"SHOP_COINS_AD_VALUE": 600}})";
    FetchFrom(service.Address());
    EXPECT_EQ(d.SHOP_COINS_AD_VALUE, 600);
    // If the hook ran again it would replace the 7.
    EXPECT_EQ(prefs->GetInt("AB", 0), 7);
}

TEST_F(RemoteConfigUpdaterTest, FailedOrMalformedAnswersChangeAndWriteNothing) {
    Service service;
    // Without this the save made by the first read would fall between the two snapshots and look
    // like a change made by the fetch.
    GameData::Instance();  // the first read saves a fresh state
    // The second answer is valid JSON with text where a number belongs; it is refused just like
    // the broken one.
    for (const char* answer : {"{oops", R"({"values": {"SHOP_COINS_AD_VALUE": "five hundred"}})"}) {
        service.answer = answer;
        const std::string before = prefs->GetString(GameData::SAVE_KEY);
        FetchFrom(service.Address());
        EXPECT_EQ(GameData::Instance().SHOP_COINS_AD_VALUE, 900) << answer;
        EXPECT_FALSE(RemoteConfigUpdater::Ready);
        // Comparing the whole saved text also catches changes to keys not named here.
        EXPECT_EQ(prefs->GetString(GameData::SAVE_KEY), before);
        EXPECT_FALSE(prefs->HasKey("AB"));
    }
}

TEST_F(RemoteConfigUpdaterTest, OutOfRangeNumbersAreRefusedOneByOneAndTheSaveStaysReadable) {
    Service service;
    // Beyond a float, beyond an int, and a whole number too big even for 64 bits.
    service.answer = R"({"values": {"REWARDED_PROBABLILITY": 1e39, "SECOND_CHANCE_PROBABILITY": -1e39,)"
                     R"( "COIN_REWARD_AMOUNT": 3000000000, "NEXT_BOTTLE_PRICE": 18446744073709551615,)"
                     R"( "FIRST_BOTTLE_PRICE": 1e300, "SHOP_COINS_AD_VALUE": 500}})";
    GameData& before = GameData::Instance();
    // Progress and currency are set as witnesses: they must still be there when the save is read
    // back at the end.
    before.SetProgressLvl(20);
    before.AddCurrency(4321);
    game::test::LogRecorder log;
    FetchFrom(service.Address());

    GameData& d = GameData::Instance();
    EXPECT_TRUE(RemoteConfigUpdater::Ready) << "the good values of the answer still count";
    EXPECT_EQ(d.SHOP_COINS_AD_VALUE, 500);
    // The largest float is about 3.4e38, so 1e39 would become infinity, which JSON cannot hold;
    // the default stays.
    EXPECT_FLOAT_EQ(d.REWARDED_PROBABLILITY, 0.3f);
    EXPECT_FLOAT_EQ(d.SECOND_CHANCE_PROBABILITY, 1.0f);
    // 3000000000 is above the int limit of 2147483647.
    EXPECT_EQ(d.COIN_REWARD_AMOUNT, 10);
    // 18446744073709551615 is 2^64 - 1, which does not fit a signed 64-bit number and could turn
    // into -1 if cast.
    EXPECT_EQ(d.NEXT_BOTTLE_PRICE, 1000);
    EXPECT_EQ(d.FIRST_BOTTLE_PRICE, 250);
    // One warning per refused key tells which value was wrong.
    for (const char* key : {"REWARDED_PROBABLILITY", "SECOND_CHANCE_PROBABILITY", "COIN_REWARD_AMOUNT",
                            "NEXT_BOTTLE_PRICE", "FIRST_BOTTLE_PRICE"})
        EXPECT_EQ(log.Find(engine::LogLevel::Warning, {key}).size(), 1u) << key;

    // Drops the state in memory so that the next Instance() has to rebuild it from the saved text;
    // from here on the new reference is the one to use.
    GameData::ResetForTests();
    GameData& reloaded = GameData::Instance();
    EXPECT_EQ(reloaded.ProgressLvl(), 20);
    EXPECT_EQ(reloaded.VipGems, 4321);
    EXPECT_EQ(reloaded.SHOP_COINS_AD_VALUE, 500);
    // Reading the save back must not log an error that names its key.
    EXPECT_TRUE(log.Find(engine::LogLevel::Error, {GameData::SAVE_KEY}).empty());
}

}  // namespace
