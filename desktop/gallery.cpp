/*
 * Lists the pictures of the gallery and runs each one up to the moment it is shot. An entry holds
 * closures, not scenes: its builder first puts the game's shared state back to fixed values and
 * then makes the scene, so a picture does not depend on the ones before it. Once that scene has
 * been handed to the director, settleEntry advances it frame by frame, through an optional
 * readiness test, a settle time and an optional wait for motion to end. The helpers in the gallery
 * namespace find the round or the menu inside a scene and put a scripted finger on the screen. The
 * director, the game state, the settings and the finger flag are shared by all pictures, so they
 * have to be built and shot one after another.
 */
#include "desktop/gallery.h"

#include <cstdlib>

#include "app/launch_layer.h"
#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "cups/swap_result.h"
#include "desktop/gallery_parts.h"
#include "engine/base/clock.h"
#include "engine/director/director.h"
#include "engine/particles/particle_random.h"
#include "engine/scene/scene.h"
#include "platform/record_manager.h"
#include "rounds/main_layer.h"
#include "screens/welcome_layer.h"

namespace desktop {

namespace gallery {

namespace {

// Every picture draws the same glasses, drinks and sparkles.
constexpr long kSeed = 20240601;
constexpr int kCoins = 60;
// The world's best every challenge picture shows: above any score a picture reaches.
constexpr int kWorldBest = 128;
// Where the gallery's finger goes: the middle of the design, clear of the round's buttons.
constexpr engine::Vec2 kTouchPoint{360, 640};
// Whether the finger is still on the screen (a picture shot while it was held).
bool fingerDown = false;

// Ends touch 0 at the point where touchLater began it. Clearing the flag keeps resetState from
// ending the same touch twice.
void liftFinger() {
    engine::Director::getInstance()->queueTouchEnded(0, kTouchPoint);
    fingerDown = false;
}

}  // namespace

// Has to run before a scene is built, not after, since a builder may read these values or replace
// some of them for its own picture. A new setting that changes what a screen shows needs a fixed
// value here too, or one picture can leak into the next.
void resetState() {
    // The single touch of the next picture must start as a new finger.
    if (fingerDown) {
        liftFinger();
    }
    // The C library's generator and the particle seeds are separate sources of chance, so both
    // restart. Without this a picture would change with the number of random values drawn by the
    // pictures before it.
    srand48(kSeed);
    engine::restartParticleSeeds();
    zubrel::GameState* state = zubrel::GameState::getInstance();
    state->saveCoin(kCoins);
    state->setEnergyCount(zubrel::GameState::kMaxEnergy);
    state->setEnergyFullTime(0);
    state->saveTheDrink(zubrel::Drink::getDrinkOrDefault("")->getNameKey());
    state->setHighLevelCoverState(false);
    zubrel::RecordManager::getInstance()->setWorldBestScore(kWorldBest);
    namespace settings = zubrel::settings;
    const engine::Clock& clock = engine::clock();
    settings::write(settings::kIsChallengeOpen, false);
    settings::write(settings::kIsShowCongratulation, true);
    // This date and the bonus time below follow the device clock, unlike the fixed values around
    // them. The date is one number, 20251224 for 24 December 2025; the bonus time is in Unix
    // seconds, narrowed to int.
    settings::write(settings::kLastShowChristmasMissionDate, clock.localDate().yyyymmdd());
    settings::write(settings::kLastBonusTime, static_cast<int>(clock.unixSeconds()));
    settings::write(settings::kRewardTime, 0);
    settings::write(settings::kIsFirstTimeShowRewardVideoGuide, false);
    // Pictures of a round show the round, not the help its first start opens.
    settings::write(settings::kTutorialStatus, -1);
    settings::write(settings::kFacebookShared, false);
    settings::write(settings::kTwitterShared, false);
}

engine::Scene* menuScene() {
    return zubrel::MainLayer::createScene();
}

// Relies on the round being the scene's first child. A null scene, an empty one or one that starts
// with another kind of node gives null, and the emptiness check has to come before front(), which
// is undefined on an empty container.
zubrel::MainLayer* roundOf(engine::Scene* scene) {
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return dynamic_cast<zubrel::MainLayer*>(scene->getChildren().front());
}

// Null when the scene has no round or when the round's welcome layer is of another type, so
// callers need one check only.
zubrel::WelcomeLayer* menuOf(engine::Scene* scene) {
    zubrel::MainLayer* round = roundOf(scene);
    return round ? dynamic_cast<zubrel::WelcomeLayer*>(round->getWelcomeLayer()) : nullptr;
}

// Starts from the menu's scene and takes the menu off, which leaves the bare round. It sets the
// mode but does not restart the round; a caller that needs a fresh start does that itself, as
// duelScene does. If no round is found the scene is returned unchanged.
engine::Scene* roundScene(zubrel::GameType mode) {
    engine::Scene* scene = menuScene();
    if (zubrel::MainLayer* round = roundOf(scene)) {
        if (engine::Node* menu = round->getWelcomeLayer()) {
            menu->removeFromParent();
        }
        round->setGameType(mode);
    }
    return scene;
}

// The hold counts from the moment the finger goes down, not from the call: a delay of 0.05 and a
// hold of 1.2 lift it at about 1.25 s. A hold of 0 or less leaves the finger down, and the next
// resetState lifts it. Both timers run on the host, so it has to stay in the running scene for
// that long.
void touchLater(engine::Node* host, float delay, float hold) {
    host->scheduleOnce(
        [host, hold](float) {
            engine::Director::getInstance()->queueTouchBegan(0, kTouchPoint);
            // Set when the touch begins, not when it is scheduled, so a picture shot before the
            // delay is over leaves no finger to lift.
            fingerDown = true;
            if (hold > 0) {
                host->scheduleOnce([](float) { liftFinger(); }, hold, "gallery_touch_up");
            }
        },
        delay, "gallery_touch_down");
}

}  // namespace gallery

namespace {

// The longest wait for an entry to become ready, and for a screen to come to rest.
constexpr double kReadyLimitSeconds = 10;
constexpr double kRestLimitSeconds = 5;

// An entry whose builder starts from the gallery's fixed state.
GalleryEntry entry(std::string name, std::function<engine::Scene*()> build, double settle,
                   std::function<bool()> ready = {}) {
    // The values follow the field order of GalleryEntry, and atRest keeps its default of false.
    // The reset sits inside the closure because the whole list is made before any picture is
    // built; resetting here would do nothing for the later ones.
    return {std::move(name),
            [build = std::move(build)] {
                gallery::resetState();
                return build();
            },
            settle, std::move(ready)};
}

// Ready once the running round has scored its first verdict, and it was `verdict`.
std::function<bool()> afterVerdict(SwapResult verdict) {
    // Looks up the running scene on each call, since the scene does not exist yet when the list is
    // made. The turn count is checked first because before one turn there is no verdict to
    // compare. If the wanted verdict never comes, settleEntry stops waiting at its limit and the
    // picture is still taken.
    return [verdict] {
        const zubrel::MainLayer* round =
            gallery::roundOf(engine::Director::getInstance()->getRunningScene());
        return round && round->getTurnsPlayed() >= 1 && round->getVerdictOfLastTurn() == verdict;
    };
}

// A screen shot once its opening motion has ended.
GalleryEntry atRest(std::string name, std::function<engine::Scene*()> build, double settle) {
    // For screens that open and then stand still. A picture of something in motion, such as a
    // running stream or a countdown, uses entry directly, as waiting for the motion to end would
    // miss its moment.
    GalleryEntry shot = entry(std::move(name), std::move(build), settle);
    shot.atRest = true;
    return shot;
}

}  // namespace

// Builds no scene; each builder runs when its picture's turn comes. Whatever a builder needs is
// therefore captured by value, as the locals here are gone by then.
std::vector<GalleryEntry> galleryEntries() {
    using gallery::TurnStage;
    std::vector<GalleryEntry> entries = {
        entry(
            "launch", [] { return zubrel::LaunchLayer::createScene(); }, 0.1),
        atRest(
            "menu", [] { return gallery::menuState(false); }, 1.0),
        atRest(
            "menu_unlocked", [] { return gallery::menuState(true); }, 1.0),
    };
    // Each target shape through the stages of a turn.
    // Shot times follow the table's script: the finger goes down at 0.05 s, is held 1.2 s
    // for the pour, or past full (2.5 s) for the spill, whose pour lasts as long again.
    const struct {
        const char* name;
        TurnStage stage;
        // Seconds until the shot. By the script above, filling at 1.2 comes just before the finger
        // lifts at 0.05 + 1.2 = 1.25, and pouring at 1.8 about half a second after it. The spill's
        // pour ends near 0.05 + 2.5 + 2.5 = 5.05, so 6.5 shows what is left.
        double settle;
    } stages[] = {{"empty", TurnStage::Empty, 0.2},
                  {"filling", TurnStage::Filling, 1.2},
                  {"pouring", TurnStage::Pouring, 1.8},
                  {"spilled", TurnStage::Spilled, 6.5}};
    const char* shapes[] = {"rectangle", "trapezoid", "goblet", "round"};
    // cupScene counts the shapes from 1 and the name table from 0: shape 1 with the first stage is
    // "cup_rectangle_empty".
    for (int shape = 1; shape <= 4; ++shape) {
        for (const auto& stage : stages) {
            entries.push_back(entry(
                std::string("cup_") + shapes[shape - 1] + "_" + stage.name,
                [shape, stage = stage.stage] { return gallery::cupScene(shape, stage); },
                stage.settle));
        }
    }
    // The index is also cast to SwapResult for the readiness test, so these names have to stay in
    // the order of that enum.
    const char* verdicts[] = {"perfect", "great", "good", "bad"};
    for (int verdict = 0; verdict < 4; ++verdict) {
        // With a readiness test the settle time starts at the verdict, not at the start of the
        // scene: the shot comes 0.25 s after the turn is scored, however long the pour took.
        entries.push_back(entry(
            std::string("verdict_") + verdicts[verdict],
            [verdict] { return gallery::verdictScene(verdict); }, 0.25,
            afterVerdict(static_cast<SwapResult>(verdict))));
    }
    // Every background the glasses and the hint stand on: each place with its first drink,
    // and the challenges' own.
    const std::pair<const char*, const char*> places[] = {
        {"beach", "cola"},          {"field", "veg_juice"},
        {"spring", "orange_juice"}, {"office", "redbull"},
        {"pasture", "milk"},        {"bar", "red_wine"},
        {"alps", "water"},          {"kitchen", "soy"},
        {"cafe", "coffee"},         {"veranda", "bohea"},
        {"courtyard", "green_tea"}, {"hospital", "urine"},
        {"party", "champagne"},     {"christmas", "hot_chocolate"},
        {"snow", "snow_man"}};
    // The place only names the picture; the background is picked through the drink. A wrong
    // pairing in the table would give a picture with a misleading name, not an error.
    for (const auto& [place, drink] : places) {
        entries.push_back(entry(
            std::string("place_") + place,
            [drink = std::string(drink)] {
                return gallery::backgroundScene(drink, zubrel::NormalMode);
            },
            0.35));
    }
    // The same drink as "place_spring", so the two pictures differ by the mode alone.
    entries.push_back(entry(
        "place_challenge",
        [] { return gallery::backgroundScene("orange_juice", zubrel::SkilledMode); }, 0.35));
    // Several entries share one scene and differ only in when they are shot. The duel is built
    // afresh for its countdown at 1.3 s, its play at 12.5 s and its end at 35 s, which lies past
    // the 30 seconds a duel lasts.
    const std::vector<GalleryEntry> rest = {
        // Held 1.2 s after the menu hands over (1 s): shot while the stream runs.
        entry("round_pouring", gallery::roundPourScene, 2.6),
        entry("hearts", gallery::heartsScene, 0.9, afterVerdict(SwapResult::Bad)),
        atRest("hud_energy", gallery::hudEnergyScene, 1.5),
        atRest(
            "result", [] { return gallery::resultScene(zubrel::NormalMode, 8); }, 1.0),
        atRest(
            "result_ch", [] { return gallery::resultScene(zubrel::SkilledMode, 6); }, 1.0),
        atRest(
            "rate", [] { return gallery::resultScene(zubrel::NormalMode, 24); }, 1.0),
        // Shot while the notice of the tap at 1 s is up (it stays 1.5 s).
        entry("share_notice", gallery::shareNoticeScene, 1.6),
        entry("coin_gain", gallery::coinGainScene, 0.25),
        atRest("challenge", gallery::challengeScene, 1.5),
        atRest("welcome_back", gallery::welcomeBackScene, 1.0),
        atRest(
            "help_1", [] { return gallery::helpScene(0); }, 1.0),
        atRest(
            "help_2", [] { return gallery::helpScene(1); }, 1.5),
        atRest("bonus", gallery::bonusScene, 1.0),
        atRest(
            "gift", [] { return gallery::giftScene(false); }, 1.0),
        atRest(
            "gift_drink", [] { return gallery::giftScene(true); }, 1.5),
        atRest("mission", gallery::missionScene, 1.0),
        atRest(
            "energy_shop_coin", [] { return gallery::energyShopScene(0); }, 1.0),
        atRest(
            "energy_shop_energy", [] { return gallery::energyShopScene(1); }, 1.0),
        atRest(
            "announcement_page", [] { return gallery::announcementScene(true); }, 1.0),
        atRest(
            "announcement_picture", [] { return gallery::announcementScene(false); }, 1.0),
        atRest(
            "drink_shop", [] { return gallery::drinkShopScene(false); }, 1.0),
        entry(
            "drink_shop_reveal", [] { return gallery::drinkShopScene(true); }, 2.5),
        atRest(
            "storehouse", [] { return gallery::storehouseScene(0); }, 1.0),
        atRest(
            "storehouse_seasonal", [] { return gallery::storehouseScene(1); }, 1.0),
        atRest(
            "settings", [] { return gallery::settingsScene(true, "en"); }, 1.0),
        atRest(
            "settings_sound_off", [] { return gallery::settingsScene(false, "en"); }, 1.0),
        atRest("settings_languages", gallery::languageListScene, 1.0),
        atRest("nationality_list", gallery::nationalityListScene, 1.0),
        atRest(
            "profile", [] { return gallery::profileScene(false); }, 1.0),
        atRest(
            "profile_picture", [] { return gallery::profileScene(true); }, 1.0),
        atRest(
            "settings_arabic", [] { return gallery::settingsScene(true, "ar"); }, 1.0),
        atRest(
            "settings_thai", [] { return gallery::settingsScene(true, "th"); }, 1.0),
        atRest(
            "vs_idle", [] { return gallery::matchmakingScene(gallery::MatchStage::Idle); }, 0.5),
        entry(
            "vs_matching", [] { return gallery::matchmakingScene(gallery::MatchStage::Matching); },
            1.0),
        atRest(
            "vs_friend_code",
            [] { return gallery::matchmakingScene(gallery::MatchStage::FriendCode); }, 0.5),
        entry(
            "vs_matched", [] { return gallery::matchmakingScene(gallery::MatchStage::Matched); },
            1.0),
        entry("duel_countdown", gallery::duelScene, 1.3),
        entry("duel_play", gallery::duelScene, 12.5),
        entry("duel_time_up", gallery::duelScene, 35.0),
        entry(
            "duel_won", [] { return gallery::duelResultScene(9); }, 1.0),
        entry(
            "duel_drawn", [] { return gallery::duelResultScene(6); }, 1.0),
        entry(
            "duel_lost", [] { return gallery::duelResultScene(2); }, 1.0),
        entry(
            "ranking_around", [] { return gallery::rankingScene(0); }, 1.0),
        entry(
            "ranking_global", [] { return gallery::rankingScene(1); }, 1.0),
        entry(
            "ranking_help", [] { return gallery::rankingScene(2); }, 1.0),
        entry("rank_up", gallery::rankUpScene, 1.0),
        entry(
            "messages", [] { return gallery::messageScene(gallery::MessageStage::Records); }, 1.0),
        entry(
            "messages_empty",
            [] { return gallery::messageScene(gallery::MessageStage::NoRecords); }, 1.0),
        entry(
            "messages_friends",
            [] { return gallery::messageScene(gallery::MessageStage::Friends); }, 1.0),
        entry(
            "messages_invite_only",
            [] { return gallery::messageScene(gallery::MessageStage::InviteOnly); }, 1.0),
    };
    entries.insert(entries.end(), rest.begin(), rest.end());
    return entries;
}

void settleEntry(const GalleryEntry& entry, const std::function<void()>& frame) {
    // The scene switch itself takes a frame.
    frame();
    // The frame above has to come first: before the switch the test would look at the previous
    // picture's scene. An entry without a test skips this loop. The limit is 640 frames of game
    // time, and running into it is not reported.
    for (double t = 0; entry.ready && !entry.ready() && t < kReadyLimitSeconds;
         t += kGalleryFrame) {
        frame();
    }
    // Adding 1/64 is exact in binary, so the frame count does not drift: 1.0 s is exactly 64
    // frames, and 0.1 s is 7, the first count that reaches it.
    for (double t = 0; t < entry.settleSeconds; t += kGalleryFrame) {
        frame();
    }
    const engine::ActionManager& actions = engine::Director::getInstance()->getActionManager();
    // The count is read again before each frame, so motion that began during the settle time, or
    // that follows another motion without a gap, is waited for too. Motion that goes on too long
    // is cut off after 320 frames.
    for (double t = 0; entry.atRest && actions.endingActionCount() > 0 && t < kRestLimitSeconds;
         t += kGalleryFrame) {
        frame();
    }
}

}  // namespace desktop
