// The running server over real HTTP on loopback, on both storage engines.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <set>
#include <thread>
#include <vector>

#include "protocol/answer.h"
#include "protocol/url_encoding.h"
#include "server/error_codes.h"
#include "server/server_app.h"
#include "tests/server/signed_requests.h"
#include "tests/server/storage_engines.h"

namespace zubrel::server {
namespace {

using server_testing::Engine;
using server_testing::HttpAnswer;
using server_testing::SignedRequest;

// A default request with one thing changed.
template <typename Change>
SignedRequest changed(Change change) {
    SignedRequest request;
    change(request);
    return request;
}

class ServerTest : public testing::TestWithParam<Engine> {
  protected:
    void SetUp() override {
        const std::string database = server_testing::freshDatabase(GetParam(), folder_);
        ASSERT_FALSE(database.empty());
        settings_ = server_testing::testSettings(database);
        std::string error;
        ASSERT_TRUE(app_.start(settings_, error)) << error;
        client_ = std::make_unique<server_testing::HttpClient>(app_.port());
    }

    HttpAnswer send(const SignedRequest& request) {
        return client_->get(server_testing::signedTarget(settings_, request));
    }

    // The answer of a request, which must be HTTP 200 with a readable envelope.
    protocol::Answer call(const SignedRequest& request) {
        const HttpAnswer answer = send(request);
        EXPECT_EQ(answer.status, 200) << answer.body;
        return protocol::Answer::read(answer.body);
    }

    static SignedRequest updateUser(const std::string& name, const std::string& nationality,
                                    const std::string& icon = "") {
        SignedRequest request;
        request.method = "update_user";
        request.parameters = {{"name", protocol::UrlEncode(name)}, {"nationality", nationality}};
        if (!icon.empty())
            request.parameters["icon"] = protocol::UrlEncode(icon);
        return request;
    }

