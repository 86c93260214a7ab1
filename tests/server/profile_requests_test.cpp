// The player's profile, the announcement and network images of the game against a running
// reference server on loopback.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "content/game_state/game_state.h"
#include "content/game_state/server_endpoint.h"
#include "content/game_state/settings_keys.h"
#include "content/game_state/state_keys.h"
#include "content/strings/string_manager.h"
#include "cups/cir_cular_node.h"
#include "engine/draw/draw_node.h"
#include "engine/resources/file_utils.h"
#include "engine/sprites/sprite.h"
#include "online/net_image.h"
#include "online/picture_cache.h"
#include "protocol/answer.h"
#include "protocol/digest.h"
#include "server/server_app.h"
#include "tests/online/online_fixture.h"
#include "tests/server/signed_requests.h"
#include "tests/server/storage_engines.h"
#include "tests/support/frame_pump.h"
#include "tests/support/picture_files.h"

namespace zubrel::server {
namespace {

// The kit as the profile sees it: a valid login, and the requests for the current user.
struct KitRecord {
    // A count and not a flag, so the tests can tell one request from a repeated one.
    int currentUserRequests = 0;
};

// Starts the server on a fresh SQLite database with a folder of small pictures, and replaces the
// game's profile hooks with ones that record what was asked of them.
class ProfileRequestsTest : public online_testing::OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        pictures_ = folder_.path() + "/pictures";
        folder_.write("pictures/avatar_01.png", square(100, {200, 40, 40, 255}));
        folder_.write("pictures/avatar_02.png", square(100, {40, 200, 40, 255}));
        // This name and the next picture's differ only in case, so the folder must be on a
        // case-sensitive file system. The sizes differ as well, which lets a test tell which of
        // the two was shown.
        folder_.write("pictures/Wide.png", testing_support::pngBytes(64, 32, [](int, int) {
                          return engine::Color4B{1, 2, 3, 255};
                      }));
        folder_.write("pictures/wide.png", square(16, {9, 9, 9, 255}));
        // Begins with the JPEG marker bytes but holds no image, so it looks like a picture until
        // it is decoded.
        folder_.write("pictures/not_a_picture.jpg", "\xFF\xD8\xFF but nothing after");
        ASSERT_TRUE(startServer());
        GameState* state = GameState::getInstance();
        state->profileHooks().kitSessionIsValid = [] { return true; };
        // Just counts. The kit's reply is played by the test itself, which calls
        // getCurrentUserOnComplete().
        state->profileHooks().requestCurrentUser = [this](GameState&) {
            ++kit_.currentUserRequests;
        };
        // Keeps the titles in the order shown, so a test can compare the whole sequence.
        state->profileHooks().showAnnouncement = [this](const protocol::JsonObject& announce) {
            shown_.push_back(announce.text("title"));
        };
    }

    void TearDown() override {
        server_.stop();
        overrideSocialGraphBaseUrl({});
        OnlineTest::TearDown();
    }

    // Tests call this again after server_.stop() to change the settings. A restart asks for
    // another fresh database and may get another port, so both base URLs are set anew each time.
    bool startServer(const std::string& announcements = "") {
        ServerSettings settings = server_testing::testSettings(
            server_testing::freshDatabase(server_testing::Engine::Sqlite, folder_));
        settings.appId = online_testing::kAppId;
        settings.appKey = online_testing::kAppKey;
        settings.nonceSalt = online_testing::kNonceSalt;
        settings.picturesDir = pictures_;
        settings.announcementsFile = announcements;
        std::string error;
        const bool started = server_.start(settings, error);
        EXPECT_TRUE(started) << error;
        overrideGameServerBaseUrl(base());
        overrideSocialGraphBaseUrl(base() + "/graph");
        return started;
    }

    // Reads the port of the running server, so URLs have to be built after the start and do not
    // carry over a restart.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }
    std::string picture(const std::string& name) const { return base() + "/pictures/" + name; }

