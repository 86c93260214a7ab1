// Every screen of the game, each opened on a freshly booted game in the state that shows
// its texts: the table the text-fit and screen-width checks run over.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/game_boot.h"

namespace fit_testing {

// One screen state: how the game boots for it and how it is brought up. `open` runs on the
// main scene and leaves the screen showing (animations at the moment the check looks).
struct ScreenCase {
    std::string name;
    testing_support::GameBoot::Menu menu = testing_support::GameBoot::Menu::Left;
    std::function<void(testing_support::GameBoot&)> open;
};

// The screens, in the order a player meets them.
const std::vector<ScreenCase>& screenCases();

// The name of each case, for test parameter names.
std::vector<std::string> screenCaseNames();

// The case of that name (the table's first when unknown).
const ScreenCase& screenCase(const std::string& name);

}  // namespace fit_testing
