/*
 * Plays the game without a window and prints what happened, one line per turn and per round. A run
 * sets up paths, settings, sound and host, starts the game on a headless backend, seeds the random
 * numbers, waits for the main layer and then hands over either to the duel player or to a loop of
 * rounds. Each ordinary turn reads the target glass, turns the chosen area into a hold time,
 * touches the screen for that long and compares the counters before and after. One game-time
 * counter is passed by reference to the helpers that run frames, so ordinary rounds and duels
 * share the same clock.
 */
#include "desktop/autoplay.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "app/app_shell.h"
#include "content/game_state/game_state.h"
#include "cups/cup.h"
#include "cups/cup_rectangle.h"
#include "cups/cup_trapezoid.h"
#include "desktop/bot_frames.h"
#include "desktop/broken_installation.h"
#include "desktop/duel_autoplay.h"
#include "desktop/pour_bot.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/base/installation.h"
#include "engine/director/director.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "platform/android_helper.h"
#include "platform/desktop_host.h"
#include "rounds/main_layer.h"
#include "rounds/result_layer.h"
#include "screens/help_layer.h"
#include "screens/welcome_layer.h"

namespace desktop {
namespace {

// Recorded sound calls kept: enough for a few turns, flat over any number of them.
constexpr std::size_t kAudioCallsKept = 256;

// These names are both the output and the accepted input, since parseMode compares against them.
// Normal leaves the switch and shares the final return with any value outside the cases.
const char* modeName(zubrel::GameType mode) {
    switch (mode) {
        case zubrel::SkilledMode:
            return "skilled";
        case zubrel::PerfectMode:
            return "perfect";
        case zubrel::MasterMode:
            return "master";
        case zubrel::PvpMode:
            return "pvp";
        case zubrel::NormalMode:
            break;
    }
    return "normal";
}

// Shapes count from 1, so shape 2 reads index 1, "trapezoid". The clamp keeps the index inside the
// table: 0 gives "rectangle" and 7 gives "round".
const char* shapeName(int shape) {
    static constexpr const char* kNames[] = {"rectangle", "trapezoid", "goblet", "round"};
    return kNames[std::clamp(shape, 1, 4) - 1];
}

// The enum's value is the index, so the table's order must follow SwapResult, and a value added
// there needs a name here.
const char* verdictName(SwapResult result) {
    static constexpr const char* kNames[] = {"perfect", "great", "good", "bad"};
    return kNames[static_cast<int>(result)];
}

// What one turn was: the glass, the hold and how it was judged.
struct Turn {
    int shape = 0;
    float width = 0;
    float height = 0;
    float stem = 0;
    float redLine = 0;
    float barrierArea = 0;
    zubrel::RightCupPlan drawn;
    double holdMs = 0;
    // Total area in the left glass once the turn was counted, not the area the bot aimed for.
    float area = 0;
    SwapResult pouredVerdict = SwapResult::Bad;
    SwapResult verdict = SwapResult::Bad;
    int points = 0;
    int coins = 0;
    int streak = 0;
    // The run's clock when the turn was counted, so it grows from line to line and is not the
    // turn's own length.
    double simulatedSeconds = 0;
};

// The barrier standing in a rectangle or trapezoid, as an area; 0 without one.
float barrierAreaOf(Cup& cup) {
    // A failed cast gives null, so the same glass can be tried as each type in turn; a rectangle
    // without a barrier falls through to the final 0.
    if (auto* rectangle = dynamic_cast<CupRectangle*>(&cup); rectangle && rectangle->getBarrier()) {
        return rectangle->getBarrier()->area;
    }
    if (auto* trapezoid = dynamic_cast<CupTrapezoid*>(&cup); trapezoid && trapezoid->getBarrier()) {
        return trapezoid->getBarrier()->area;
    }
    return 0;
}

// Holds everything one run needs. The turn and round counters are not reset, so a Runner serves a
// single run.
class Runner {
  public:
    Runner(const AutoplayOptions& options, std::FILE* out)
        : options_(options), out_(out), bot_(options.seed, options.skill) {}