    static std::string square(int side, engine::Color4B colour) {
        return testing_support::pngBytes(side, side, [colour](int, int) { return colour; });
    }

    // Runs frames until the server has committed `count` more requests and their answers
    // have been handled (a refused request is answered without a commit).
    void runUntilCommitted(std::uint64_t count) {
        // Counts from the last total this helper saw: with 2 committed so far, a count of 1 waits
        // for 3.
        const std::uint64_t target = committed_ + count;
        EXPECT_TRUE(testing_support::runFramesUntil(
            [&] { return server_.requestsCommitted() >= target; }, 10.0));
        // The condition is never true, so frames run for the full 0.2 seconds. That lets the last
        // answer be handled and gives an unexpected further request time to show.
        testing_support::runFramesUntil([] { return false; }, 0.2);
        // Takes the real total and not the target, so an extra commit does not end the next wait
        // early. Tests that need an exact number compare requestsCommitted() themselves.
        committed_ = server_.requestsCommitted();
    }

    static Person& player() { return GameState::getInstance()->getCurrentUserInfo(); }

    testing_support::TempDir folder_;
    std::string pictures_;
    ServerApp server_;
    std::uint64_t committed_ = 0;
    KitRecord kit_;
    std::vector<std::string> shown_;
};

TEST_F(ProfileRequestsTest, AFirstUploadFetchesTheGidOnceAndTheNameComesBackUnchanged) {
    GameState* state = GameState::getInstance();
    // The placeholder the game holds until the server has given it an id.
    ASSERT_EQ(player().gid, "00000001");
    const std::string name = "Zo\xC3\xAB M\xC3\xBCller \xE6\x9D\x8E";
    state->setUserName(name);
    state->setUserNationality("DE");
    state->setUserIcon(picture("avatar_02.png"));
    // The setters above send nothing that is waited for; this call makes the upload, with all
    // three values in it.
    state->updateUserInfo();
    runUntilCommitted(2);  // update_user, then get_user because the gid was unknown
    EXPECT_NE(player().gid, "00000001");
    EXPECT_EQ(player().gid.size(), 8u);
    // The fetched id must also reach the saved state, not just the player in memory.
    EXPECT_EQ(state->getValue(state_keys::kUserGid), player().gid);
    EXPECT_EQ(player().name, name);
    EXPECT_EQ(player().nationality, "DE");
    // The flag marks a first upload still to be done, and a successful one clears it.
    EXPECT_FALSE(settings::read(settings::kIsFirstInitUserInfo));
    EXPECT_EQ(kit_.currentUserRequests, 0) << "a URL icon does not ask the kit";
    EXPECT_EQ(server_.requestsCommitted(), 2u);

    state->updateUserInfo();
    runUntilCommitted(1);
    EXPECT_EQ(server_.requestsCommitted(), 3u) << "with a known gid no fetch follows the upload";
}

TEST_F(ProfileRequestsTest, UploadsAskedForWhileOneIsOnItsWayGoOnceAfterItWithTheNewestProfile) {
    GameState* state = GameState::getInstance();
    state->setUserName("First");
    state->setUserNationality("DE");
    state->updateUserInfo();
    // No frame has run since the first upload was asked for, so this change and the two calls
    // below meet it while it is still on its way.
    state->setUserName("Second");
    state->updateUserInfo();
    state->setUserIcon(picture("avatar_01.png"));
    state->updateUserInfo();
    runUntilCommitted(3);  // the first upload, one more for the two asked meanwhile, get_user
    // Three uploads were asked for but two went out, and get_user makes the third commit. Sending
    // each one would have made four.
    EXPECT_EQ(server_.requestsCommitted(), 3u);
    EXPECT_NE(player().gid, "00000001") << "fetched after the last upload";
    // A separate fetch checks what the server stored, beyond what the setters left in memory.
    state->getUserInfoFromServer();
    runUntilCommitted(1);
    EXPECT_EQ(player().name, "Second");
    EXPECT_EQ(player().icon, picture("avatar_01.png"));
}

