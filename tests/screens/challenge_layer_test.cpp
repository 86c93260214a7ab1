/*
 * Checks the challenge selection over a running main scene: what the cards show, what releasing
 * one costs and how the screen is left. The tests open it through the round, set the energy in the
 * shared GameState where it matters, tap, and then step time in measured pieces. Energy is charged
 * at the release, while the mode starts only after an animation has run and the selection is gone.
 * round() and screen() search anew on each call, because a card removes the selection and home
 * replaces the whole main layer.
 */
#include "screens/challenge_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/game_state/game_state.h"
#include "engine/base/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "platform/record_manager.h"
#include "rounds/hud_layer.h"
#include "rounds/main_layer.h"
#include "screens/shop_buy_layer.h"
#include "tests/screens/screen_fixture.h"

namespace {

using zubrel::ChallengeLayer;
using zubrel::GameState;
using zubrel::MainLayer;

// The card names in the order the screen lays them out.
constexpr const char* kCardModes[] = {"skilled", "master", "perfect"};

class ChallengeSelection : public screens_testing::ScreenTest {
  protected:
    // The language goes on to the base fixture, so a derived fixture can use the same helpers in
    // another language.
    explicit ChallengeSelection(const std::string& language = "en") : ScreenTest(language) {}

    MainLayer* round() {
        return dynamic_cast<MainLayer*>(harness().scene()->getChildren().front());
    }
    // Opens the selection as the menu does and waits until the cards have slid in.
    ChallengeLayer* open() {
        round()->showchallengelayer();
        harness().step(1);
        return screen();
    }
    ChallengeLayer* screen() {
        for (engine::Node* child : round()->getChildren()) {
            if (auto* found = dynamic_cast<ChallengeLayer*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    // The cards are the children of the holder, in card order.
    static engine::Node* card(ChallengeLayer* layer, int index) {
        // The holder is recognised by its content: exactly kCards children, the first named
        // "challengeitem". The size is compared first, so cards[0] is not read from an empty list.
        // The index is not checked and must be below kCards.
        for (engine::Node* child : layer->getChildren()) {
            const auto& cards = child->getChildren();
            if (cards.size() == ChallengeLayer::kCards && cards[0]->getName() == "challengeitem") {
                return cards[static_cast<size_t>(index)];
            }
        }
        return nullptr;
    }
    // Gives null when the card is not found or the node is not a T, so a wrong path shows up as a
    // null pointer in the caller.
    template <typename T>
    static T* cardNode(ChallengeLayer* layer, int index, const char* path) {
        engine::Node* owner = card(layer, index);
        return owner ? dynamic_cast<T*>(owner->getChildByPath(path)) : nullptr;
    }
    void releaseCard(ChallengeLayer* layer, int index) {
        auto* background = cardNode<engine::ui::Button>(layer, index, "Button_bg");
        // A failure here leaves only this helper; the test that called it goes on.
        ASSERT_NE(background, nullptr);
        const engine::Size size = background->getContentSize();
        harness().tap(background->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // Sets both halves of the energy state: the points, and the unix second at which they will be
    // full again. A charge can change both, so a test has to fix both to know the outcome.
    static void setEnergy(int count, int64_t fullTime) {
        GameState::getInstance()->setEnergyCount(count);
        GameState::getInstance()->setEnergyFullTime(static_cast<int>(fullTime));
    }
    // Counts the panels, so that a shop opened twice is noticed as well as one that is missing.
    int shopPanels() {
        const auto& children = round()->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](auto* child) {
            return dynamic_cast<zubrel::ShopBuyLayer*>(child) != nullptr;
        }));
    }
};

TEST_F(ChallengeSelection, CardsShowTheModesTheBestsAndTheCostOverTheEnergyPanel) {
    GameState* state = GameState::getInstance();
    state->saveSkilledBestScore(7);
    state->saveMasterBestScore(8);
    state->savePerfectBestScore(9);
    zubrel::RecordManager::getInstance()->setWorldBestScore(321);
    ChallengeLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // The own bests differ from card to card, so swapped cards would be noticed; the single world
    // best is expected on all of them.
    const int own[] = {7, 8, 9};
    for (int index = 0; index < ChallengeLayer::kCards; ++index) {
        SCOPED_TRACE(kCardModes[index]);
        const std::string key = std::string(kCardModes[index]) + "_challenge";
        EXPECT_EQ(cardNode<engine::ui::Text>(layer, index, "Text_title")->getString(),
                  strings(key));
        EXPECT_EQ(cardNode<engine::ui::Text>(layer, index, "Text_title")->getFontName(),
                  interfaceFont());
        EXPECT_EQ(cardNode<engine::ui::Text>(layer, index, "Text_numworld")->getString(), "321");
        EXPECT_EQ(cardNode<engine::ui::Text>(layer, index, "Text_numyour")->getString(),
                  std::to_string(own[index]));
        EXPECT_EQ(cardNode<engine::ui::Text>(layer, index, "Image/Text_heartnum")->getString(),
                  "2");
        EXPECT_EQ(cardNode<engine::ui::Text>(layer, index, "Image/Text_play")->getString(),
                  strings("play"));
        // Slid in: centred on the screen, the first card on top.
        engine::Node* owner = card(layer, index);
        EXPECT_NEAR(owner->convertToWorldSpace({0, 0}).x, 385, 0.01);
        // The cards lie 300 apart going down: y is about 946.67 for the first, 646.67 for the
        // second and 346.67 for the third.
        EXPECT_NEAR(owner->convertToWorldSpace({0, 0}).y, 640 + 1280.0 / 3 - 120 - 300 * index,
                    0.01);
    }
    // The round behind the selection must not take a touch meant for a card.
    EXPECT_FALSE(round()->isWaitingForTouch());
    engine::Node* energy = round()->getHudLayer()->getRoot()->findDescendant("btn_energy_plus");
    ASSERT_NE(energy, nullptr);
    EXPECT_TRUE(energy->isVisible());
}

TEST_F(ChallengeSelection, ReleasingACardPaysTwoEnergyByTheRuleAndStartsItsMode) {
    // Full times are given from the moment of the release; kFixed marks an absolute time.
    constexpr int64_t kFixed = 77;
    struct Case {
        int card;
        int energy;
        int64_t fullTimeFromNow;
        int energyAfter;
        int64_t fullTimeAfterFromNow;
        zubrel::GameType mode;
        const char* event;  // the kit's analytics event after "play"
    };
    // A point takes 300 seconds to come back and 20 is full, so paying two adds up to 600 seconds.
    // From 2 points the wait grows from 18 to 20 times 300. From 20 it starts now, with 600 to go.
    // From 21, 19 are left, one short of full, hence 300. From 25, 23 are left, still above full,
    // and the time stays as it was.
    const Case cases[] = {
        {0, 2, 18 * 300, 0, 20 * 300, zubrel::SkilledMode, "play_challenge"},
        {1, 20, kFixed, 18, 600, zubrel::MasterMode, "play_barrier"},
        {2, 21, kFixed, 19, 300, zubrel::PerfectMode, "play_perfect"},
        {0, 25, kFixed, 23, kFixed, zubrel::SkilledMode, "play_challenge"},
    };
    // The value 77 can serve as a marker because no case uses it as an offset. As an absolute time
    // it lies far in the past, so those cases begin with the full time already reached.
    const auto at = [](int64_t now, int64_t fromNow) {
        return fromNow == kFixed ? kFixed : now + fromNow;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        // Each pass opens the selection over the round that the previous pass started, so the
        // cases also run from different modes.
        ChallengeLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        const int64_t now = engine::clock().unixSeconds();
        setEnergy(c.energy, at(now, c.fullTimeFromNow));
        // Cleared so that the events of an earlier pass, such as the first "play_challenge",
        // cannot satisfy the search for the last one.
        harness().log().clear();
        releaseCard(layer, c.card);
        EXPECT_EQ(GameState::getInstance()->getEnergyCount(), c.energyAfter);
        // The desktop kit logs each event it is sent, in order.
        const std::string events = harness().log().text();
        // The closing quote keeps "play" from matching "play_challenge". The second search begins
        // where this one ended up, which checks the order of the two events.
        const auto play = events.find("info: analytics event \"play\"");
        EXPECT_NE(play, std::string::npos);
        EXPECT_NE(events.find(std::string("info: analytics event \"") + c.event + "\"", play),
                  std::string::npos)
            << c.event;
        // The release takes two frames, which may cross into the next second.
        EXPECT_NEAR(GameState::getInstance()->getEnergyFullTime(), at(now, c.fullTimeAfterFromNow),
                    1);
        // The two steps bracket the animation: it has to end between 0.5 and 0.75 seconds after
        // the release.
        harness().step(0.5);
        EXPECT_NE(screen(), nullptr) << "the energy animation is still running";
        harness().step(0.25);
        EXPECT_EQ(screen(), nullptr);
        EXPECT_EQ(round()->getGameType(), c.mode);
        EXPECT_TRUE(round()->isWaitingForTouch());
        EXPECT_EQ(shopPanels(), 0);
    }
}

TEST_F(ChallengeSelection, WithOneEnergyTheEnergyShopOpensAndNothingIsSpent) {
    ChallengeLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // One point, the other 19 coming back over the next 95 minutes.
    const int fullTime = static_cast<int>(engine::clock().unixSeconds()) + 19 * 300;
    setEnergy(1, fullTime);
    releaseCard(layer, 1);
    harness().step(1);
    // A refused card opens one shop and must leave the points, the full time and the mode alone.
    // The time is compared exactly because nothing should have written it.
    EXPECT_EQ(shopPanels(), 1);
    EXPECT_EQ(GameState::getInstance()->getEnergyCount(), 1);
    EXPECT_EQ(GameState::getInstance()->getEnergyFullTime(), fullTime);
    EXPECT_EQ(round()->getGameType(), zubrel::NormalMode);
    ASSERT_EQ(screen(), layer) << "the card stays usable";
    EXPECT_FLOAT_EQ(cardNode<engine::ui::ImageView>(layer, 1, "Image")->getScale(), 1.0F);
}

TEST_F(ChallengeSelection, ASecondCardDuringTheEnergyAnimationIsNotChargedAgain) {
    ChallengeLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    setEnergy(20, 0);
    releaseCard(layer, 0);
    // This release and the back key both come while the first card's animation runs. Charging
    // twice would leave 16 points, not 18, and taking the second card would end in PerfectMode.
    releaseCard(layer, 2);
    harness().pressBack();
    harness().step(1);
    EXPECT_EQ(GameState::getInstance()->getEnergyCount(), 18);
    EXPECT_EQ(round()->getGameType(), zubrel::SkilledMode);
    EXPECT_TRUE(round()->isWaitingForTouch());
    // Home needs less than 1.625 seconds in the test below, so a back key that was accepted after
    // all would have shown its effect by now.
    harness().step(2);
    EXPECT_EQ(round()->getGameType(), zubrel::SkilledMode) << "home was not taken";
}

TEST_F(ChallengeSelection, HomeAndTheBackKeyLeaveForANewRoundInNormalMode) {
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "home button");
        // Starts from another mode, so that finding NormalMode afterwards proves a change.
        round()->setGameType(zubrel::SkilledMode);
        ChallengeLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        // The reference keeps the old layer alive after its scene is replaced. Its mode can still
        // be read, and its address cannot be reused by the new layer, which would upset the
        // comparisons below.
        const engine::RefPtr<MainLayer> old(round());
        if (back) {
            harness().pressBack();
        } else {
            harness().tap({360, 90});
        }
        // Together with the next step this brackets the change of scene: not yet at 1.375 seconds,
        // done by 1.625.
        harness().step(1.375);
        EXPECT_EQ(round(), old.get()) << "the slide-out and the wait come first";
        harness().step(0.25);
        ASSERT_NE(round(), old.get());
        EXPECT_EQ(round()->getGameType(), zubrel::NormalMode);
        EXPECT_EQ(old->getGameType(), zubrel::NormalMode);
    }
}

class ChallengeSelectionInPortuguese : public ChallengeSelection {
  protected:
    ChallengeSelectionInPortuguese() : ChallengeSelection("pt-BR") {}
};

TEST_F(ChallengeSelectionInPortuguese, CardTextsAreSmaller) {
    ChallengeLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    const std::pair<const char*, float> sizes[] = {
        {"Text_title", 24}, {"Text_world", 18}, {"Text_your", 18}, {"Image/Text_play", 30}};
    for (const auto& [path, size] : sizes) {
        // Measured on the last card alone, with a path relative to that card.
        EXPECT_FLOAT_EQ(cardNode<engine::ui::Text>(layer, 2, path)->getFontSize(), size) << path;
    }
}

}  // namespace
