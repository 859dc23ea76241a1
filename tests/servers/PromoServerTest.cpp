#include "servers/promoserver/PromoServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using promoserver::Fault;

class PromoServerTest : public ::testing::Test {
protected:
    PromoServerTest() {
        folder = fs::temp_directory_path() / ("promoserver-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::ofstream(folder / "b.mp4") << "bbbb";
        std::ofstream(folder / "a.mp4") << "aaaa";
        options.videosFolder = folder.string();
        options.token = "abc";
    }
    ~PromoServerTest() override { fs::remove_all(folder); }
    void Start() {
        server = std::make_unique<promoserver::PromoServer>(options);
        ASSERT_TRUE(server->Start());
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        client->set_read_timeout(2, 0);
    }
    fs::path folder;
    promoserver::PromoServerOptions options;
    std::unique_ptr<promoserver::PromoServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(PromoServerTest, ListsTheFolderForEitherTokenFormAndServesTheVideos) {
    Start();
    for (const auto& header :
         {httplib::Headers{{"token", "abc"}}, httplib::Headers{{"Authorization", "Token abc"}}}) {
        auto res = client->Get("/api/?bundleId=com.x&os=android", header);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
        auto json = nlohmann::json::parse(res->body);
        ASSERT_EQ(json["promote_assets"].size(), 2u);
        EXPECT_EQ(json["promote_assets"][0]["file_path"], "promo/a.mp4");
        EXPECT_EQ(json["promote_assets"][0]["file_url"], server->Base() + "/videos/a.mp4");
    }
    EXPECT_EQ(server->LastListingQuery(), "bundleId=com.x&os=android");
    auto wrong = client->Get("/api/", {{"token", "nope"}});
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 401);
    EXPECT_EQ(server->Count("listing-refused"), 1);
    auto video = client->Get("/videos/a.mp4");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->body, "aaaa");
    auto outside = client->Get("/videos/..%2Fsecret");
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->status, 404);
    ASSERT_TRUE(client->Get("/track/click/1"));
    EXPECT_EQ(server->Count("click"), 1);
}

// A page of the browser build on another origin may read the answers, and its token header's preflight
// is allowed without the token (the listing itself still wants it).
TEST_F(PromoServerTest, LetsAPageOfAnotherOriginAskWithItsToken) {
    Start();
    const httplib::Headers origin{{"Origin", "http://localhost:8080"}};
    auto preflight =
        client->Options("/api/?bundleId=com.x&os=android", {{"Origin", "http://localhost:8080"},
                                                            {"Access-Control-Request-Method", "GET"},
                                                            {"Access-Control-Request-Headers", "token"}});
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("token"), std::string::npos);
    for (const char* path : {"/api/?bundleId=com.x&os=android", "/videos/a.mp4"}) {
        httplib::Headers headers = origin;
        headers.emplace("token", "abc");
        auto res = client->Get(path, headers);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << path;
        EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "*") << path;
    }
    auto refused = client->Get("/api/", {{"Origin", "http://localhost:8080"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
}

TEST_F(PromoServerTest, AnswersTheFaultItIsToldTo) {
    Start();
    struct Case {
        Fault fault;
        int status;
        std::string body;
    } cases[] = {{Fault::NotFound, 404, "not found"},
                 {Fault::ServerError, 500, "server error"},
                 {Fault::EmptyBody, 200, ""},
                 {Fault::BadBody, 200, "{\"promote_assets\": ["},
                 {Fault::Redirect, 302, ""}};
    for (const auto& c : cases) {
        server->SetListingFault(c.fault);
        auto res = client->Get("/api/", {{"token", "abc"}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        EXPECT_EQ(res->body, c.body);
    }
    server->SetListingFault(Fault::Stall);
    client->set_read_timeout(0, 300000);
    EXPECT_FALSE(client->Get("/api/", {{"token", "abc"}}));
    Fault parsed;
    EXPECT_TRUE(promoserver::ParseFault("huge", parsed));
    EXPECT_EQ(parsed, Fault::HugeBody);
    EXPECT_FALSE(promoserver::ParseFault("teapot", parsed));
}

}  // namespace