TEST_F(ProfileRequestsTest, AnAvatarNumberIconAsksTheKitAndItsDigitIdBecomesThePicture) {
    GameState* state = GameState::getInstance();
    state->setUserName("Ann");
    state->setUserNationality("AT");
    state->setUserIcon("7");
    state->updateUserInfo();
    // The upload and the first gid fetch. The icon is still "7" afterwards, because the kit has
    // been asked but has not answered.
    runUntilCommitted(2);
    EXPECT_EQ(player().icon, "7");
    EXPECT_EQ(kit_.currentUserRequests, 1);

    // Plays the kit's answer: the id 100200300 is put into the picture URL under the overridden
    // graph address.
    state->getCurrentUserOnComplete(nullptr,
                                    engine::ValueMap{{"facebookDetail", R"({"id":"100200300"})"}});
    EXPECT_EQ(player().icon, base() + "/graph/100200300/picture?width=250&height=250");
    // The new picture sets off an upload of its own, with no call to updateUserInfo().
    runUntilCommitted(1);
    state->getUserInfoFromServer();
    runUntilCommitted(1);
    EXPECT_EQ(player().icon, base() + "/graph/100200300/picture?width=250&height=250")
        << "uploaded and stored";
    EXPECT_EQ(kit_.currentUserRequests, 1) << "a picture URL does not ask again";

    // Details that must leave the icon alone: an id with path characters, one with a blank, a
    // number where text is expected, text that is not JSON, and nothing at all.
    for (const char* detail :
         {R"({"id":"12/../x"})", R"({"id":"1 2"})", R"({"id":7})", "not json", ""}) {
        state->getCurrentUserOnComplete(nullptr, engine::ValueMap{{"facebookDetail", detail}});
        EXPECT_EQ(player().icon, base() + "/graph/100200300/picture?width=250&height=250")
            << detail;
    }
    EXPECT_TRUE(log_.contains("UserManage::facebookDetail parse json error!"));
    EXPECT_EQ(server_.requestsCommitted(), committed_) << "nothing uploaded for a refused id";
}

TEST_F(ProfileRequestsTest, ARefusedUploadKeepsTheFirstLoginUploadPendingAndUnsafeIconsStayHome) {
    GameState* state = GameState::getInstance();
    state->setUserName("Bo");
    // The server refuses this nationality, and with it the whole upload.
    state->setUserNationality("XX");
    state->updateUserInfo();
    // The count is 1 and not 2 because a refused upload does not commit; the one commit is
    // get_user.
    runUntilCommitted(1);  // refused before any commit, then the gid fetch
    EXPECT_NE(player().gid, "00000001");
    EXPECT_TRUE(settings::read(settings::kIsFirstInitUserInfo))
        << "an error answer is not an upload";

    state->setUserNationality("FR");
    state->setUserIcon("javascript:alert(1)");
    // The gid is known by now, so the single commit waited for next is the upload itself.
    state->updateUserInfo();
    runUntilCommitted(1);
    EXPECT_FALSE(settings::read(settings::kIsFirstInitUserInfo))
        << "the icon was left out, the rest stored";
}

TEST_F(ProfileRequestsTest, TheAnnouncementIsShownOnlyWithATitle) {
    // The announcements file is a start setting, so the server must be restarted to get one.
    server_.stop();
    const std::string file = folder_.write(
        "announce.json",
        R"({"en":[{"title":"Hello","type":"1","image":"/pictures/avatar_01.png","close_type":"0"}],
                             "de":[{"title":"Hallo","type":"1","image":"/pictures/avatar_01.png","close_type":"0"}]})");
    ASSERT_TRUE(startServer(file));
    // The language belongs to a shared manager, so it is saved here and put back before the
    // checks.
    const std::string language = StringManager::getInstance()->getLanguage();
    StringManager::getInstance()->setLanguage("de");
    GameState::getInstance()->getAppAnnouncement();
    runUntilCommitted(1);
    // The file has no "pt" entry, so the English one is served: "de" gives "Hallo" and "pt" gives
    // "Hello".
    StringManager::getInstance()->setLanguage("pt");
    GameState::getInstance()->getAppAnnouncement();
    runUntilCommitted(1);
    StringManager::getInstance()->setLanguage(language);
    EXPECT_EQ(shown_, (std::vector<std::string>{"Hallo", "Hello"}));

    server_.stop();
    ASSERT_TRUE(startServer());
    // The restarted server counts its commits from zero. With the old total of 2 kept, the wait
    // below would look for a third commit and time out.
    committed_ = 0;
    GameState::getInstance()->getAppAnnouncement();
    runUntilCommitted(1);
    // Still the two titles from before: the request was answered, but the hook was not called.
    EXPECT_EQ(shown_.size(), 2u) << "no file: an announce without a title shows nothing";
}

