/*
 * Drives the remote configuration client against a real HTTP server on loopback and against file
 * addresses. A test sets the address, and where needed the answer and the schema, before the
 * fetch; FetchAndWait then starts it and polls until the listener has reported a result. Besides
 * good answers the tests cover mistyped, malformed, late and endless ones, each of which has to
 * end as a failed fetch.
 */
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// A configuration service on loopback whose answer each test sets.
class FakeService {
public:
    FakeService() {
        // Runs on a server thread for each request, so answer, status and hang have to be set
        // before the fetch that should see them.
        server.Post("/config", [this](const httplib::Request& req, httplib::Response& res) {
            lastBody = req.body;
            ++requests;
            if (hang) std::this_thread::sleep_for(1500ms);
            res.status = status;
            res.set_content(answer, "application/json");
        });
        // The system picks a free port, so tests running side by side do not collide. Binding
        // before the thread starts makes the port known by the time the constructor returns, and
        // the wait below makes sure the server is up before the first request or a call to stop.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~FakeService() {
        // This makes listen_after_bind return; without it the join would wait forever.
        server.stop();
        thread.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port) + "/config"; }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string answer = "{}";
    int status = 200;
    bool hang = false;
    std::string lastBody;
    std::atomic<int> requests{0};
};

// Polls every 5 ms until the listener is called or the limit passes; in the second case a default
// ConfigResponse comes back. The listener refers to local variables of this call, so the client
// must not be polled after it returns.
ConfigResponse FetchAndWait(RemoteConfigClient& client, std::chrono::milliseconds limit = 3000ms) {
    ConfigResponse got;
    bool called = false;
    client.SetFetchCompletedListener([&](const ConfigResponse& r) {
        got = r;
        called = true;
    });
    client.FetchConfigs({{"Platform", ""}}, {{"platform", "Android"}});
    auto until = std::chrono::steady_clock::now() + limit;
    while (!called && std::chrono::steady_clock::now() < until) {
        client.Poll();
        std::this_thread::sleep_for(5ms);
    }
    return got;
}

// The type each key must have in an answer. One value of the wrong type, such as the number 1 for
// COIN_REWARD_ENABLED, makes the whole fetch fail.
const std::map<std::string, ConfigValueType> SCHEMA = {{"SHOP_COINS_AD_VALUE", ConfigValueType::Int},
                                                       {"REWARDED_PROBABLILITY", ConfigValueType::Float},
                                                       {"COIN_REWARD_ENABLED", ConfigValueType::Bool},
                                                       {"ABTestName", ConfigValueType::Text}};

TEST(RemoteConfigClientTest, TypedValuesArriveOnPollAndTheRequestCarriesTheAttributes) {
    FakeService service;
    // The whole number 1 has to be accepted for a Float, and ABTestName arrives under assignment
    // rather than values, yet is read with the same kind of getter.
    service.answer = R"({"values": {"SHOP_COINS_AD_VALUE": 500, "REWARDED_PROBABLILITY": 1},
                         "assignment": {"ABTestName": "prices"}})";
    RemoteConfigClient client;
    client.SetAddress(service.Address());
    client.SetEnvironmentID("0f8fad5b-d9cb-469f-a165-70867728950e");
    client.SetSchema(SCHEMA);
    ConfigResponse r = FetchAndWait(client);
    ASSERT_EQ(r.status, ConfigRequestStatus::Success) << r.error;
    EXPECT_EQ(client.GetInt("SHOP_COINS_AD_VALUE", 900), 500);
    EXPECT_FLOAT_EQ(client.GetFloat("REWARDED_PROBABLILITY", 0.3f), 1.0f);
    EXPECT_EQ(client.GetString("ABTestName", "none"), "prices");
    EXPECT_TRUE(client.GetBool("COIN_REWARD_ENABLED", true));  // not sent: the default
    EXPECT_NE(service.lastBody.find("\"platform\":\"Android\""), std::string::npos);
    EXPECT_NE(service.lastBody.find("0f8fad5b-d9cb-469f-a165-70867728950e"), std::string::npos);
}

TEST(RemoteConfigClientTest, EveryKindOfBadAnswerIsAFailedFetchThatKeepsNoValues) {
    FakeService service;
    struct Case {
        const char* answer;
        int status;
    };
    // The last answer is well formed and fits the schema, so only its status 503 can make it fail.
    for (const Case& c : {Case{R"({"values": {"SHOP_COINS_AD_VALUE": "lots"}})", 200},
                          Case{R"({"values": {"COIN_REWARD_ENABLED": 1}})", 200}, Case{"not json", 200},
                          Case{R"([1, 2])", 200}, Case{R"({"values": 5})", 200},
                          Case{R"({"values": {"SHOP_COINS_AD_VALUE": 1}})", 503}}) {
        service.answer = c.answer;
        service.status = c.status;
        // A new client for each case, so HasKey cannot be answered from an earlier one.
        RemoteConfigClient client;
        client.SetAddress(service.Address());
        client.SetSchema(SCHEMA);
        ConfigResponse r = FetchAndWait(client);
        EXPECT_EQ(r.status, ConfigRequestStatus::Failed) << c.answer;
        EXPECT_FALSE(client.HasKey("SHOP_COINS_AD_VALUE")) << c.answer;
    }
}

