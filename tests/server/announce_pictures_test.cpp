// get_announce and the picture paths of the running server, over real HTTP on loopback.
#include <gtest/gtest.h>

#include <string>

#include "protocol/answer.h"
#include "server/error_codes.h"
#include "server/server_app.h"
#include "tests/server/signed_requests.h"
#include "tests/server/storage_engines.h"

namespace zubrel::server {
namespace {

using server_testing::HttpAnswer;
using server_testing::SignedRequest;

// The PNG signature followed by plain text. There is no zero byte in it, so it can be passed on as
// an ordinary C string without being cut short.
constexpr const char* kPng = "\x89PNG\r\n\x1a\n-rest-of-a-picture";

class AnnouncePicturesTest : public testing::Test {
  protected:
    // Starts a server with the shipped pictures and announcements unless told otherwise.
    bool start(const std::string& pictures = ZUBREL_SERVER_PICTURES,
               const std::string& announcements = ZUBREL_SERVER_ANNOUNCEMENTS) {
        // The settings are kept in the fixture because requests are signed from the same settings
        // the server was started with. The database lies in the test's own temporary folder.
        settings_ = server_testing::testSettings(
            server_testing::freshDatabase(server_testing::Engine::Sqlite, folder_));
        settings_.picturesDir = pictures;
        settings_.announcementsFile = announcements;
        if (!app_.start(settings_, error_))
            return false;
        // The client needs the port of the running server, so it can be made only after a
        // successful start. When the start fails, error_ holds the reason and no new client is
        // made.
        client_ = std::make_unique<server_testing::HttpClient>(app_.port());
        return true;
    }

    HttpAnswer get(const std::string& target) { return client_->get(target); }

    // Goes the whole way: signs the request, sends it over HTTP and parses the body. Each call
    // also moves the server on to the next announcement, so the order of calls matters.
    protocol::Answer announce(const std::string& language) {
        SignedRequest request;
        request.method = "get_announce";
        request.parameters = {{"language", language}};
        return protocol::Answer::read(get(server_testing::signedTarget(settings_, request)).body);
    }

    std::string ownBase() const { return "http://127.0.0.1:" + std::to_string(app_.port()); }

