/*
 * Shows a sorted list of countries and stores the one the player taps. Setup loads the country
 * table, sorts its keys into codes_ and only then builds the table view, whose row index, cell tag
 * and codes_ index are the same number. A tap writes the code to GameState, starts the profile
 * update and closes the list after a short delay. Each way out tells the owner first and removes
 * the layer last.
 */
#include "screens/nationality_select_layer.h"

#include <algorithm>

#include "app/audio_manager.h"
#include "app/profile_sync.h"
#include "app/screen_layout.h"
#include "content/game_state/game_state.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/resources/file_utils.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/table_view_cell.h"
#include "engine/ui/text.h"
#include "screens/list_cell.h"
#include "screens/list_screen.h"
#include "screens/shop_screen_parts.h"

namespace zubrel {

namespace {

constexpr const char* kLayout = "cs/nationality.csb";
constexpr const char* kCountryTable = "texture/country.plist";
constexpr float kCloseDelay = 0.2F;

}  // namespace

bool NationalitySelectLayer::init() {
    if (!SceneLayer::init()) {
        return false;
    }
    initUI(engine::Director::getInstance()->getVisibleSize());
    // The checks run left to right, so the coin HUD is added only once the layout and its table
    // exist. A missing piece makes init fail.
    return root_ != nullptr && table_ != nullptr && addCoinHud(this) != nullptr;
}

void NationalitySelectLayer::initUI(engine::Size) {
    countries_ = engine::FileUtils::getInstance()->getValueMapFromFile(kCountryTable);
    for (const auto& [code, entry] : countries_) {
        engine::log("%s", code.c_str());
        codes_.push_back(code);
    }
    // Row order comes from this sort, not from the map: keys "b", "c" and "a" put "a" in row 0.
    // The table view below reads its rows from codes_, so the list has to be final first.
    std::sort(codes_.begin(), codes_.end());
    const ListScreen screen = addListScreen(
        this, kLayout, "nationality", [this] { btnBackClicked(); }, this, this);
    root_ = screen.root;
    table_ = screen.table;
}

// The owner is told at most once, since owner_ is cleared afterwards and a second call casts null.
// A node that is not a NationalityListOwner is passed over.
void NationalitySelectLayer::releaseOwner() {
    if (auto* owner = dynamic_cast<NationalityListOwner*>(owner_.get())) {
        owner->nationalityListClosed();
    }
    owner_ = nullptr;
}

void NationalitySelectLayer::btnBackClicked() {
    releaseOwner();
    removeFromParent(true);
}

void NationalitySelectLayer::onAndroidBack() {
    BaseLayer::onAndroidBack();
    releaseOwner();
    AudioManager::getInstance()->playEffect(kButtonSound);
    removeFromParent(true);
}

engine::Size NationalitySelectLayer::cellSizeForTable(engine::ui::TableView*) {
    return listRowSize();
}

ssize_t NationalitySelectLayer::numberOfCellsInTableView(engine::ui::TableView*) {
    return static_cast<ssize_t>(codes_.size());
}

engine::ui::TableViewCell* NationalitySelectLayer::tableCellAtIndex(engine::ui::TableView* table,
                                                                    ssize_t idx) {
    const ListRow row = listRow(table);
    engine::ui::TableViewCell* cell = row.cell;
    engine::Node* content = row.content;
    // The tag is set even when the row has no content, because tableCellTouched finds the country
    // by it alone.
    cell->setTag(static_cast<int>(idx));
    if (!content) {
        return cell;
    }
    const engine::Value& entry = countries_[codes_[static_cast<std::size_t>(idx)]];
    if (auto* name = layoutNode<engine::ui::Text>(content, "bg/nationality")) {
        name->setString(entry["name"].asString());
    }
    if (auto* flag = layoutNode<engine::Sprite>(content, "bg/flag")) {
        flag->setTexture(entry["nationalFlag"].asString());
    }
    return cell;
}

void NationalitySelectLayer::tableCellTouched(engine::ui::TableView*,
                                              engine::ui::TableViewCell* cell) {
    const int row = cell->getTag();
    if (chosen_ || row < 0 || row >= static_cast<int>(codes_.size())) {
        return;
    }
    // One choice per opening: the list is on its way out.
    chosen_ = true;
    GameState::getInstance()->setUserNationality(codes_[static_cast<std::size_t>(row)]);
    profileSync().updateUserInfo();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kCloseDelay), engine::CallFunc::create([this] {
             releaseOwner();
             removeFromParent(true);
         })}));
}

}  // namespace zubrel