TEST(RemoteConfigClientTest, NoAddressFailsAtTheNextPollAndAHangingServerNeverBlocksAPoll) {
    RemoteConfigClient none;
    // Without an address there is nothing to wait for, so the failure has to arrive within 100 ms
    // instead of after a network timeout.
    EXPECT_EQ(FetchAndWait(none, 100ms).status, ConfigRequestStatus::Failed);

    FakeService service;
    service.hang = true;
    RemoteConfigClient client;
    client.SetAddress(service.Address());
    // The handler sleeps 1500 ms before it answers, five times this timeout, so the fetch has to
    // give up before the answer comes.
    client.SetTimeout(300ms);
    bool called = false;
    ConfigResponse got;
    client.SetFetchCompletedListener([&](const ConfigResponse& r) {
        called = true;
        got = r;
    });
    client.FetchConfigs({}, {});
    // Taken after FetchConfigs, so the 50 ms below measure the first Poll alone.
    auto start = std::chrono::steady_clock::now();
    client.Poll();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 50ms);  // a frame is never held up
    EXPECT_FALSE(called);
    // The 3 s bound keeps the test from running forever if the listener is never called.
    while (!called && std::chrono::steady_clock::now() - start < 3s) {
        client.Poll();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(got.status, ConfigRequestStatus::Failed);
}

TEST(RemoteConfigClientTest, FileAddressReadsALocalAnswer) {
    const support::ScratchDir scratch("hf-remote");
    const std::string path = scratch / "answer.json";
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the client reads it.
    std::ofstream(path) << R"({"values": {"SHOP_COINS_AD_VALUE": 42}})";
    RemoteConfigClient client;
    client.SetAddress("file://" + path);
    client.SetSchema(SCHEMA);
    ASSERT_EQ(FetchAndWait(client).status, ConfigRequestStatus::Success);
    EXPECT_EQ(client.GetInt("SHOP_COINS_AD_VALUE", 0), 42);
}

// An answer past the size limit, or one that never ends, fails the fetch instead of filling memory.
TEST(RemoteConfigClientTest, AnEndlessOrHugeAnswerIsAFailedFetch) {
    // Reading /dev/zero never reaches an end, so the client has to stop by itself after a bounded
    // amount.
    RemoteConfigClient endlessFile;
    endlessFile.SetAddress("file:///dev/zero");
    endlessFile.SetSchema(SCHEMA);
    EXPECT_EQ(FetchAndWait(endlessFile).status, ConfigRequestStatus::Failed);

    httplib::Server server;
    server.Post("/config", [](const httplib::Request&, httplib::Response& res) {
        // No length, and it never ends.
        res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
            // Leading spaces are legal JSON, so no part of this body is wrong in itself. The write
            // returns false once the connection is gone, and passing that on ends the stream.
            const std::string piece(4096, ' ');
            return sink.write(piece.data(), piece.size());
        });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
    RemoteConfigClient endlessHttp;
    endlessHttp.SetAddress("http://127.0.0.1:" + std::to_string(port) + "/config");
    endlessHttp.SetSchema(SCHEMA);
    // Waits longer than the default 3 s, since the client may have to take in a lot of data over
    // HTTP before it gives up.
    EXPECT_EQ(FetchAndWait(endlessHttp, 10000ms).status, ConfigRequestStatus::Failed);
    server.stop();
    thread.join();

    // Just under the limit is still an answer.
    const support::ScratchDir scratch("hf-remote-big");
    const std::string path = scratch / "answer.json";
    std::string answer = R"({"values": {"SHOP_COINS_AD_VALUE": 7}})";
    // Pads the answer to one byte below the limit: the 38 characters above plus MAX_ANSWER_BYTES -
    // 39 spaces make MAX_ANSWER_BYTES - 1. Spaces after the closing brace are legal JSON, so the
    // value still parses.
    answer.append(RemoteConfigClient::MAX_ANSWER_BYTES - answer.size() - 1, ' ');
    std::ofstream(path) << answer;
    RemoteConfigClient big;
    big.SetAddress("file://" + path);
    big.SetSchema(SCHEMA);
    ASSERT_EQ(FetchAndWait(big).status, ConfigRequestStatus::Success);
    EXPECT_EQ(big.GetInt("SHOP_COINS_AD_VALUE", 0), 7);
}

}  // namespace
