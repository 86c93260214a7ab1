// The drink's pot, shown above the source cup while it fills.
#pragma once

#include "engine/scene/node.h"

namespace zubrel {

class Drink;

// A plain node whose only child is the drink's pot layout.
class Pot : public engine::Node {
  public:
    // The pot of the drink; null when the drink is null or its layout cannot be loaded.
    static Pot* create(Drink* drink);
    using engine::Node::init;
    bool init(Drink* drink);
};

}  // namespace zubrel
