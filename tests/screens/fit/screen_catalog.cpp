/*
 * Builds a table of named recipes, each of which drives a booted game into one screen state and
 * runs its clock until the state can be measured. The recipes are functions over a GameBoot, and
 * the open helpers hold the steps several of them share: replace the scene or put a layer over the
 * round, feed it fixed data, then step the harness. The table is made on the first request and
 * kept. Recipes write to singletons such as GameState and the settings, so state left by one would
 * reach the next within the same game. Those that use the round need the main layer up when they
 * start.
 */
#include "tests/screens/fit/screen_catalog.h"

#include <ctime>
#include <string>

#include "app/common_dialog.h"
#include "app/unsaved_progress_notice.h"
#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/string_manager.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/net/http_response.h"
#include "engine/scene/child_of_type.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/ui/text.h"
#include "online/challenge_messages.h"
#include "online/server_answer.h"
#include "platform/desktop_notice.h"
#include "rounds/bonus_layer.h"
#include "rounds/coin_get_layer.h"
#include "rounds/hud_layer.h"
#include "rounds/main_layer.h"
#include "rounds/result_layer.h"
#include "screens/christmas_get_drink_layer.h"
#include "screens/christmas_mission_layer.h"
#include "screens/help_layer.h"
#include "screens/language_layer.h"
#include "screens/message_layer.h"
#include "screens/nationality_select_layer.h"
#include "screens/rank_up_layer.h"
#include "screens/ranking_list_layer.h"
#include "screens/settings_layer.h"
#include "screens/shop_buy_layer.h"
#include "screens/shop_layer.h"
#include "screens/storehouse_layer.h"
#include "screens/vs_match_layer.h"

