/*
 * Loads the pot layout that a drink names and hangs it under a node of its own, failing if the
 * drink or the layout is missing.
 */
#include "cups/pot.h"

#include "content/drink/drink.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"

namespace zubrel {

Pot* Pot::create(Drink* drink) {
    return engine::create<Pot>(drink);
}

bool Pot::init(Drink* drink) {
    if (!drink || !engine::Node::init()) {
        engine::log("Pot: no drink");
        return false;
    }
    engine::Node* layout = engine::LayoutLoader::createNode(drink->getPotCsbName());
    if (!layout) {
        return false;
    }
    addChild(layout);
    return true;
}

}  // namespace zubrel