    int run(AutoplayTotals& totals) {
        auto& files = *engine::FileUtils::getInstance();
        if (!options_.resourceRoot.empty()) {
            files.setResourceRoot(options_.resourceRoot);
        }
        // The paths are in place before the settings are reloaded and the game is launched, so
        // both work with this run's directories.
        files.setWritablePath(options_.dataDirectory);
        engine::SettingsStore::getInstance()->reload();
        // Nobody looks at the bot's frames, nor at more than its latest sounds.
        backend_.setRecording(false);
        backend_.setLargeSteps(options_.largeSteps);
        audio_.setCallLimit(kAudioCallsKept);
        engine::setAudio(&audio_);
        // The desktop stand-in plays the phone's host, as in the desktop program.
        zubrel::AndroidHelper::getInstance()->setHost(std::make_unique<zubrel::DesktopHost>());
        zubrel::AppShell shell;
        shell.application().applicationDidFinishLaunching();
        // After the start-up's own seeding and before the main scene draws its first glass, so
        // the seed chooses every glass of the run.
        srand48(options_.seed);
        int code = play(totals);
        // Checked after play, so a broken installation turns even a finished run into exit code 1.
        // The message is printed here, which is why play keeps quiet about its own failure when a
        // broken reason is set.
        if (stopForBrokenInstallation()) {
            code = 1;
        }
        engine::SettingsStore::getInstance()->flush();
        // The scenes end while the recorder is still installed. The engine must then let go of it,
        // because audio_ is a member and dies with the Runner.
        engine::Director::getInstance()->endScenes();
        engine::setAudio(nullptr);
        return code;
    }

  private:
    zubrel::MainLayer* mainLayer() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) {
            return nullptr;
        }
        // Gives null while another kind of layer comes first in the scene, so play can wait
        // through the start-up screens with this same call.
        return dynamic_cast<zubrel::MainLayer*>(scene->getChildren().front());
    }

    // Runs frames until `done`; false when it never came or the installation broke meanwhile.
    bool runUntil(const std::function<bool()>& done) {
        return botRunUntil(backend_, simulated_, done);
    }

    void frame() { botFrame(backend_, simulated_); }

    // Presses the main menu's normal button (a fresh install's gift dialog may cover it) and
    // waits for its hand-over; false without a menu.
    bool leaveMenu(zubrel::MainLayer& game) {
        auto* menu = dynamic_cast<zubrel::WelcomeLayer*>(game.getWelcomeLayer());
        if (!menu) {
            return false;
        }
        menu->btnNormalClicked();
        // Asks the game for its menu rather than using the menu pointer, which may no longer be
        // valid once the layer has gone.
        return runUntil([&game] { return game.getWelcomeLayer() == nullptr; });
    }

    // The help the first round of an installation opens: a tap turns its page, a second one
    // closes it, as a player would.
    void closeHelp(zubrel::MainLayer& game) {
        const engine::Vec2 finger{360, 640};
        // Looks for the help again before each tap, so no touch reaches the game once it has
        // closed. Press and release get a frame each, so the game sees them one after the other.
        for (int tap = 0; tap < 2 && helpOf(game); ++tap) {
            backend_.touchDown(finger);
            frame();
            backend_.touchUp(finger);
            frame();
        }
    }

    static zubrel::HelpLayer* helpOf(zubrel::MainLayer& game) {
        for (engine::Node* child : game.getChildren()) {
            if (auto* help = dynamic_cast<zubrel::HelpLayer*>(child)) {
                return help;
            }
        }
        return nullptr;
    }

    // The challenge modes are entered through screens of their own: here the menu just goes.
    static void leaveMenuWithoutPlaying(zubrel::MainLayer& game) {
        if (engine::Node* menu = game.getWelcomeLayer()) {
            menu->removeFromParent();
        }
    }

    int play(AutoplayTotals& totals) {
        if (!runUntil([this] { return mainLayer() != nullptr; })) {
            if (engine::installation::brokenReason().empty()) {
                std::fprintf(stderr, "zubrel: the game did not start\n");
            }
            return 1;
        }
        // Both start-up stages are behind: from here on only the turns are timed.
        const auto begin = std::chrono::steady_clock::now();
        const std::clock_t cpuBegin = std::clock();
        // Drops the start-up's frames from the count, so game time starts together with the two
        // clocks read above.
        simulated_ = 0;
        zubrel::MainLayer* game = mainLayer();
        // DuelAutoplay adds turns and rounds to the totals itself, so only the times are filled in
        // here, also when a duel failed.
        if (options_.mode == zubrel::PvpMode) {
            DuelAutoplay duels(options_, out_, backend_, bot_, simulated_);
            const bool played = duels.play(*game, totals);
            recordTimes(begin, cpuBegin, totals);
            return played ? 0 : 1;
        }
        for (int round = 0; round < options_.rounds && !turnLimitReached(); ++round) {
            closeResultPanels(*game);
            // The order of the tests matters, as leaveMenu presses the button: it must run only
            // for the first round of a normal run. If it fails, the round is started directly
            // below.
            if (round == 0 && options_.mode == zubrel::NormalMode && leaveMenu(*game)) {
                // The menu's normal button started the first round.
                closeHelp(*game);
            } else {
                leaveMenuWithoutPlaying(*game);
                game->setGameType(options_.mode);
                game->restart();
            }
            while (!game->isRoundOver() && !turnLimitReached()) {
                if (!playTurn(*game)) {
                    if (engine::installation::brokenReason().empty()) {
                        std::fprintf(stderr, "zubrel: a turn did not finish\n");
                    }
                    return 1;
                }
            }
            if (!game->isRoundOver()) {
                // Cut by the run's turn limit: no round ended, so none is reported.
                break;
            }
            ++totals.rounds;
            printRound(*game);
        }
        recordTimes(begin, cpuBegin, totals);
        totals.turns = turns_;
        return 0;
    }

