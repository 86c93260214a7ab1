// The gallery's menu pictures and the screens reached from the menu.
#include "app/audio_manager.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "desktop/gallery.h"
#include "desktop/gallery_parts.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/child_of_type.h"
#include "engine/scene/scene.h"
#include "online/duel_opponent.h"
#include "online/picture_cache.h"
#include "protocol/answer.h"
#include "rounds/buy_type.h"
#include "rounds/hud_layer.h"
#include "rounds/main_layer.h"
#include "screens/announcement_layer.h"
#include "screens/congratulation_layer.h"
#include "screens/language_layer.h"
#include "screens/list_cell.h"
#include "screens/nationality_select_layer.h"
#include "screens/settings_layer.h"
#include "screens/shop_layer.h"
#include "screens/storehouse_layer.h"
#include "screens/welcome_layer.h"

namespace desktop::gallery {

namespace {

// A scene holding one new T, and that T (null when it could not be built).
template <typename T>
std::pair<engine::Scene*, T*> sceneOf() {
    // T has to offer a static createScene(). The callers unpack the pair and test the second part
    // before they use it, so a missing layer still leaves them a scene to return.
    engine::Scene* scene = T::createScene();
    return {scene, engine::childOfType<T>(scene)};
}

// Puts the file's bytes into the picture cache under `url` and returns the URL: the gallery
// is offline, so its pictures come from the cache, as a second showing would.
std::string cachedPicture(const std::string& url, const std::string& file) {
    // The bytes stay in this local vector while the span below points into them, so the vector
    // must outlive the store call. The cast is there because the file is read as unsigned char and
    // the span is made of char.
    const std::vector<unsigned char> bytes =
        engine::FileUtils::getInstance()->getDataFromFile(file);
    // This cache object lives for one statement only. What ties it to other users of the cache is
    // the writable path, so that path must be set before a picture is built.
    zubrel::PictureCache(engine::FileUtils::getInstance()->getWritablePath())
        .store(url, std::span(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return url;
}

// A tap while the scene runs, as short as a click.
void tapLater(engine::Node* host, float delay) {
    // Two frames is a short hold that still ends: a hold of 0 would mean that the finger is never
    // lifted.
    touchLater(host, delay, static_cast<float>(2 * kGalleryFrame));
}

}  // namespace

engine::Scene* menuState(bool challengesOpen) {
    // Written before the menu is built, so that the menu starts out with the setting. The value
    // stays in the settings after this picture.
    zubrel::settings::write(zubrel::settings::kIsChallengeOpen, challengesOpen);
    return menuScene();
}

engine::Scene* helpScene(int page) {
    engine::Scene* scene = menuScene();
    if (zubrel::WelcomeLayer* menu = menuOf(scene)) {
        menu->btnHelpClicked();
        if (page == 1) {
            // The second page is reached by a real tap half a second into the run, so the picture
            // has to be taken later than that.
            tapLater(scene, 0.5F);
        }
    }
    return scene;
}

engine::Scene* bonusScene() {
    engine::Scene* scene = menuScene();
    if (zubrel::WelcomeLayer* menu = menuOf(scene)) {
        menu->showBonusLayer();
    }
    return scene;
}

engine::Scene* giftScene(bool taken) {
    // With this flag false the new menu opens the gift by itself, which is why the gift is only
    // looked up below and not created here.
    zubrel::settings::write(zubrel::settings::kIsShowCongratulation, false);
    engine::Scene* scene = menuScene();
    zubrel::WelcomeLayer* menu = menuOf(scene);
    auto* gift = engine::childOfType<zubrel::CongratulationLayer>(menu);
    if (taken && gift) {
        // Taking the gift is left to the gift's own timer, so it happens while the scene runs and
        // not while it is being built.
        gift->scheduleOnce([gift](float) { gift->btnGetClicked(); }, 0.5F, "gallery_take");
    }
    return scene;
}

engine::Scene* missionScene() {
    // Never reminded: the menu opens the mission itself.
    zubrel::settings::write(zubrel::settings::kLastShowChristmasMissionDate, 0);
    return menuScene();
}

engine::Scene* energyShopScene(int view) {
    engine::Scene* scene = menuScene();
    // The HUD belongs to the round controller, which the main scene holds even while the menu is
    // showing. If either is null, the plain menu is returned.
    if (zubrel::MainLayer* round = roundOf(scene); round && round->getHudLayer()) {
        round->getHudLayer()->openShopPanel(
            view == 0 ? zubrel::BuyType::Coin : zubrel::BuyType::Energy, false);
    }
    return scene;
}

engine::Scene* announcementScene(bool webPage) {
    // The picture is cached for both kinds of announcement, though only the picture kind puts its
    // URL into the data.
    const std::string picture = cachedPicture("https://cdn.zubrel.example/announcement/gallery.png",
                                              "texture/logo_brolvik.png");
    const std::string announce =
        webPage
            ? R"({"title":"News","type":"0","url":"https://www.zubrel.example/news/en","btn_title":"Open",)"
              R"("close_type":"2","close_url":"https://www.zubrel.example/news/en"})"
            : R"({"title":"Summer Cup","type":"1","image":")" + picture +
                  R"(","btn_title":"Get coins","close_type":"3"})";
    // The announcement is wrapped in a complete server answer and read back through the protocol,
    // so the dialog gets its data in parsed form, as a payload named "announce".
    const zubrel::protocol::Answer answer =
        zubrel::protocol::Answer::read(R"({"error":0,"msg":"","announce":)" + announce + "}");
    engine::Scene* scene = menuScene();
    if (zubrel::AnnouncementLayer* dialog = zubrel::AnnouncementLayer::create()) {
        // The dialog gets its data before it joins the scene, and z-order 10 draws it over
        // children with a lower order.
        dialog->setAnnouncementData(answer.payload("announce"));
        scene->addChild(dialog, 10);
    }
    return scene;
}

