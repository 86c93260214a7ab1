/*
 * Assembles a list screen in a fixed order: the drink background, the layout, the back button, the
 * title and the table. addListTable loads its rows at once, so the source must be ready to answer
 * before addListScreen is called.
 */
#include "screens/list_screen.h"

#include <utility>

#include "app/screen_layout.h"
#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/list_cell.h"
#include "screens/localized_text.h"
#include "screens/shop_screen_parts.h"

namespace zubrel {

ListScreen addListScreen(engine::Node* layer, const char* layoutFile, const char* titleKey,
                         std::function<void()> onBack, engine::ui::TableViewDataSource* source,
                         engine::ui::TableViewDelegate* delegate) {
    Drink::initDrinks();
    if (const Drink* drink = Drink::getDrinkOrDefault(GameState::getInstance()->getTheDrink())) {
        addDrinkBackground(layer, *drink);
    }
    ListScreen screen;
    screen.root = addScreenLayout(layer, layoutFile);
    if (!screen.root) {
        // The background stays on the layer, while root, title and table are all null, which
        // callers have to check.
        return screen;
    }
    wireButton(layoutNode<engine::ui::Button>(screen.root, "back_btn"), std::move(onBack));
    screen.title = layoutNode<engine::ui::Text>(screen.root, "title");
    setLocalizedText(screen.title, titleKey);
    screen.table = addListTable(screen.root, layoutMargin(), source, delegate);
    return screen;
}

}  // namespace zubrel