    testing_support::TempDir folder_;
    ServerSettings settings_;
    ServerApp app_;
    std::unique_ptr<server_testing::HttpClient> client_;
};

TEST_P(ServerTest, GetUserCreatesThePlayerAndAnswersEveryMemberAsText) {
    const HttpAnswer raw = send({});
    ASSERT_EQ(raw.status, 200);
    rapidjson::Document document;
    document.Parse(raw.body.c_str());
    ASSERT_TRUE(document.IsObject()) << raw.body;
    ASSERT_TRUE(document["error"].IsInt());
    EXPECT_EQ(document["error"].GetInt(), 0);
    const auto& data = document["data"];
    ASSERT_TRUE(data.IsObject()) << raw.body;
    for (const char* member : {"id", "uid", "name", "rank", "nationality", "icon", "cup_seq"}) {
        ASSERT_TRUE(data.HasMember(member) && data[member].IsString())
            << member << " in " << raw.body;
    }
    const std::string id = data["id"].GetString();
    EXPECT_EQ(id.size(), 8u);
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_NE(id, "00000001");
    EXPECT_EQ(std::string(data["uid"].GetString()), "device-0001");

    const protocol::Answer again = call({});
    ASSERT_TRUE(again.succeeded());
    EXPECT_EQ(again.payload("data").text("id"), id) << "the same device keeps its public id";
    SignedRequest other;
    other.uid = "device-0002";
    EXPECT_NE(call(other).payload("data").text("id"), id);
}

TEST_P(ServerTest, UpdateUserStoresTheProfileAndTheNextGetUserReturnsIt) {
    const struct {
        std::string name, nationality, icon;
    } cases[] = {
        {"a/b", "DE", ""},
        {"50% off", "FR", "7"},
        {"Jos\xC3\xA9 M\xC3\xBCller", "ES", "12"},
        {"\xE5\x90\x8D\xE5\xAD\x97 \xF0\x9F\x8D\xB9", "JP",
         "https://graph.social.example/1234/picture?width=250&height=250"},
        {"+plus+ & ?q=1#x", "US", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const protocol::Answer stored = call(updateUser(c.name, c.nationality, c.icon));
        ASSERT_TRUE(stored.succeeded()) << stored.msg();
        const protocol::Answer read = call({});
        const protocol::JsonObject data = read.payload("data");
        EXPECT_EQ(data.text("name"), c.name);
        EXPECT_EQ(data.text("nationality"), c.nationality);
        if (!c.icon.empty()) {
            EXPECT_EQ(data.text("icon"), c.icon);
        }
    }
}

TEST_P(ServerTest, InvalidProfileValuesAreRefusedAndStoreNothing) {
    ASSERT_TRUE(call(updateUser("Kept", "DE", "3")).succeeded());
    const std::string tooLong(33, 'x');
    const std::string longUrl = "https://graph.social.example/" + std::string(490, 'a');
    const struct {
        SignedRequest request;
        ErrorCode error;
    } cases[] = {
        {updateUser("", "DE"), ErrorCode::InvalidName},
        {updateUser(" \xE3\x80\x80 ", "DE"), ErrorCode::InvalidName},
        {updateUser(tooLong, "DE"), ErrorCode::InvalidName},
        {updateUser("tab\there", "DE"), ErrorCode::InvalidName},
        {updateUser("bad \xC3( utf", "DE"), ErrorCode::InvalidName},
        {updateUser("Fine", "de"), ErrorCode::InvalidNationality},
        {updateUser("Fine", "XX"), ErrorCode::InvalidNationality},
        {updateUser("Fine", "DEU"), ErrorCode::InvalidNationality},
        {updateUser("Fine", "DE", "13"), ErrorCode::InvalidIcon},
        {updateUser("Fine", "DE", "https://evil.example/a.png"), ErrorCode::InvalidIcon},
        {updateUser("Fine", "DE", "https://graph.social.example@evil.example/a.png"),
         ErrorCode::InvalidIcon},
        {updateUser("Fine", "DE", "ftp://graph.social.example/a.png"), ErrorCode::InvalidIcon},
        {updateUser("Fine", "DE", longUrl), ErrorCode::InvalidIcon},
        {changed([](SignedRequest& r) {
             r.method = "update_user", r.parameters = {{"nationality", "DE"}};
         }),
         ErrorCode::MissingParameter},
        {changed([](SignedRequest& r) {
             r.method = "update_user",
             r.parameters = {{"name", "A"}, {"nationality", "DE"}, {"coins", "9"}};
         }),
         ErrorCode::UnknownParameter},
    };
    for (const auto& c : cases) {
        const protocol::Answer answer = call(c.request);
        EXPECT_EQ(answer.error(), static_cast<int>(c.error))
            << "case with " << c.request.parameters.size() << " parameters: " << answer.msg();
        EXPECT_FALSE(answer.msg().empty());
    }
    const protocol::Answer read = call({});
    const protocol::JsonObject data = read.payload("data");
    EXPECT_EQ(data.text("name"), "Kept");
    EXPECT_EQ(data.text("nationality"), "DE");
    EXPECT_EQ(data.text("icon"), "3");
}

TEST_P(ServerTest, PicturesServedByTheLocalServerItselfAreAllowed) {
    const std::string own = "http://127.0.0.1:" + std::to_string(app_.port()) + "/pictures/a.png";
    ASSERT_TRUE(call(updateUser("Local", "DE", own)).succeeded());
    EXPECT_EQ(call({}).payload("data").text("icon"), own);
}

TEST_P(ServerTest, EveryRefusalIsHttp200WithItsOwnErrorCode) {
    const std::string target = server_testing::signedTarget(settings_, {});
    ASSERT_TRUE(protocol::Answer::read(client_->get(target).body).succeeded());
    const HttpAnswer replay = client_->get(target);
    EXPECT_EQ(replay.status, 200);
    EXPECT_EQ(protocol::Answer::read(replay.body).error(), static_cast<int>(ErrorCode::NonceUsed));

    const struct {
        SignedRequest request;
        ErrorCode error;
    } cases[] = {
        {changed([](SignedRequest& r) { r.ageSeconds = 301; }), ErrorCode::NonceOutsideWindow},
        // A future nonce comes nearer while the request travels: a few seconds past the window.
        {changed([](SignedRequest& r) { r.ageSeconds = -305; }), ErrorCode::NonceOutsideWindow},
        {changed([](SignedRequest& r) { r.appKey = "ffffffffffffffffffffffffffffffff"; }),
         ErrorCode::WrongSignature},
        {changed([](SignedRequest& r) { r.appId = "1000000002"; }), ErrorCode::WrongAppId},
        {changed([](SignedRequest& r) { r.uid = "none"; }), ErrorCode::MissingUid},
        {changed([](SignedRequest& r) { r.uid = ""; }), ErrorCode::MissingUid},
        {changed([](SignedRequest& r) { r.method = "get_everything"; }), ErrorCode::UnknownMethod},
        {changed([](SignedRequest& r) {
             r.parameters = {{"extra", "1"}};
         }),
         ErrorCode::UnknownParameter},
    };
    for (const auto& c : cases) {
        const HttpAnswer answer = send(c.request);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(protocol::Answer::read(answer.body).error(), static_cast<int>(c.error))
            << answer.body;
    }
    EXPECT_EQ(protocol::Answer::read(client_->get("/gameapi/get_user/uid").body).error(),
              static_cast<int>(ErrorCode::MalformedPath));
}

TEST_P(ServerTest, RefusalsAreLoggedWithoutTheDeviceIdOrSecretsOrForeignLines) {
    testing::internal::CaptureStderr();
    send(changed([](SignedRequest& r) {
        r.uid = "secret-device-7731", r.appKey = "ffffffffffffffffffffffffffffffff";
    }));
    send(changed([](SignedRequest& r) { r.uid = "secret-device-7731", r.method = "x%0Aforged"; }));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("wrong signature"), std::string::npos) << log;
    EXPECT_NE(log.find("unknown method"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret-device"), std::string::npos) << log;
    EXPECT_EQ(log.find(settings_.appKey), std::string::npos);
    EXPECT_EQ(log.find(settings_.nonceSalt), std::string::npos);
    EXPECT_EQ(log.find("\nforged"), std::string::npos) << log;
}

TEST_P(ServerTest, AnythingButAGameRequestIsNotFound) {
    for (const char* target : {"/", "/gameapi", "/favicon.ico", "/gameapix/get_user"}) {
        EXPECT_EQ(client_->get(target).status, 404) << target;
    }
    EXPECT_EQ(client_->post(server_testing::signedTarget(settings_, {})).status, 404);
    EXPECT_TRUE(call({}).succeeded()) << "the connection stays usable";
}

TEST_P(ServerTest, ConcurrentClientsEachGetTheirOwnAnswers) {
    constexpr int kClients = 8;
    constexpr int kRequests = 25;
    std::vector<std::string> ids(kClients);
    std::vector<int> failures(kClients, 0);
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            server_testing::HttpClient client(app_.port());
            SignedRequest request;
            request.uid = "device-c" + std::to_string(c);
            for (int i = 0; i < kRequests; ++i) {
                const protocol::Answer answer = protocol::Answer::read(
                    client.get(server_testing::signedTarget(settings_, request)).body);
                const protocol::JsonObject data = answer.payload("data");
                if (!answer.succeeded() || data.text("uid") != request.uid)
                    ++failures[c];
                if (ids[c].empty())
                    ids[c] = data.text("id");
                else if (ids[c] != data.text("id"))
                    ++failures[c];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int c = 0; c < kClients; ++c)
        EXPECT_EQ(failures[c], 0) << "client " << c;
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(),
              static_cast<std::size_t>(kClients));
    EXPECT_EQ(app_.requestsCommitted(), static_cast<std::uint64_t>(kClients * kRequests));
    EXPECT_LE(app_.commits(), app_.requestsCommitted());
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerTest, testing::Values(Engine::Sqlite, Engine::Postgres),
                         server_testing::engineName);

}  // namespace
}  // namespace zubrel::server
