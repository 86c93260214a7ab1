#include "app/back_key.h"

#include "content/game_state/game_state.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"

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

void clearHighLevelCoverStateLater() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        GameState::getInstance()->setHighLevelCoverState(false);
        return;
    }
    scene->scheduleOnce([](float) { GameState::getInstance()->setHighLevelCoverState(false); },
                        0.3F, "setHighLevelCoverState");
}

}  // namespace zubrel