engine::Scene* drinkShopScene(bool drawing) {
    auto [scene, shop] = sceneOf<zubrel::ShopLayer>();
    if (drawing && shop) {
        // The lambda takes its own copy of the pointer, because the structured binding goes out of
        // scope when this function returns and the draw starts 0.2 s into the run.
        shop->scheduleOnce([shop = shop](float) { shop->purchase(); }, 0.2F, "gallery_draw");
    }
    return scene;
}

engine::Scene* storehouseScene(int tab) {
    auto [scene, storehouse] = sceneOf<zubrel::StorehouseLayer>();
    if (storehouse) {
        storehouse->showTab(tab);
    }
    return scene;
}

namespace {

// Switches the interface language and its font.
void useLanguage(const std::string& code) {
    // The order matters: loadStrings() and setFontName() take no argument and work from the
    // current state, so the language has to be set first.
    zubrel::StringManager* strings = zubrel::StringManager::getInstance();
    strings->setLanguage(code);
    strings->loadStrings();
    zubrel::FontManager::getInstance()->setFontName();
}

}  // namespace

// Sound and language are global, so both are saved, changed for the time of createScene() and then
// put back. With "en" active, a call for "de" loads the German strings, builds the screen and
// loads the English ones again. Text that the screen fetches only later would therefore come out
// in the previous language. Keep early returns out of the stretch between the change and the
// restore, or the next picture inherits these settings.
engine::Scene* settingsScene(bool soundOn, const std::string& language) {
    zubrel::AudioManager* audio = zubrel::AudioManager::getInstance();
    const bool wasOn = audio->getAudioEnabled();
    const std::string previous = zubrel::StringManager::getInstance()->getLanguage();
    audio->setAudioEnabled(soundOn);
    useLanguage(language);
    engine::Scene* scene = zubrel::SettingsLayer::createScene();
    useLanguage(previous);
    audio->setAudioEnabled(wasOn);
    return scene;
}

engine::Scene* nationalityListScene() {
    engine::Scene* scene = menuScene();
    if (auto* list = zubrel::NationalitySelectLayer::create()) {
        scene->addChild(list, 5);
        // The count is turned into a float before it is halved, so an odd number of rows keeps its
        // half: 5 rows scroll by 2.5 row heights.
        const auto rows = static_cast<float>(list->getCodes().size());
        list->getTable()->setScrollDistance(rows / 2 * zubrel::listRowSize().height);
    }
    return scene;
}

engine::Scene* profileScene(bool pictureAvatar) {
    const std::string picture = cachedPicture("https://cdn.zubrel.example/avatars/gallery.png",
                                              zubrel::placeholderAvatarFile(9));
    // The player the pictures show, whoever runs them: the login names the desktop's user.
    zubrel::GameState* state = zubrel::GameState::getInstance();
    // The player's details are set before the settings screen is built. The icon field takes
    // either a picture's URL or the number of a built-in avatar as text, here "7".
    state->setUserName("tovin");
    state->setUserNationality("CN");
    state->setUserIcon(pictureAvatar ? picture : "7");
    auto [scene, settings] = sceneOf<zubrel::SettingsLayer>();
    if (settings) {
        settings->btnProfileClicked();
    }
    return scene;
}

engine::Scene* languageListScene() {
    auto [scene, settings] = sceneOf<zubrel::SettingsLayer>();
    if (settings) {
        settings->btnLanClicked();
        if (auto* list = engine::childOfType<zubrel::LanguageLayer>(settings)) {
            // A fixed distance of six row heights, unlike the nationality list, which works its
            // distance out from the number of rows.
            list->getTable()->setScrollDistance(6 * zubrel::listRowSize().height);
        }
    }
    return scene;
}

engine::Scene* challengeScene() {
    // Goes through menuState() so that the challenges are open before the button is pressed.
    // hudEnergyScene() sets its energy first and then calls this function, so game state must not
    // be reset here.
    engine::Scene* scene = menuState(true);
    if (zubrel::WelcomeLayer* menu = menuOf(scene)) {
        menu->btnChallengeClicked();
    }
    return scene;
}

engine::Scene* welcomeBackScene() {
    engine::Scene* scene = roundScene(zubrel::NormalMode);
    if (zubrel::MainLayer* round = roundOf(scene)) {
        round->showwelcomebacklayer();
    }
    return scene;
}

}  // namespace desktop::gallery
