// What the drink shop and the storehouse share: their scene, background, HUD and texts.
#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace engine {
class Node;
namespace ui {
class ImageView;
}
}  // namespace engine

namespace zubrel {

class Drink;
class HUDLayer;

// A scene holding one new screen of type T (an empty scene when it cannot be built).
template <typename T>
engine::Scene* sceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (T* layer = T::create()) {
        scene->addChild(layer);
    }
    return scene;
}

// The localised text of a key.
std::string localized(const std::string& key);

// Logs a paid video and records it: the time of the reward, one early reward fewer.
void noteVideoReward();

// Adds the coins-only HUD at z-order 1, showing the game state's coins; null when it cannot
// be built.
HUDLayer* addCoinHud(engine::Node* parent);

// Adds the drink's background picture at the window centre; null (logged) when it is missing.
engine::ui::ImageView* addDrinkBackground(engine::Node* parent, const Drink& drink);

// Adds the drink's tray across the bottom of the window, its top edge at `top`, as the menu
// stands its buttons on it; null (logged) when it is missing.
engine::ui::ImageView* addDrinkTray(engine::Node* parent, const Drink& drink, float top);

// Makes `next` the drink of play in the game state and shows its tray; when its background
// differs from `previous`'s, shows the new picture and drops the old one from the texture cache.
void switchDrinkOfPlay(engine::ui::ImageView* background, engine::ui::ImageView* tray,
                       const Drink& previous, const Drink& next);

}  // namespace zubrel