// Network images.

class NetImageTest : public ProfileRequestsTest {
  protected:
    // targets_ holds the reference that keeps the sprite alive over the frames, so the raw pointer
    // is good for the whole test. The side of 250 gives the scales and the centre of 125 checked
    // below.
    engine::Sprite* target() {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setContentSize({250, 250});
        targets_.emplace_back(sprite);
        return sprite;
    }

    // Loaders are kept in loaders_ until the test ends, so an answer can still find its loader
    // after the sprite has gone. With ownSize set, the picture keeps its own size and is not
    // fitted to the sprite.
    NetImage* loader(engine::Sprite* sprite, bool ownSize = false) {
        NetImage* image = NetImage::create();
        image->setNetImageSprite(sprite);
        image->setOriginalImageState(ownSize);
        loaders_.emplace_back(image);
        return image;
    }

    // Waits the whole half second whatever happens, so it also serves to show that nothing
    // arrived.
    void settle() {
        testing_support::runFramesUntil([] { return false; }, 0.5);
    }

    // Names the file the cache is expected to write: the MD5 of the exact URL text, so case
    // matters, with ".png" whatever the URL ends in.
    static std::string cacheFile(const std::string& url) {
        return engine::FileUtils::getInstance()->getWritablePath() + "/" + protocol::md5Hex(url) +
               ".png";
    }

    // Counts the children by name because getChildByName() would hide a second picture left on top
    // of the first.
    static int netImageChildren(engine::Node* sprite) {
        int count = 0;
        for (engine::Node* child : sprite->getChildren())
            count += child->getName() == "NetImage" ? 1 : 0;
        return count;
    }

    std::vector<engine::RefPtr<engine::Sprite>> targets_;
    std::vector<engine::RefPtr<NetImage>> loaders_;
};

TEST_F(NetImageTest, TheSameUrlTwiceDownloadsOnceAndUrlsDifferingInCaseAreTwoFiles) {
    const std::string url = picture("avatar_01.png");
    engine::Sprite* first = target();
    loader(first)->setNetImageUrl(url);
    settle();
    EXPECT_EQ(server_.picturesServed(), 1u);
    EXPECT_TRUE(std::filesystem::exists(cacheFile(url)));
    EXPECT_EQ(netImageChildren(first), 1);

    engine::Sprite* second = target();
    loader(second)->setNetImageUrl(url);
    // Checked before any frame runs, so the picture cannot have come from an answer.
    EXPECT_EQ(netImageChildren(second), 1) << "from the cache file at once";
    settle();
    EXPECT_EQ(server_.picturesServed(), 1u);

    loader(target())->setNetImageUrl(picture("Wide.png"));
    loader(target())->setNetImageUrl(picture("wide.png"));
    settle();
    // One download for the avatar and one for each spelling of the wide picture.
    EXPECT_EQ(server_.picturesServed(), 3u);
    EXPECT_NE(cacheFile(picture("Wide.png")), cacheFile(picture("wide.png")));
    EXPECT_TRUE(std::filesystem::exists(cacheFile(picture("Wide.png"))));
    EXPECT_TRUE(std::filesystem::exists(cacheFile(picture("wide.png"))));
}