namespace fit_testing {

namespace {

using testing_support::GameBoot;
namespace settings = zubrel::settings;

// Long enough for every pop-in, slide and fade of a screen's opening to end.
constexpr double kSettle = 2;

// The key is looked up at the moment of the call, so the result follows the language of the game
// then running. Recipes therefore call it while they open a screen, not while the table is built.
std::string localized(const std::string& key) {
    return zubrel::StringManager::getInstance()->getString(key);
}

// Takes the running scene's first child and casts it, so the result is null when there is no
// scene, the scene is empty, or another kind of layer comes first. Helpers that call straight
// through the result have to run while the main scene is up, before any replaceScene to another
// screen.
zubrel::MainLayer* round(GameBoot& game) {
    engine::Scene* scene = game.harness().scene();
    return scene && !scene->getChildren().empty()
               ? dynamic_cast<zubrel::MainLayer*>(scene->getChildren().front())
               : nullptr;
}

// The layer of the given type the running scene holds first.
template <typename T>
T* screenLayer(GameBoot& game) {
    engine::Scene* scene = game.harness().scene();
    // A first child of another type gives null, which is why the open helpers test the result
    // before they press anything on it.
    return scene && !scene->getChildren().empty() ? dynamic_cast<T*>(scene->getChildren().front())
                                                  : nullptr;
}

// The first node of that name under `node`, depth first.
engine::Node* findNamed(engine::Node* node, const std::string& name) {
    // A null start is accepted so that a failed screen lookup can be passed straight in, as
    // openStorehouse does.
    if (!node) {
        return nullptr;
    }
    for (engine::Node* child : node->getChildren()) {
        // Each child is compared before its own subtree is searched. A match deep in an earlier
        // branch therefore wins over a shallow one in a later branch, and the starting node itself
        // is not compared.
        if (child->getName() == name) {
            return child;
        }
        if (engine::Node* found = findNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Shows, of the names of `drinks`, the one that takes the text the most room: the longest
// name this language has for the node, as a player who owns that drink sees it.
void showWidestName(engine::Node* node, const std::vector<std::string>& drinks) {
    // Measures the names in the node itself, because line breaks and glyph widths depend on its
    // font and area, which a count of characters would miss. A null node, or one that is not a
    // text, ends the call here, so the result of findNamed needs no test first.
    auto* text = dynamic_cast<engine::ui::Text*>(node);
    if (!text) {
        return;
    }
    std::string widest;
    // Lies below any measured room, so the first name is taken even if its ink has no width.
    float widestRoom = -1;
    for (const std::string& key : drinks) {
        // The name has to be in the node before the label is read, since line count and ink bounds
        // describe the text it currently holds.
        text->setString(localized(key));
        const engine::Label* label = text->getVirtualRenderer();
        const engine::Rect ink = label->getGlyphBounds();
        const float room = static_cast<float>(label->getLineCount()) * 1e4F + ink.size.width;
        // On a tie the earlier name stays.
        if (room > widestRoom) {
            widestRoom = room;
            widest = text->getString();
        }
    }
    // The loop leaves the last name tried in the node, so the winner is put back. An empty list of
    // drinks would clear the text, as `widest` is then still empty.
    text->setString(widest);
}

// Gathers string keys, not display names, from both drink lists; showWidestName translates them
// for the language in use.
std::vector<std::string> regularDrinks() {
    std::vector<std::string> keys;
    for (const zubrel::Drink& drink : zubrel::Drink::getAllSeqDrinks()) {
        keys.push_back(drink.getNameKey());
    }
    for (const zubrel::Drink& drink : zubrel::Drink::getChristmasDrinks()) {
        keys.push_back(drink.getNameKey());
    }
    return keys;
}

// The round's first child of type T, or null.
template <typename T>
T* childOfRound(GameBoot& game) {
    return engine::childOfType<T>(round(game));
}

// Advances the game by the given time. Recipes pass less than the default either to catch an
// animation half way or just to let a new scene come up before its layer is looked for.
void settle(GameBoot& game, double seconds = kSettle) {
    game.harness().step(seconds);
}

// The menu as every later start shows it: no gift, no seasonal reminder.
void openMenu(GameBoot& game) {
    // Both settings are written before the new main scene is created, so that it is built with
    // them in place.
    settings::write(settings::kIsShowCongratulation, true);
    settings::write(settings::kLastShowChristmasMissionDate,
                    engine::clock().localDate().yyyymmdd());
    engine::Director::getInstance()->replaceScene(zubrel::MainLayer::createScene());
    settle(game);
}

void openResult(GameBoot& game, zubrel::GameType mode, bool rate) {
    zubrel::MainLayer* main = round(game);
    // The mode is set before the result opens, so the panel opens on a round already in that mode.
    // The five-digit balance saved next makes the coin text long.
    main->setGameType(mode);
    zubrel::GameState::getInstance()->saveCoin(99999);
    zubrel::ResultLayer* result = zubrel::ResultLayer::open(main, 12345, 12345, true, 999, 99999);
    // The rating view belongs to the panel, so it is asked for only when open returned one. The
    // clock runs in either case.
    if (result && rate) {
        result->showRate();
    }
    settle(game);
}

// The round with a text popping over it, looked at when the text is at its largest.
void openRoundText(GameBoot& game, const std::string& text) {
    // Lets the round's own opening move on before the text starts. The step after the text is
    // short because a full settle would look at it once its pop had ended.
    settle(game, 0.5);
    round(game)->showResultAnim(text);
    settle(game, 0.2);
}

void addToRound(GameBoot& game, engine::Node* layer, int z = 10) {
    // A null layer is skipped while the clock still runs, so callers can pass the result of
    // create() unchecked. The help, ranking, rank-up and message recipes ask for z 50 instead of
    // the default 10.
    if (layer) {
        round(game)->addChild(layer, z);
    }
    settle(game);
}

void openEnergyShop(GameBoot& game, zubrel::BuyType view) {
    addToRound(game, zubrel::ShopBuyLayer::create(view));
}

void openStorehouse(GameBoot& game, int tab) {
    engine::Director::getInstance()->replaceScene(zubrel::StorehouseLayer::createScene());
    // A short step between the replacement and the lookup, so that the storehouse is the running
    // scene when screenLayer asks for its first child.
    settle(game, 0.1);
    auto* storehouse = screenLayer<zubrel::StorehouseLayer>(game);
    // Tab 0 is left as the scene opens it; other tabs are selected by hand.
    if (storehouse && tab != 0) {
        storehouse->showTab(tab);
    }
    settle(game);
    // The widest names go in after the last step, so nothing the screen does while opening can
    // write over them. Both texts get names from the full list, whichever tab is showing.
    showWidestName(findNamed(storehouse, "txt_title"), regularDrinks());
    showWidestName(findNamed(storehouse, "txt_drink_name"), regularDrinks());
}

// The settings screen, with the language list over it when asked.
void openSettings(GameBoot& game, bool languages) {
    engine::Director::getInstance()->replaceScene(zubrel::SettingsLayer::createScene());
    settle(game, 0.1);
    auto* screen = screenLayer<zubrel::SettingsLayer>(game);
    // Calls the button's handler instead of tapping, so the recipe does not depend on where the
    // button lies at a given screen width.
    if (screen && languages) {
        screen->btnLanClicked();
    }
    settle(game);
}

// The profile over the settings screen, for a player with a name of the longest kind the
// server takes and the country with the longest name.
void openProfile(GameBoot& game) {
    // The player's data is set before any screen is created, so the settings screen and the
    // profile over it are both built from it. The name has 32 characters, counting the space.
    zubrel::GameState* state = zubrel::GameState::getInstance();
    state->setUserName("Wilhelmina Wolfeschlegelsteinhau");
    state->setUserNationality("GS");
    state->setUserIcon("7");
    openSettings(game, false);
    // openSettings returns nothing, so its layer is looked up again here.
    if (auto* screen = screenLayer<zubrel::SettingsLayer>(game)) {
        screen->btnProfileClicked();
    }
    settle(game);
}

void openDrinkShop(GameBoot& game, bool draw) {
    // The balance is saved before the scene is made, so the shop opens with it: 600 coins for the
    // run that draws, 30 for the one that only looks.
    zubrel::GameState::getInstance()->saveCoin(draw ? 600 : 30);
    engine::Director::getInstance()->replaceScene(zubrel::ShopLayer::createScene());
    settle(game);
    auto* shop = screenLayer<zubrel::ShopLayer>(game);
    if (shop && draw) {
        shop->purchase();
        // The draw gets 8 seconds rather than the usual 2. The widest name then replaces whatever
        // the title holds, so the check does not hang on which drink came out.
        settle(game, 8);
        showWidestName(findNamed(shop, "txt_title"), regularDrinks());
    }
}

// A duel against an opponent with a name of common length, `seconds` after its countdown
// began (15: in play), and then at its result.
void openDuel(GameBoot& game, double seconds, bool result) {
    // The opponent is filled in locally, so a duel can be shown without another player. The same
    // record later goes to the result panel.
    zubrel::Person opponent;
    opponent.name = "Wilhelmina W";
    // A whole string: GCC 12 at -O2 misreads assigning a two-letter literal as uninitialised.
    opponent.nationality = std::string("NO");
    opponent.rank = "100000";
    opponent.icon = "7";
    opponent.heights = {0, 0, 0};
    opponent.times = {3, 6, 9};
    zubrel::MainLayer* main = round(game);
    // The mode and the opponent are set before the restart, and the cover is shown after it.
    // `seconds` is therefore counted from the cover's appearance, and a changed order would
    // restart the round without its opponent.
    main->setGameType(zubrel::PvpMode);
    main->setPlayer(opponent);
    main->restart();
    main->showPVPCoverLayer();
    settle(game, seconds);
    if (result) {
        // The panel opens over the duel as it stands after `seconds`. Its data is then set from
        // the same opponent and the same 99, with an answer read from a null pointer in place of a
        // server reply.
        auto* panel = zubrel::ResultLayer::open(main, 99, 0, false, 0, 0);
        if (panel) {
            panel->setResultData(zubrel::ServerAnswer::read(nullptr), 99, 15, opponent);
        }
        settle(game);
    }
}

// The monthly list with a row of the a long name, on its list or its help tab.
void openRankingList(GameBoot& game, bool help) {
    zubrel::RankingListLayer* list = zubrel::RankingListLayer::create();
    // The layer joins the round and settles before the data arrives, as it would while waiting for
    // a reply.
    addToRound(game, list, 50);
    // One list is empty and the other has a single row, with the same long name in the row and in
    // the user's entry. The rank is a number in the row but a string for the user.
    const std::string body =
        R"({"error":0,"msg":"","global_rank":[],"arround_rank":[{"uid":"00000002","name":)"
        R"("Alexandra Petrova","nationality":"US","rank":100,"score":"999","icon":"3"}],)"
        R"("user":{"rank":"100","name":"Alexandra Petrova","score":"999"}})";
    engine::HttpResponse response = engine::HttpResponse::answered(body);
    // Hands the response to the completion handler directly, so the row appears without a server.
    list->onRequestRankingListDataComplete(response);
    if (help) {
        list->btnHelpClicked();
    }
    settle(game);
}

// The message dialog with records of each age (the a long name), or on its friends tab.
void openMessages(GameBoot& game, int records, bool friends) {
    std::vector<zubrel::Message> list;
    // Ages in seconds, one each in minutes, hours and days: 1800, 18000 and 172800.
    const long long ages[] = {30 * 60, 5 * 3600, 2 * 86400};
    // The second bound keeps the index within the three ages, so asking for more records still
    // gives three, and 0 gives an empty list.
    for (int i = 0; i < records && i < 3; ++i) {
        zubrel::Message record;
        record.id = std::to_string(i + 1);
        // Counts back from the present time, so a record has the same age on whatever day the
        // check runs.
        record.vtime = std::to_string(static_cast<long long>(std::time(nullptr)) - ages[i]);
        record.name = "Alexandra Petrova";
        record.decRank = "100";
        list.push_back(record);
    }
    zubrel::MessageManager::getInstance()->updateMessage(list);
    zubrel::FbFriend person;
    person.rvid = "2000000001";
    person.name = "Alexandra Petrova";
    zubrel::FbFriendManager::getInstance()->updateFBFriend({person});
    // Created after both managers have been filled, so the dialog can find the records and the
    // friend from the start.
    zubrel::MessageLayer* dialog = zubrel::MessageLayer::create();
    addToRound(game, dialog, 50);
    if (friends) {
        // Opens the tab through its handler, then reports the friend request as complete by hand.
        // The answer is an empty Value, as the friend was already put in the manager above.
        dialog->btnFbFriendsClicked();
        dialog->onGetFacebookfriendComplete(dialog, engine::Value());
    }
    settle(game);
}

std::vector<ScreenCase> buildCases() {
    // Each entry gives a name, the menu state to boot with and the function that opens the screen.
    // Names become part of GoogleTest test names, so they must be unique and keep to letters,
    // digits and underscores. The two cases about the menu boot with it shown; the rest start with
    // it left behind, which the round helpers rely on.
    std::vector<ScreenCase> cases = {
        // The first start greets the player with the gift over the menu.
        {"gift", GameBoot::Menu::Shown, [](GameBoot& game) { settle(game); }},
        {"menu", GameBoot::Menu::Shown, openMenu},
        {"help_first_page", GameBoot::Menu::Left,
         [](GameBoot& game) { addToRound(game, zubrel::HelpLayer::create(), 50); }},
        {"help_second_page", GameBoot::Menu::Left,
         [](GameBoot& game) {
             addToRound(game, zubrel::HelpLayer::create(), 50);
             // The middle of a 720 by 1280 screen, and still within one 591 wide. The help layer
             // has already settled when the tap comes.
             game.harness().tap({360, 640});
             settle(game);
         }},
        {"round", GameBoot::Menu::Left, [](GameBoot& game) { settle(game); }},
        {"round_energy", GameBoot::Menu::Left,
         [](GameBoot& game) {
             // The energy is set before the mode changes, so the round switches modes with 7
             // already stored.
             zubrel::GameState::getInstance()->setEnergyCount(7);
             round(game)->setGameType(zubrel::SkilledMode);
             settle(game);
         }},
        {"round_hint", GameBoot::Menu::Left,
         [](GameBoot& game) {
             settle(game, 0.5);
             round(game)->showHintAnim(localized("hint_hold"));
             settle(game, 0.3);
         }},
        {"round_prompt", GameBoot::Menu::Left,
         [](GameBoot& game) {
             settle(game, 0.5);
             // This text is passed as it stands, not looked up by key, so it is the same in every
             // language.
             round(game)->showPromotAnim("You need more than great");
             settle(game, 0.2);
         }},
        {"round_result", GameBoot::Menu::Left,
         [](GameBoot& game) { openResult(game, zubrel::NormalMode, false); }},
        {"round_result_challenge", GameBoot::Menu::Left,
         [](GameBoot& game) { openResult(game, zubrel::SkilledMode, false); }},
        {"round_rate", GameBoot::Menu::Left,
         [](GameBoot& game) { openResult(game, zubrel::NormalMode, true); }},
        {"bonus", GameBoot::Menu::Left,
         [](GameBoot& game) {
             zubrel::BonusLayer* bonus = zubrel::BonusLayer::create();
             if (bonus) {
                 // The bonus layer gets its round before it is added, so it already has it when it
                 // enters the scene.
                 bonus->setMainLayer(round(game));
             }
             addToRound(game, bonus);
         }},
        {"coin_gain", GameBoot::Menu::Left,
         [](GameBoot& game) {
             if (zubrel::CoinGetLayer* coins = zubrel::CoinGetLayer::create()) {
                 // Added directly, since addToRound would run two seconds and the coins are to be
                 // seen 0.2 seconds in.
                 round(game)->addChild(coins, 10);
             }
             settle(game, 0.2);
         }},
        {"challenge_selection", GameBoot::Menu::Left,
         [](GameBoot& game) {
             round(game)->showchallengelayer();
             settle(game);
         }},
        {"welcome_back", GameBoot::Menu::Left,
         [](GameBoot& game) {
             round(game)->showwelcomebacklayer();
             settle(game);
         }},
        {"energy_shop_coins", GameBoot::Menu::Left,
         [](GameBoot& game) { openEnergyShop(game, zubrel::BuyType::Coin); }},
        {"energy_shop_energy", GameBoot::Menu::Left,
         [](GameBoot& game) { openEnergyShop(game, zubrel::BuyType::Energy); }},
        {"energy_shop_not_enough", GameBoot::Menu::Left,
         [](GameBoot& game) {
             zubrel::ShopBuyLayer* shop = zubrel::ShopBuyLayer::create(zubrel::BuyType::Energy);
             addToRound(game, shop);
             if (shop) {
                 shop->showEnergyNoEnoughAnimation();
             }
             // The shop has already settled, so this brief step catches the start of the warning
             // alone.
             settle(game, 0.05);
         }},
        {"drink_shop", GameBoot::Menu::Left, [](GameBoot& game) { openDrinkShop(game, false); }},
        {"drink_shop_drawn", GameBoot::Menu::Left,
         [](GameBoot& game) { openDrinkShop(game, true); }},
        {"storehouse_regular", GameBoot::Menu::Left,
         [](GameBoot& game) { openStorehouse(game, 0); }},
        {"storehouse_seasonal", GameBoot::Menu::Left,
         [](GameBoot& game) { openStorehouse(game, 1); }},
        {"seasonal_mission", GameBoot::Menu::Left,
         [](GameBoot& game) {
             // Written before the mission layer is created, so the layer is built with this count.
             settings::write(settings::kMonthlyWinCount201701, 100);
             addToRound(game, zubrel::ChristmasMissionLayer::create());
         }},
        {"seasonal_new_drink", GameBoot::Menu::Left,
         [](GameBoot& game) {
             zubrel::ChristmasGetDrinkLayer* gift = zubrel::ChristmasGetDrinkLayer::create();
             addToRound(game, gift);
             if (gift) {
                 // Tries these four keys only, not the longer list the other drink screens use.
                 showWidestName(findNamed(gift, "drink_name"),
                                {"veg_juice", "milk", "bohea", "champagne"});
             }
         }},
        {"settings", GameBoot::Menu::Left, [](GameBoot& game) { openSettings(game, false); }},
        {"settings_languages", GameBoot::Menu::Left,
         [](GameBoot& game) { openSettings(game, true); }},
        {"profile", GameBoot::Menu::Left, openProfile},
        {"nationality_list", GameBoot::Menu::Left,
         [](GameBoot& game) {
             // Goes on the scene itself rather than on the round, so it does not pass through
             // addToRound and needs its own settle.
             game.harness().scene()->addChild(zubrel::NationalitySelectLayer::create(), 5);
             settle(game);
         }},
        {"dialog", GameBoot::Menu::Left,
         [](GameBoot& game) {
             zubrel::CommonDialog::showDialog("Error",
                                              "An error occurred when \n connecting to the server.",
                                              "cancel", "retry", {}, {});
             settle(game);
         }},
        {"dialog_progress_not_saved", GameBoot::Menu::Left,
         [](GameBoot& game) {
             game.harness().scene()->addChild(zubrel::createUnsavedProgressNotice());
             settle(game);
         }},
        {"matchmaking", GameBoot::Menu::Left,
         [](GameBoot& game) {
             round(game)->showVSMatchLayer();
             settle(game);
         }},
        {"matchmaking_matching", GameBoot::Menu::Left,
         [](GameBoot& game) {
             round(game)->showVSMatchLayer();
             // Gives the match layer a moment in the round before it is searched for by type.
             settle(game, 0.1);
             if (auto* screen = childOfRound<zubrel::VSMatchLayer>(game)) {
                 screen->startMatching();
                 settle(game, 0.1);
                 // The message at its longest, with all three dots.
                 if (auto* message =
                         dynamic_cast<engine::ui::Text*>(findNamed(screen, "match_message"))) {
                     // Set after the last step, so a later change of the message cannot shorten it
                     // before the check reads it.
                     message->setString(localized("matching") + "...");
                 }
             }
         }},
        {"matchmaking_friend_code", GameBoot::Menu::Left,
         [](GameBoot& game) {
             round(game)->showVSMatchLayer();
             settle(game, 0.1);
             if (auto* screen = childOfRound<zubrel::VSMatchLayer>(game)) {
                 screen->btnMatchFriendClicked();
             }
             settle(game);
         }},
        // The start word at the top of its pop (3.1 s and 0.3 s), the clock in play, time up.
        {"duel_start", GameBoot::Menu::Left, [](GameBoot& game) { openDuel(game, 3.4, false); }},
        {"duel", GameBoot::Menu::Left, [](GameBoot& game) { openDuel(game, 15, false); }},
        {"duel_time_up", GameBoot::Menu::Left, [](GameBoot& game) { openDuel(game, 34.6, false); }},
        {"duel_result", GameBoot::Menu::Left, [](GameBoot& game) { openDuel(game, 15, true); }},
        // The desktop's notice of a share: the longest text it shows, the whole share text.
        {"share_notice", GameBoot::Menu::Left,
         [](GameBoot& game) {
             // The share text goes through formatString with one int, so a translation has to keep
             // a placeholder that takes it.
             zubrel::showDesktopNotice(
                 "Shared: " + engine::formatString(localized("share_text").c_str(), 12345), 5,
                 false);
             settle(game, 0.5);
         }},
        {"ranking_list", GameBoot::Menu::Left,
         [](GameBoot& game) { openRankingList(game, false); }},
        {"ranking_help", GameBoot::Menu::Left, [](GameBoot& game) { openRankingList(game, true); }},
        {"rank_up", GameBoot::Menu::Left,
         [](GameBoot& game) {
             zubrel::RankUpLayer* dialog = zubrel::RankUpLayer::create();
             // The rank is given before the dialog is added, so it is in place when the dialog
             // first shows.
             dialog->setRankUp(100);
             addToRound(game, dialog, 50);
         }},
        {"messages", GameBoot::Menu::Left, [](GameBoot& game) { openMessages(game, 3, false); }},
        {"messages_empty", GameBoot::Menu::Left,
         [](GameBoot& game) { openMessages(game, 0, false); }},
        {"messages_friends", GameBoot::Menu::Left,
         [](GameBoot& game) { openMessages(game, 0, true); }},
    };
    // Perfect and great pours show the coins they pay after the word.
    const std::pair<const char*, const char*> verdicts[] = {
        {"perfect", " +10"}, {"great", " +1"}, {"good", ""}, {"bad", ""}};
    // Makes one case for each verdict: `perfect` becomes round_verdict_perfect and shows the
    // translated word followed by " +10", while `good` adds nothing.
    for (const auto& [key, pay] : verdicts) {
        // The lambda copies both pointers, which is enough because they point to string literals;
        // a capture by reference would outlive the local array. The word is translated when the
        // case opens, as no game is running while the table is built.
        cases.push_back(
            {std::string("round_verdict_") + key, GameBoot::Menu::Left,
             [key, pay](GameBoot& game) { openRoundText(game, localized(key) + pay); }});
    }
    return cases;
}

}  // namespace

const std::vector<ScreenCase>& screenCases() {
    // A function-local static is built on first use, so the table is ready whenever test
    // registration asks for it. It lasts until the program ends, which keeps the references handed
    // out by screenCase valid.
    static const std::vector<ScreenCase> cases = buildCases();
    return cases;
}

// Returns the names in table order, and the test suite is instantiated from them in that order.
std::vector<std::string> screenCaseNames() {
    std::vector<std::string> names;
    for (const ScreenCase& c : screenCases()) {
        names.push_back(c.name);
    }
    return names;
}

const ScreenCase& screenCase(const std::string& name) {
    for (const ScreenCase& c : screenCases()) {
        if (c.name == name) {
            return c;
        }
    }
    // An unmatched name gets the `gift` case. The table starts from a fixed list, so there is
    // always a first entry.
    return screenCases().front();
}

}  // namespace fit_testing