    // Members are destroyed in reverse order, so the client and the server are gone before the
    // folder with the database is.
    testing_support::TempDir folder_;
    ServerSettings settings_;
    ServerApp app_;
    std::string error_;
    std::unique_ptr<server_testing::HttpClient> client_;
};

TEST_F(AnnouncePicturesTest, PicturesOfTheFolderAreServedWithCachingHeadersAndNothingElse) {
    ASSERT_TRUE(start()) << error_;
    HttpAnswer avatar = get("/pictures/avatar_01.png");
    ASSERT_EQ(avatar.status, 200);
    // A search from position 0 that must find the text at 0, in other words a check of how the
    // body begins.
    EXPECT_EQ(avatar.body.rfind("\x89PNG", 0), 0u);
    EXPECT_EQ(avatar.headers["content-type"], "image/png");
    EXPECT_NE(avatar.headers["cache-control"].find("max-age="), std::string::npos);
    EXPECT_EQ(avatar.headers["etag"].size(), 34u);
    // An unknown name, an empty one, steps to the parent folder written plainly and as %2e%2e, a
    // dot segment, extra slashes and other letter case. Each gets the same 404, so the answer does
    // not tell them apart.
    for (const char* target :
         {"/pictures/avatar_99.png", "/pictures/", "/pictures/../zubrel-server.sqlite",
          "/pictures/%2e%2e/avatar_01.png", "/pictures/./avatar_01.png", "/pictures/avatar_01.png/",
          "/pictures//etc/passwd", "/pictures/AVATAR_01.PNG"}) {
        EXPECT_EQ(get(target).status, 404) << target;
    }
}

TEST_F(AnnouncePicturesTest, TheSocialGraphPathAnswersTheSameAvatarForTheSameDigitId) {
    ASSERT_TRUE(start()) << error_;
    HttpAnswer first = get("/graph/100200300/picture?width=250&height=250");
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.headers["content-type"], "image/png");
    EXPECT_EQ(get("/graph/100200300/picture?width=250&height=250").body, first.body);
    bool another = false;
    // Two ids may share an avatar, so a single different picture among twelve ids is enough and
    // ends the loop.
    for (int id = 1; id <= 12 && !another; ++id) {
        another = get("/graph/" + std::to_string(id) + "/picture?width=250&height=250").body !=
                  first.body;
    }
    EXPECT_TRUE(another) << "ids choose among several avatars";
    // The id must be digits only and the path must end after "picture". In the last case %2F
    // stands for a slash, which must not split or extend the id.
    for (const char* target : {"/graph/12a/picture?width=250", "/graph//picture",
                               "/graph/-1/picture", "/graph/1/picture/x", "/graph/1%2F2/picture"}) {
        EXPECT_EQ(get(target).status, 404) << target;
    }
}

TEST_F(AnnouncePicturesTest, AnnouncementsComeByLanguageInTurnWithEnglishForOthers) {
    ASSERT_TRUE(start()) << error_;
    const protocol::Answer german = announce("de");
    ASSERT_TRUE(german.succeeded()) << german.msg();
    const protocol::JsonObject first = german.payload("announce");
    EXPECT_EQ(first.text("title"), "Sommerpokal");
    EXPECT_EQ(first.text("type"), "1");
    // The file may name a picture by its path on this server. The answer puts the server's own
    // address in front, so the game can load it like any outside URL.
    EXPECT_EQ(first.text("image"), ownBase() + "/pictures/announcement_de.png")
        << "own pictures are full URLs";
    // get() takes only the target, so the base is cut off again before the picture is fetched.
    EXPECT_EQ(get(first.text("image").substr(ownBase().size())).status, 200);
    const protocol::Answer next = announce("de");
    const protocol::JsonObject second = next.payload("announce");
    EXPECT_EQ(second.text("type"), "0");
    EXPECT_EQ(second.text("url").rfind("https://", 0), 0u);
    // The third request wraps round to the first title.
    EXPECT_EQ(announce("de").payload("announce").text("title"), "Sommerpokal")
        << "back to the first";

    // French gets the first English entry: the German requests before it did not move the turn for
    // English.
    EXPECT_EQ(announce("fr").payload("announce").text("title"), "Summer Cup")
        << "English for a language without any";
}

TEST_F(AnnouncePicturesTest, WithoutAFileTheAnnouncementHasNoTitleAndALanguageIsRequired) {
    ASSERT_TRUE(start(ZUBREL_SERVER_PICTURES, "")) << error_;
    const protocol::Answer answer = announce("en");
    ASSERT_TRUE(answer.succeeded());
    // The object is still sent and the answer still counts as a success; only the absence of a
    // title tells that there is nothing to show.
    EXPECT_TRUE(answer.payload("announce").present());
    EXPECT_FALSE(answer.payload("announce").has("title"));
    // The request is signed like the others but has no language, so it is refused for the
    // parameter and not for its signature.
    SignedRequest bare;
    bare.method = "get_announce";
    EXPECT_EQ(
        protocol::Answer::read(get(server_testing::signedTarget(settings_, bare)).body).error(),
        static_cast<int>(ErrorCode::MissingParameter));
}

TEST_F(AnnouncePicturesTest, ABadAnnouncementsFileOrPictureIsRefusedAtStartWithItsReason) {
    // The J in the raw string marks is needed for the cases below: one contains alert(1)", whose
    // bracket and quote would end a plain raw string.
    const std::string good =
        R"J({"title":"T","type":"1","image":"https://cdn.example/a.png","btn_title":"OK","close_type":"0"})J";
    // Nearly every case breaks one rule. English must be present and language keys are lower case;
    // values are strings, so a bare 2 is refused; type "1" needs an image and type "0" a url;
    // close types "1" and "2" need a close_url; links are https, own pictures must exist, and
    // unknown fields are refused.
    const struct {
        const char* file;
        // A fragment of the error, mostly the name of the field, so that a refusal for some other
        // reason does not pass.
        const char* reason;
    } cases[] = {
        {"[1]", "is not a JSON object"},
        {R"J({"de":[{"title":"T","type":"1","image":"https://x.example/a.png","close_type":"0"}]})J",
         "no English"},
        {R"J({"EN":[]})J", "language code"},
        {R"J({"en":[{"type":"1","image":"https://x.example/a.png","close_type":"0"}]})J",
         "\"title\""},
        {R"J({"en":[{"title":"T","type":"one","image":"https://x.example/a.png","close_type":"0"}]})J",
         "\"type\""},
        {R"J({"en":[{"title":"T","type":"1","image":"https://x.example/a.png","close_type":2}]})J",
         "\"close_type\""},
        {R"J({"en":[{"title":"T","type":"1","image":"http://x.example/a.png","close_type":"0"}]})J",
         "\"image\""},
        {R"J({"en":[{"title":"T","type":"0","url":"javascript:alert(1)","close_type":"0"}]})J",
         "\"url\""},
        {R"J({"en":[{"title":"T","type":"1","image":"/pictures/missing.png","close_type":"0"}]})J",
         "\"image\""},
        {R"J({"en":[{"title":"T","type":"1","image":"/pictures/../x.png","close_type":"0"}]})J",
         "\"image\""},
        {R"J({"en":[{"title":"T","type":"0","close_type":"0"}]})J", "\"url\""},
        {R"J({"en":[{"title":"T","type":"1","image":"https://x.example/a.png","close_type":"1"}]})J",
         "\"close_url\""},
        {R"J({"en":[{"title":"T","type":"1","image":"https://x.example/a.png","close_type":"2","close_url":"file:///etc"}]})J",
         "\"close_url\""},
        {R"J({"en":[{"title":"T","type":"1","image":"https://x.example/a.png","close_type":"0","extra":"1"}]})J",
         "extra"},
    };
    // The well-formed entry must start first. This shows that the refusals below come from the
    // changed part, and it fills settings_ for the copies made there.
    ASSERT_TRUE(start(ZUBREL_SERVER_PICTURES,
                      folder_.write("good.json", std::string("{\"en\":[") + good + "]}")))
        << error_;
    // The servers below use copies of the same settings, including the database, so this one is
    // stopped first.
    app_.stop();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new server and a new error text for each case, so nothing is left over from the one
        // before.
        ServerApp app;
        ServerSettings settings = settings_;
        settings.announcementsFile = folder_.write("bad.json", c.file);
        std::string error;
        EXPECT_FALSE(app.start(settings, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(AnnouncePicturesTest, APicturesFolderWithAFileNotItsFormatIsRefused) {
    folder_.write("pictures/avatar_01.png", kPng);
    folder_.write("pictures/notes.txt", "not served");
    ASSERT_TRUE(start(folder_.path() + "/pictures", "")) << error_;
    EXPECT_EQ(get("/pictures/avatar_01.png").body, kPng);
    // A file of another kind does not prevent the start, but it is not served either.
    EXPECT_EQ(get("/pictures/notes.txt").status, 404);
    app_.stop();
    // The name says PNG but the content does not begin with the signature. The start fails, and
    // the message names the file so that it can be found.
    folder_.write("pictures/avatar_02.png", "<html>not a picture</html>");
    EXPECT_FALSE(start(folder_.path() + "/pictures", ""));
    EXPECT_NE(error_.find("avatar_02.png"), std::string::npos) << error_;
    EXPECT_FALSE(start(folder_.path() + "/no-such-folder", ""));
}

}  // namespace
}  // namespace zubrel::server