TEST_F(NetImageTest, ARoundAvatarOfAHundredPixelsIsScaledByTwoAndAHalfAndClippedToFifty) {
    engine::Sprite* sprite = target();
    NetImage* image = loader(sprite);
    image->setNetImageUrl(picture("avatar_01.png"));
    settle();
    // The same loader is used again, so the first picture has to be taken off the sprite before
    // the second is shown.
    image->setNetImageUrl(picture("avatar_02.png"));
    settle();
    ASSERT_EQ(netImageChildren(sprite), 1) << "a second picture replaces the first";
    auto* round = dynamic_cast<CirCularNode*>(sprite->getChildByName("NetImage"));
    ASSERT_NE(round, nullptr);
    // The sprite is 250 wide and the picture 100, so the scale is 250 / 100 = 2.5 and the centre
    // lies at 250 / 2 = 125.
    EXPECT_FLOAT_EQ(round->getScaleX(), 2.5F);
    EXPECT_FLOAT_EQ(round->getPosition().x, 125.0F);
    EXPECT_FLOAT_EQ(round->getPosition().y, 125.0F);
    auto* stencil = dynamic_cast<engine::DrawNode*>(round->getStencil());
    ASSERT_NE(stencil, nullptr);
    // The largest distance of any stencil vertex from the origin, in units before scaling. Half of
    // the 100 pixel picture is 50, which the scale then turns into 125 on the sprite.
    float radius = 0;
    for (const engine::NodeMesh& mesh : stencil->getMeshes()) {
        for (const engine::Vertex& vertex : mesh.localVertices()) {
            radius = std::max(radius, std::hypot(vertex.position.x, vertex.position.y));
        }
    }
    EXPECT_NEAR(radius, 50.0F, 1.5F) << "the border straddles the edge by a unit";
    ASSERT_NE(round->getClipNode(), nullptr);
    EXPECT_FLOAT_EQ(round->getClipNode()->getContentSize().width, 100.0F);

    engine::Sprite* own = target();
    // With its own size kept, the 64 by 32 picture stays 64 wide and is still centred at 125.
    loader(own, true)->setNetImageUrl(picture("Wide.png"));
    settle();
    engine::Node* shown = own->getChildByName("NetImage");
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->getContentSize().width, 64.0F);
    EXPECT_FLOAT_EQ(shown->getPosition().x, 125.0F);
}

TEST_F(NetImageTest, ALateAnswerForAClosedScreenOrAnEarlierUrlIsDropped) {
    {
        // Made without target(), which would store a reference in targets_ and keep the sprite
        // alive past this block.
        engine::RefPtr<engine::Sprite> closing(engine::Sprite::create());
        loader(closing.get())->setNetImageUrl(picture("avatar_01.png"));
    }  // the screen and its sprite are gone before the answer
    settle();
    // The request had gone out and was served; it is the answer that finds no sprite to fill.
    EXPECT_EQ(server_.picturesServed(), 1u);

    engine::Sprite* sprite = target();
    NetImage* image = loader(sprite);
    image->setNetImageUrl(picture("avatar_02.png"));
    // No frame runs between the two calls, so the first download is still open when the URL
    // changes.
    image->setNetImageUrl(picture("Wide.png"));
    settle();
    EXPECT_TRUE(std::filesystem::exists(cacheFile(picture("Wide.png"))));
    EXPECT_FALSE(std::filesystem::exists(cacheFile(picture("avatar_02.png"))))
        << "an earlier URL's answer is not cached";
    ASSERT_EQ(netImageChildren(sprite), 1);
    // The 64 by 32 picture is scaled by its shorter side: 250 / 32 = 7.8125. The earlier avatar
    // would have given 2.5.
    EXPECT_FLOAT_EQ(sprite->getChildByName("NetImage")->getScaleX(), 250.0F / 32.0F)
        << "the Wide picture, 32 high";
}