    void recordTimes(std::chrono::steady_clock::time_point begin, std::clock_t cpuBegin,
                     AutoplayTotals& totals) const {
        // All three figures cover the stretch since play zeroed the clock. Processor time is in
        // ticks: with 1,000,000 per second, 1,500,000 ticks give 1.5.
        totals.simulatedSeconds = simulated_;
        totals.realSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        totals.cpuSeconds = static_cast<double>(std::clock() - cpuBegin) / CLOCKS_PER_SEC;
    }

    // The bot starts each round itself, as the menus would, so the last round's result panel
    // (which takes every touch) is closed first.
    static void closeResultPanels(zubrel::MainLayer& game) {
        // Loops over a copy, because removeFromParent changes the child list of the layer being
        // searched.
        const std::vector<engine::Node*> children = game.getChildren();
        for (engine::Node* child : children) {
            if (dynamic_cast<zubrel::ResultLayer*>(child)) {
                child->removeFromParent();
            }
        }
    }

    // Counts turns over the whole run, not per round; zero or less means no limit.
    bool turnLimitReached() const { return options_.runTurns > 0 && turns_ >= options_.runTurns; }

    // Whether this turn must fail so the round ends within its cap: the turns left are no
    // more than the failures the mode still allows.
    bool mustEndRound(const zubrel::MainLayer& game) const {
        if (options_.maxTurns <= 0) {
            return false;
        }
        // With maxTurns 300 and no failures, perfect mode misses from 296 turns played on, so
        // turns 297 to 300 fail. Each miss raises the count and lowers failuresLeft, so the test
        // stays true: 297 >= 300 - 3. Other modes miss from 299 on. The floor of 1 keeps the last
        // turn a miss whatever the failure count.
        const int allowed = game.getGameType() == zubrel::PerfectMode ? 4 : 1;
        const int failuresLeft = std::max(allowed - game.getCounters().failureCount, 1);
        return game.getTurnsPlayed() >= options_.maxTurns - failuresLeft;
    }

    // Plays one turn and reports it; false means a wait ran out or the installation broke. A round
    // that ends before the glass takes a touch gives true without counting a turn, and the
    // caller's loop then stops.
    bool playTurn(zubrel::MainLayer& game) {
        if (!runUntil([&] { return game.isWaitingForTouch() || game.isRoundOver(); })) {
            return false;
        }
        if (game.isRoundOver()) {
            return true;
        }
        Cup& target = *game.getRightCup();
        Turn turn;
        // The target is described before the hold, so the report shows the glass the bot aimed at,
        // whatever the game does with it afterwards.
        turn.shape = game.getRightCupShape();
        turn.width = target.getWidth();
        turn.height = target.getHeight();
        turn.stem = game.getRightCupStem();
        turn.redLine = target.getRedLine();
        turn.barrierArea = barrierAreaOf(target);
        turn.drawn = game.getRightCupPlan();
        // A forced miss does not ask bot_ for an aim.
        const float area = mustEndRound(game) ? PourBot::miss(target) : bot_.aim(target);
        const double hold = PourBot::holdSeconds(game, area);
        const int scoreBefore = game.getCounters().score;
        const int coinsBefore = zubrel::GameState::getInstance()->getCoin();
        const int turnsBefore = game.getTurnsPlayed();
        holdLeftGlass(backend_, hold, simulated_);
        // A higher turn count shows that this hold has been judged; the verdict and counters below
        // are read only after that.
        if (!runUntil([&] { return game.getTurnsPlayed() > turnsBefore; })) {
            return false;
        }
        ++turns_;
        turn.holdMs = hold * 1000;
        turn.area = game.getLeftCup()->getAreaTotal();
        turn.verdict = game.getVerdictOfLastTurn();
        turn.pouredVerdict = game.getPouredVerdictOfLastTurn();
        // Points and coins are differences over the turn: a score going from 40 to 43 is reported
        // as 3.
        turn.points = game.getCounters().score - scoreBefore;
        turn.coins = zubrel::GameState::getInstance()->getCoin() - coinsBefore;
        turn.streak = game.getCounters().perfectStreak;
        turn.simulatedSeconds = simulated_;
        printTurn(game, turn);
        return true;
    }

