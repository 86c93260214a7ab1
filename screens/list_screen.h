// The frame the nationality and language lists share: background, layout, back button, title
// and the table of rows.
#pragma once

#include <functional>

namespace engine {
class Node;
namespace ui {
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class Text;
}  // namespace ui
}  // namespace engine

namespace zubrel {

struct ListScreen {
    // Null when the layout cannot be built (nothing else is then).
    engine::Node* root = nullptr;
    engine::ui::Text* title = nullptr;
    // Null when it cannot be made.
    engine::ui::TableView* table = nullptr;
};

// Adds to `layer` the background of the drink of play, the screen layout `layoutFile` with its
// "back_btn" calling `onBack` and its "title" showing the text of `titleKey`, and the list's
// table fed by `source` and told of touches through `delegate`.
ListScreen addListScreen(engine::Node* layer, const char* layoutFile, const char* titleKey,
                         std::function<void()> onBack, engine::ui::TableViewDataSource* source,
                         engine::ui::TableViewDelegate* delegate);

}  // namespace zubrel