TEST_F(NetImageTest, OnlyPicturesAreCachedAndOnlyHttpsOrLoopbackUrlsAreFetched) {
    engine::Sprite* sprite = target();
    loader(sprite)->setNetImageUrl(picture("not_a_picture.jpg"));
    settle();
    // The server counts this file as served, so it is the loader that turns it down after the
    // download.
    EXPECT_EQ(server_.picturesServed(), 1u);
    EXPECT_FALSE(std::filesystem::exists(cacheFile(picture("not_a_picture.jpg"))));
    EXPECT_EQ(netImageChildren(sprite), 0);
    loader(sprite)->setNetImageUrl(picture("missing.png"));
    settle();
    EXPECT_FALSE(std::filesystem::exists(cacheFile(picture("missing.png"))));

    // One URL for each reason to refuse: plain http to another host, three other schemes, a
    // fragment, and a user name before the host.
    for (const std::string& url :
         {std::string("http://example.com/a.png"), std::string("ftp://127.0.0.1/a.png"),
          "file://" + pictures_ + "/avatar_01.png", std::string("javascript:alert(1)"),
          base() + "/pictures/avatar_01.png#x", std::string("https://user@host.example/a.png")}) {
        loader(sprite)->setNetImageUrl(url);
        settle();
        EXPECT_FALSE(std::filesystem::exists(cacheFile(url))) << url;
    }
    // The count has stood at 1 since the first file: the missing picture added nothing, and
    // neither did the refused URLs.
    EXPECT_EQ(server_.picturesServed(), 1u) << "refused without a request";
    EXPECT_EQ(netImageChildren(sprite), 0);
}

TEST_F(NetImageTest, TheCacheKeepsItsBoundAndTouchesOnlyItsOwnFiles) {
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    const PictureCache cache(folder);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::vector<std::string> names;
    // Fills the cache exactly to its limit, with write times one second apart, so names[0] is the
    // oldest and names[1] the next.
    for (std::size_t i = 0; i < PictureCache::kMaxFiles; ++i) {
        const std::string path = cache.pathFor("https://old.example/" + std::to_string(i));
        // The temporary stream closes at the end of this statement. The time has to be set after
        // that, because a later write would change it again.
        std::ofstream(path) << "x";
        std::filesystem::last_write_time(path, old + std::chrono::seconds(i));
        names.push_back(path);
    }
    // Stands for a download that broke off and left its unfinished file behind.
    const std::string stale = cache.pathFor("https://crashed.example/") + ".part";
    std::ofstream(stale) << "half";
    // Near misses of a cache name: a wrong extension, upper-case hex digits and 16 digits where 32
    // are needed, next to two ordinary files of the game.
    const std::vector<std::string> others = {"zubrel.db", "0123456789abcdef0123456789abcdef.jpg",
                                             "0123456789ABCDEF0123456789ABCDEF.png",
                                             "0123456789abcdef.png", "settings.xml"};
    for (const std::string& other : others) {
        std::ofstream(folder + "/" + other) << "keep";
        // An hour older than the oldest cache file, so these would be the first to go if the
        // clean-up took them for its own.
        std::filesystem::last_write_time(folder + "/" + other, old - std::chrono::hours(1));
    }
    // This download makes one file more than the limit, so exactly one old file has to go.
    loader(target())->setNetImageUrl(picture("avatar_01.png"));
    settle();
    EXPECT_TRUE(std::filesystem::exists(cacheFile(picture("avatar_01.png"))));
    EXPECT_FALSE(std::filesystem::exists(names.front())) << "the oldest goes";
    EXPECT_TRUE(std::filesystem::exists(names[1]));
    EXPECT_FALSE(std::filesystem::exists(stale));
    for (const std::string& other : others) {
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + other)) << other;
    }
    std::size_t cached = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        cached += PictureCache::isCacheFileName(entry.path().filename().string()) ? 1 : 0;
    }
    // Equal to the limit and not below it: making room must not remove more than is needed.
    EXPECT_EQ(cached, PictureCache::kMaxFiles);
}

}  // namespace
}  // namespace zubrel::server
