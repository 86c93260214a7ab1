#include "app/back_key.h"

#include <cstdint>

#include "content/game_state/game_state.h"
#include "engine/director/director.h"

namespace zubrel {

int raiseKeyboardLevel() {
    GameState* state = GameState::getInstance();
    const int level = state->getCurrentKeyboardLevel() + 1;
    state->setCurrentKeyboardLevel(level);
    return level;
}

void lowerKeyboardLevel() {
    GameState* state = GameState::getInstance();
    state->setCurrentKeyboardLevel(state->getCurrentKeyboardLevel() - 1);
}

engine::EventListenerKeyboard* registerKeyReleased(
    engine::Node* layer, engine::EventListenerKeyboard* previous,
    std::function<void(engine::KeyCode, engine::Event*)> onRelease) {
    auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (previous) {
        dispatcher.removeEventListener(previous);
    }
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = std::move(onRelease);
    dispatcher.addEventListenerWithSceneGraphPriority(listener, layer);
    return listener;
}

namespace {

// Counts the covers raised, so that a delayed clear knows whether the state is still the one
// its own cover raised.
std::uint64_t& coversRaised() {
    static std::uint64_t count = 0;
    return count;
}

}  // namespace

void raiseHighLevelCoverState() {
    ++coversRaised();
    GameState::getInstance()->setHighLevelCoverState(true);
}

void clearHighLevelCoverStateLater() {
    // Kept on the scheduler under a process-wide owner rather than the running scene, so a scene
    // replaced within the 0.3 s cannot take the clearing with it and leave the back key dead.
    static const char owner = 0;
    const std::uint64_t raisedBefore = coversRaised();
    engine::Director::getInstance()->getScheduler().schedule(
        [raisedBefore](float) {
            // A cover raised since then owns the state now, and clears it itself.
            if (coversRaised() == raisedBefore) {
                GameState::getInstance()->setHighLevelCoverState(false);
            }
        },
        &owner, nullptr, "setHighLevelCoverState", 0, 0, 0.3F);
}

}  // namespace zubrel
