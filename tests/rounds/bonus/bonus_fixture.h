// A booted game on its main scene, for the bonus panel and the coin-gain animation.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/game_state/game_state.h"
#include "content/strings/string_manager.h"
#include "engine/director/director.h"
#include "engine/text/label.h"
#include "tests/support/game_boot.h"

namespace bonus_testing {

class BootedGame : public ::testing::Test {
  protected:
    BootedGame() : boot_(data_, "en", testing_support::GameBoot::Menu::Left) {
        EXPECT_TRUE(boot_.reachMainScene());
    }

    testing_support::Harness& harness() { return boot_.harness(); }
    engine::Scene* scene() { return harness().scene(); }
    static zubrel::GameState* state() { return zubrel::GameState::getInstance(); }

    // The direct child label of `parent` showing the localised text of `key`, or null.
    static engine::Label* labelOf(engine::Node* parent, const std::string& key) {
        const std::string text = zubrel::StringManager::getInstance()->getString(key);
        for (engine::Node* child : parent->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (label && label->getString() == text) {
                return label;
            }
        }
        return nullptr;
    }

    // A listener on the round controller, beneath every panel; counts the touches it gets.
    int* countTouchesBeneath() {
        auto* below = engine::EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBeneath_;
            return true;
        };
        // A screen just under the layers the tests add (they go at z 3 and above), over the
        // round controller, whose glass claims touches of its own.
        engine::Node* screen = engine::Node::create();
        scene()->addChild(screen, 2);
        engine::Director::getInstance()
            ->getEventDispatcher()
            .addEventListenerWithSceneGraphPriority(below, screen);
        return &touchesBeneath_;
    }

    // How often the effect has been played.
    int effectsPlayed(const std::string& file) {
        int count = 0;
        for (const engine::AudioCall& call : boot_.audio().calls()) {
            count += call.op == "playEffect" && call.file == file ? 1 : 0;
        }
        return count;
    }

    int touchesBeneath_ = 0;
    testing_support::TempDir data_;
    testing_support::GameBoot boot_;
};

}  // namespace bonus_testing
