// The whole game against a running reference server on loopback: the first login's profile,
// the later starts, and a name and a nationality changed in the profile screens, each read
// back from the server with get_user.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/loading_layer.h"
#include "content/game_state/game_state.h"
#include "content/game_state/server_endpoint.h"
#include "content/game_state/settings_keys.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/table_view_cell.h"
#include "engine/ui/text_field.h"
#include "protocol/answer.h"
#include "protocol/request_parameters.h"
#include "screens/profile_layer.h"
#include "screens/settings_layer.h"
#include "server/server_app.h"
#include "tests/server/signed_requests.h"
#include "tests/server/storage_engines.h"
#include "tests/support/game_boot.h"

namespace zubrel::server {
namespace {

using testing_support::GameBoot;

// A player as the server keeps it.
struct StoredPlayer {
    std::string id, name, nationality, icon;
};

class ProfileScreensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ServerSettings settings = server_testing::testSettings(
            server_testing::freshDatabase(server_testing::Engine::Sqlite, folder_));
        std::string error;
        ASSERT_TRUE(server_.start(settings, error)) << error;
        boot();
    }

    void TearDown() override {
        boot_.reset();
        server_.stop();
        overrideGameServerBaseUrl({});
        overrideSocialGraphBaseUrl({});
    }

    // A start of the game process, its login and the requests it sends done.
    void boot() {
        if (boot_) {
            // As the game does when it goes to the background.
            settings::flush();
        }
        boot_.reset();
        // The end of a process drops its endpoints with the rest of its state.
        const std::string base = "http://127.0.0.1:" + std::to_string(server_.port());
        overrideGameServerBaseUrl(base);
        overrideSocialGraphBaseUrl(base + "/graph");
        boot_ = std::make_unique<GameBoot>(data_, "en", GameBoot::Menu::Left);
        ASSERT_TRUE(boot_->reachMainScene());
        // The kit answers on a later frame, and its answers send requests of their own.
        for (int frame = 0; frame < 10; ++frame) {
            boot_->harness().step();
            boot_->settleRequests();
        }
    }

    // Sends a request of the game's own making outside the game and reads the answer's
    // "data" (update_user answers none).
    StoredPlayer ask(const std::string& method, const protocol::Parameters& parameters = {}) {
        const std::string url = GameState::getInstance()->getUrl(method, parameters);
        const std::string base = gameServerBaseUrl();
        server_testing::HttpClient client(server_.port());
        const server_testing::HttpAnswer answer = client.get(url.substr(base.size()));
        EXPECT_EQ(answer.status, 200) << method;
        const protocol::Answer parsed = protocol::Answer::read(answer.body);
        EXPECT_TRUE(parsed.succeeded()) << method << ": " << answer.body;
        const protocol::JsonObject data = parsed.payload("data");
        return {data.text("id"), data.text("name"), data.text("nationality"), data.text("icon")};
    }
    StoredPlayer onServer() { return ask("get_user"); }

    engine::Scene* scene() { return boot_->harness().scene(); }
    void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        boot_->harness().tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        boot_->harness().step();
    }
    ProfileLayer* openProfile() {
        engine::Director::getInstance()->replaceScene(SettingsLayer::createScene());
        boot_->harness().step();
        engine::Node* settings = scene()->getChildren().front();
        tap(settings->getChildByPath("Layer/profile_btn"));
        for (engine::Node* child : settings->getChildren()) {
            if (auto* profile = dynamic_cast<ProfileLayer*>(child)) {
                return profile;
            }
        }
        return nullptr;
    }
    bool overlayShown() {
        return std::any_of(scene()->getChildren().begin(), scene()->getChildren().end(),
                           [](engine::Node* child) { return dynamic_cast<LoadingLayer*>(child); });
    }

    testing_support::TempDir folder_;
    testing_support::TempDir data_;
    ServerApp server_;
    std::unique_ptr<GameBoot> boot_;
};

TEST_F(ProfileScreensTest, AFirstStartUploadsTheKitsNicknameTheCountryAndThenTheSocialPicture) {
    GameState* state = GameState::getInstance();
    const StoredPlayer stored = onServer();
    EXPECT_EQ(stored.name, state->getCurrentUserInfo().name);
    EXPECT_FALSE(stored.name.empty());
    EXPECT_EQ(stored.nationality, state->getCurrentCountryCode());
    // The placeholder number went first; the desktop kit's digit id then gave the picture.
    EXPECT_TRUE(stored.icon.starts_with(gameServerBaseUrl() + "/graph/")) << stored.icon;
    EXPECT_EQ(stored.id, state->getCurrentUserInfo().gid);
    EXPECT_FALSE(settings::read(settings::kIsFirstInitUserInfo));
}

TEST_F(ProfileScreensTest, OnceTheAvatarIsSetUpALaterStartOnlyFetchesTheProfile) {
    boot();  // the second start sets the avatar up once more
    EXPECT_FALSE(settings::read(settings::kIsFirstInitUserIcon));
    const StoredPlayer before = onServer();
    // Changed elsewhere (another device of the player's): the next start must not undo it.
    ask("update_user", protocol::updateUserParameters("Elsewhere", "NZ", before.icon));
    boot();
    const Person& player = GameState::getInstance()->getCurrentUserInfo();
    EXPECT_EQ(player.name, "Elsewhere") << "fetched";
    EXPECT_EQ(player.nationality, "NZ");
    const StoredPlayer after = onServer();
    EXPECT_EQ(after.name, "Elsewhere") << "nothing uploaded";
    EXPECT_EQ(after.nationality, "NZ");
    EXPECT_EQ(after.id, before.id);
}

TEST_F(ProfileScreensTest, ANameAndANationalityChangedInTheScreensComeBackFromTheServer) {
    ProfileLayer* profile = openProfile();
    ASSERT_NE(profile, nullptr);
    const std::string name = "Zo\xC3\xAB M\xC3\xBCller \xE6\x9D\x8E";
    profile->getNameInput()->setString(name);
    tap(profile->getChildByPath("Layer/save_btn"));
    boot_->settleRequests();
    boot_->harness().step();
    EXPECT_FALSE(overlayShown()) << "hidden when the server answered";
    EXPECT_EQ(onServer().name, name);

    tap(profile->getChildByPath("Layer/national"));
    NationalitySelectLayer* list = profile->getOpenList();
    ASSERT_NE(list, nullptr);
    const std::vector<std::string>& codes = list->getCodes();
    const auto row = std::find(codes.begin(), codes.end(), "IS") - codes.begin();
    ASSERT_LT(row, static_cast<long>(codes.size()));
    engine::RefPtr<engine::ui::TableViewCell> cell(engine::ui::TableViewCell::create());
    cell->setTag(static_cast<int>(row));
    list->tableCellTouched(list->getTable(), cell.get());
    boot_->settleRequests();
    const StoredPlayer stored = onServer();
    EXPECT_EQ(stored.nationality, "IS");
    EXPECT_EQ(stored.name, name) << "the whole profile goes up with the nationality";

    // A new process shows what the server holds.
    boot();
    boot();
    EXPECT_EQ(GameState::getInstance()->getCurrentUserInfo().name, name);
    EXPECT_EQ(GameState::getInstance()->getCurrentUserInfo().nationality, "IS");
}

}  // namespace
}  // namespace zubrel::server