    void printTurn(const zubrel::MainLayer& game, const Turn& turn) {
        const char* mode = modeName(game.getGameType());
        if (!options_.json) {
            std::fprintf(out_, "turn mode=%s shape=%s verdict=%s points=%d\n", mode,
                         shapeName(turn.shape), verdictName(turn.verdict), turn.points);
            // Flushed after each line, so a program reading the output sees a turn as soon as it
            // is over.
            std::fflush(out_);
            return;
        }
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> json(text);
        json.StartObject();
        json.Key("turn");
        json.Int(turns_);
        json.Key("mode");
        json.String(mode);
        json.Key("shape");
        json.String(shapeName(turn.shape));
        // The first pair sets the element type, a text key with a float, and the bare braces
        // convert to it. The rim line is the glass's height, so both keys carry the same value.
        for (const auto& [key, value] : {std::pair{"width", turn.width},
                                         {"height", turn.height},
                                         {"stem", turn.stem},
                                         {"rimLine", turn.height},
                                         {"redLine", turn.redLine},
                                         {"barrierArea", turn.barrierArea},
                                         {"area", turn.area}}) {
            json.Key(key);
            json.Double(value);
        }
        // A loop of its own because the drawn sizes are written as whole numbers.
        for (const auto& [key, value] : {std::pair{"drawnWidth", turn.drawn.width},
                                         {"drawnHeight", turn.drawn.height},
                                         {"drawnStem", turn.drawn.stem}}) {
            json.Key(key);
            json.Int(value);
        }
        json.Key("holdMs");
        json.Double(turn.holdMs);
        json.Key("pouredVerdict");
        json.String(verdictName(turn.pouredVerdict));
        json.Key("verdict");
        json.String(verdictName(turn.verdict));
        json.Key("points");
        json.Int(turn.points);
        json.Key("coins");
        json.Int(turn.coins);
        json.Key("streak");
        json.Int(turn.streak);
        json.Key("simulatedSeconds");
        json.Double(turn.simulatedSeconds);
        json.EndObject();
        std::fprintf(out_, "%s\n", text.GetString());
        std::fflush(out_);
    }

    void printRound(const zubrel::MainLayer& game) {
        const int score = game.getCounters().score;
        const int best = zubrel::bestScoreOf(game.getGameType());
        // The whole balance, unlike the coins of a turn line, which are that turn's gain.
        const int coins = zubrel::GameState::getInstance()->getCoin();
        if (!options_.json) {
            std::fprintf(out_, "round score=%d best=%d coins=%d\n", score, best, coins);
            std::fflush(out_);
            return;
        }
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> json(text);
        json.StartObject();
        json.Key("round");
        // Numbers rounds from 1: the old value plus one is printed while the counter moves on.
        // Only JSON output advances it.
        json.Int(totalsRounds_++ + 1);
        json.Key("score");
        json.Int(score);
        json.Key("best");
        json.Int(best);
        json.Key("coins");
        json.Int(coins);
        json.EndObject();
        std::fprintf(out_, "%s\n", text.GetString());
        std::fflush(out_);
    }

    // A reference, so the caller's options must outlive the Runner.
    const AutoplayOptions& options_;
    // Borrowed from the caller; written and flushed here but not closed.
    std::FILE* out_;
    PourBot bot_;
    engine::headless::HeadlessBackend backend_;
    engine::RecordingAudio audio_;
    double simulated_ = 0;
    // Goes up only after a turn has been judged, so it is also the number printed for that turn;
    // duels leave it at 0.
    int turns_ = 0;
    int totalsRounds_ = 0;
};

}  // namespace

// Matches the exact lower-case name and leaves mode untouched on failure. A new mode must be added
// to this list as well as to modeName.
bool parseMode(const std::string& name, zubrel::GameType& mode) {
    for (const zubrel::GameType candidate :
         {zubrel::NormalMode, zubrel::SkilledMode, zubrel::PerfectMode, zubrel::MasterMode,
          zubrel::PvpMode}) {
        if (name == modeName(candidate)) {
            mode = candidate;
            return true;
        }
    }
    return false;
}

int runAutoplay(const AutoplayOptions& options, std::FILE* out, AutoplayTotals* totals) {
    // Takes the figures when the caller passes no totals, so the Runner can write them without a
    // null check.
    AutoplayTotals ignored;
    Runner runner(options, out);
    return runner.run(totals ? *totals : ignored);
}

}  // namespace desktop
