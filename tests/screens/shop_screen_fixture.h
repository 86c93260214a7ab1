// A booted game for the shop and storehouse screens: drink counts, taps on nodes, pictures.
#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "tests/support/screen_test.h"

namespace engine {
class Node;
namespace ui {
class Button;
class ImageView;
}  // namespace ui
}  // namespace engine

namespace shop_testing {

class ShopScreenTest : public testing_support::ScreenTest {
  protected:
    // Stores the drink's count and new tag as a purchase would have.
    static void setOwned(const std::string& nameKey, int count, int isNew = 0);
    // Runs the scene and lets it enter the stage.
    void show(engine::Scene* scene);
    // Taps the middle of the node as the player would.
    void tapNode(const engine::Node* node);
    // The layer the running scene holds, as T (null when it holds another).
    template <typename T>
    T* screen() {
        engine::Scene* running = scene();
        return running && running->getChildrenCount() > 0
                   ? dynamic_cast<T*>(running->getChildren().front())
                   : nullptr;
    }
    // Whether the button shows the atlas frame, and the image view the picture file.
    static bool showsFrame(const engine::ui::Button* button, const std::string& frame);
    static bool showsPicture(const engine::ui::ImageView* view, const std::string& file);
    static bool showsFrame(const engine::ui::ImageView* view, const std::string& frame);
    // Whether one of the node's children is a sprite showing the atlas frame.
    static bool hasChildFrame(const engine::Node* node, const std::string& frame);
    // Makes every later write to the drink table fail, as a full or broken disk would.
    static void breakDrinkTable();
};

}  // namespace shop_testing
