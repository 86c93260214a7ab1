/*
 * Lists the interface languages and switches to the touched one without closing. init finds the
 * tag of the current language and then builds the shared list frame, whose table calls back into
 * this class for its rows. A cell's tag carries its row, which links a touch to a language code
 * and a cell to its colour. A switch and the closing are both announced through notifications.
 */
#include "screens/language_layer.h"

#include <string>

#include "app/audio_manager.h"
#include "app/screen_layout.h"
#include "content/strings/font_manager.h"
#include "content/strings/languages.h"
#include "content/strings/string_manager.h"
#include "engine/base/notification_center.h"
#include "engine/director/director.h"
#include "engine/ui/table_view_cell.h"
#include "engine/ui/text.h"
#include "screens/list_cell.h"
#include "screens/list_screen.h"
#include "screens/localized_text.h"
#include "screens/settings_layer.h"

namespace zubrel {

namespace {

constexpr const char* kLayout = "cs/language.csb";
constexpr engine::Color4B kSelected{255, 255, 0, 255};
constexpr engine::Color4B kOther{255, 255, 255, 255};

// The tag of the row showing `code`; 0 when no row does.
int tagOfLanguage(const std::string& code) {
    for (std::size_t row = 0; row < languageDisplayCodes.size(); ++row) {
        // Row 3 gives tag 10003. Row tags start at 10000, so the 0 returned for an unlisted code
        // matches no cell and no name is highlighted.
        if (languageDisplayCodes[row] == code) {
            return LanguageLayer::kFirstTag + static_cast<int>(row);
        }
    }
    return 0;
}

}  // namespace

LanguageLayer::~LanguageLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool LanguageLayer::init() {
    if (!BaseTouchLayer::init()) {
        return false;
    }
    // Has to come before initUI: building the table already asks for rows, and they compare their
    // tag with selectedTag_.
    selectedTag_ = tagOfLanguage(StringManager::getInstance()->getLanguage());
    initUI(engine::Director::getInstance()->getVisibleSize());
    return root_ != nullptr && table_ != nullptr;
}

void LanguageLayer::initUI(engine::Size) {
    const ListScreen screen = addListScreen(
        this, kLayout, "title_language", [this] { btnBackClicked(); }, this, this);
    root_ = screen.root;
    title_ = screen.title;
    table_ = screen.table;
}

void LanguageLayer::btnBackClicked() {
    close();
}

void LanguageLayer::onAndroidBack() {
    BaseTouchLayer::onAndroidBack();
    AudioManager::getInstance()->playEffect(kButtonSound);
    close();
}

void LanguageLayer::close() {
    engine::NotificationCenter::getInstance()->postNotification(SettingsLayer::kCoverStateChange);
    removeFromParent(true);
}

engine::Size LanguageLayer::cellSizeForTable(engine::ui::TableView*) {
    return listRowSize();
}

ssize_t LanguageLayer::numberOfCellsInTableView(engine::ui::TableView*) {
    // Names and codes are read by the same row number, so both lists must keep the same order and
    // length.
    return static_cast<ssize_t>(languageDisplayNames.size());
}

engine::ui::TableViewCell* LanguageLayer::tableCellAtIndex(engine::ui::TableView* table,
                                                           ssize_t idx) {
    const auto [cell, content, isNew] = listRow(table);
    if (!content) {
        return cell;
    }
    // A reused cell keeps its content, so these nodes need hiding only once.
    if (isNew) {
        for (const char* hidden : {"bg/flag", "bg/nationality"}) {
            if (engine::Node* node = layoutNode(content, hidden)) {
                node->setVisible(false);
            }
        }
    }
    // Set on each use, since a reused cell still carries the tag of its former row; the colour
    // below depends on it.
    cell->setTag(kFirstTag + static_cast<int>(idx));
    if (auto* name = layoutNode<engine::ui::Text>(content, "bg/language")) {
        name->setVisible(true);
        // Each name in its own language's font, which has its script.
        const auto row = static_cast<std::size_t>(idx);
        name->setFontName(FontManager::fontNameOf(languageDisplayCodes[row]));
        name->setString(std::string(languageDisplayNames[row]));
        name->setTextColor(cell->getTag() == selectedTag_ ? kSelected : kOther);
    }
    return cell;
}

void LanguageLayer::tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell* cell) {
    const int row = cell->getTag() - kFirstTag;
    if (row < 0 || row >= static_cast<int>(languageDisplayCodes.size())) {
        return;
    }
    selectedTag_ = cell->getTag();
    StringManager* strings = StringManager::getInstance();
    strings->setLanguage(std::string(languageDisplayCodes[static_cast<std::size_t>(row)]));
    strings->saveLanguage();
    // The strings and the font must follow the new language before the title and the rows are
    // filled again; the notification goes out last, when they are ready.
    strings->loadStrings();
    FontManager::getInstance()->setFontName();
    setLocalizedText(title_, "title_language");
    table_->reloadData();
    engine::NotificationCenter::getInstance()->postNotification(SettingsLayer::kChangeLanguage);
}

}  // namespace zubrel
