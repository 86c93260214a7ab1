/*
 * Boots the game up to its main scene for each test, and takes texts and the font name from the
 * managers the screens use.
 */
#include "tests/screens/screen_fixture.h"

#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"

namespace screens_testing {

ScreenTest::ScreenTest(const std::string& language)
    : boot_(std::make_unique<testing_support::GameBoot>(data_, language,
                                                        testing_support::GameBoot::Menu::Left)) {
    // A constructor cannot use ASSERT_TRUE, so a failed boot is recorded but the test body still
    // runs.
    EXPECT_TRUE(boot_->reachMainScene());
}

std::string ScreenTest::strings(const std::string& key) {
    return zubrel::StringManager::getInstance()->getString(key);
}

std::string ScreenTest::interfaceFont() {
    return zubrel::FontManager::getInstance()->getFontName();
}

}  // namespace screens_testing
