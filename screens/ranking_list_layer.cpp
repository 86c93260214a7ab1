/*
 * Shows two ranked lists in one table, a help panel that takes the table's place, and the player's
 * own row below them. init() sends the request, loads the country table and builds the view; the
 * answer later fills both lists, corrects the own row and reloads the table. tabIndex_ decides
 * which list the table callbacks read, so every change of it is followed by a reload. The table
 * keeps no rows of its own: it asks this layer for the count, the size and each cell.
 */
#include "screens/ranking_list_layer.h"

#include "app/audio_manager.h"
#include "app/screen_layout.h"
#include "app/type_scale.h"
#include "content/game_state/game_state.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/director/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/resources/file_utils.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "online/duel_opponent.h"
#include "online/net_avatar.h"
#include "online/server_request.h"
#include "screens/localized_text.h"

namespace zubrel {
namespace {

constexpr const char* kLayout = "cs/ranking_list.csb";
constexpr const char* kItemLayout = "cs/ranking_list_item.csb";
constexpr const char* kItemName = "ranking_list_item";
constexpr const char* kCountryTable = "texture/country.plist";
constexpr const char* kFallbackCountry = "US";
constexpr float kTableHeightGap = 12;
constexpr float kRowGap = 10;
constexpr engine::Size kHelpTextArea{550, 200};
constexpr float kHelpTextRaise = 20;
constexpr float kItalianHelpFontSize = 30;

// A text missing from the layout is skipped, so a row can still show its other fields.
void setText(engine::Node* parent, const char* name, const std::string& value) {
    if (auto* text = layoutNode<engine::ui::Text>(parent, name)) {
        setFittedText(text, value);
    }
}

void styleTab(engine::ui::Button* button, const char* frame, engine::Color3B title) {
    // One frame serves all three button states, so a tab looks the same while pressed and shows
    // only whether it is chosen.
    button->loadTextures(frame, frame, frame, engine::ui::TextureResType::PLIST);
    button->setTitleColor(title);
}

}  // namespace

RankingListLayer::~RankingListLayer() = default;

bool RankingListLayer::init() {
    if (!BaseTouchLayer::init()) {
        return false;
    }
    tabIndex_ = 0;
    // The request goes out before the view exists, which is why the answer handler checks ownRow_
    // and table_ before using them.
    requestRankingListData();
    // Must be loaded before initUI(), which already looks up the player's flag in it.
    countries_ = engine::FileUtils::getInstance()->getValueMapFromFile(kCountryTable);
    initUI(engine::Director::getInstance()->getVisibleSize());
    // table_ is null when the ranking panel is missing from the layout, so that fails the screen
    // too. The help panel, tabs and own row are optional.
    return root_ != nullptr && table_ != nullptr;
}

void RankingListLayer::requestRankingListData() {
    sendServerRequest(GameState::getInstance()->getUrl("get_user_rank"), this,
                      &RankingListLayer::onRequestRankingListDataComplete);
}

void RankingListLayer::onRequestRankingListDataComplete(engine::HttpResponse& response) {
    const ServerAnswer answer = ServerAnswer::read(&response);
    std::optional<RankingAnswer> ranking = readRankingAnswer(answer);
    if (!ranking) {
        // The list stays empty; the texts are prepared for the log only.
        answer.logFailure(kParseErrorText);
        return;
    }
    // Rows are appended, not replaced: a second request would have to clear both lists first or
    // its rows would follow the old ones.
    globalList_.insert(globalList_.end(), ranking->global.begin(), ranking->global.end());
    aroundList_.insert(aroundList_.end(), ranking->around.begin(), ranking->around.end());
    if (ownRow_) {
        // An absent rank or score blanks its text, while an absent name leaves the one initUI()
        // took from the local player data.
        setText(ownRow_, "ranking", ranking->user.rank.value_or(""));
        if (ranking->user.name) {
            setText(ownRow_, "name", *ranking->user.name);
        }
        setText(ownRow_, "score", ranking->user.score.value_or(""));
    }
    // The table was last filled while the lists were empty, so without a reload the new rows would
    // not appear.
    if (table_) {
        table_->reloadData();
    }
}

void RankingListLayer::initUI(engine::Size size) {
    // Half the width beyond 720: 800 gives 40, 720 gives 0, and a narrower view gives a negative
    // margin.
    margin_ = (size.width - 720) * 0.5F;
    root_ = addScreenLayout(this, kLayout);
    if (!root_) {
        return;
    }
    const std::string font = FontManager::getInstance()->getFontName();
    StringManager* strings = StringManager::getInstance();
    setLocalizedText(layoutNode<engine::ui::Text>(root_, "panel/title"), "monthly_ranking");
    if (auto* back = layoutNode<engine::ui::Button>(root_, "panel/back_btn")) {
        back->setPressedActionEnabled(true);
        back->addClickEventListener([this](engine::Ref*) { btnCloseClicked(); });
    }

    rankingPanel_ = layoutNode<engine::ui::ImageView>(root_, "panel/ranking_panel");
    if (rankingPanel_) {
        const engine::Size panel = rankingPanel_->getContentSize();
        // The table is 12 shorter than its panel, so a panel 600 high gets a table of 588.
        table_ = engine::ui::TableView::create(
            this, engine::Size{panel.width, panel.height - kTableHeightGap});
        if (table_) {
            table_->setPosition(0, 0);
            table_->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TopDown);
            table_->setDelegate(this);
            rankingPanel_->addChild(table_);
        }
    }

    helpPanel_ = layoutNode<engine::ui::ImageView>(root_, "panel/help_panel");
    if (helpPanel_) {
        // Hidden until the help tab is chosen, since it and the ranking panel are shown in turn.
        helpPanel_->setVisible(false);
        for (const auto& [name, key] :
             {std::pair{"higher_title", "higher_rank"}, std::pair{"lower_title", "lower_rank"}}) {
            auto* text = layoutNode<engine::ui::Text>(helpPanel_, name);
            if (!text) {
                continue;
            }
            // Both help texts get a fixed 550 by 200 area instead of growing with their content,
            // so long translations wrap inside it.
            text->ignoreContentAdaptWithSize(false);
            text->setTextAreaSize(kHelpTextArea);
            text->setPositionY(text->getPositionY() + kHelpTextRaise);
            setLocalizedText(text, key, strings->getLanguage() == "it" ? kItalianHelpFontSize : 0);
        }
    }

    // The order matters: the click handlers and the tab methods address these buttons by index 0,
    // 1 and 2. The help tab has no title, so its font and text stay as the layout has them.
    const std::pair<const char*, const char*> tabs[] = {{"panel/around_you_btn", "around_you"},
                                                        {"panel/global_btn", "global"},
                                                        {"panel/help_btn", nullptr}};
    for (const auto& [path, title] : tabs) {
        auto* button = layoutNode<engine::ui::Button>(root_, path);
        if (!button) {
            continue;
        }
        button->setPressedActionEnabled(false);
        if (title) {
            button->setTitleFontName(font);
            button->setTitleText(strings->getString(title));
        }
        tabButtons_.emplace_back(button);
    }
    // A missing button would shift the indexes of those after it, so the handlers are attached
    // only when all three were found.
    if (tabButtons_.size() == 3) {
        tabButtons_[0]->addClickEventListener([this](engine::Ref*) { btnAroundYouClicked(); });
        tabButtons_[1]->addClickEventListener([this](engine::Ref*) { btnGlobalClicked(); });
        tabButtons_[2]->addClickEventListener([this](engine::Ref*) { btnHelpClicked(); });
        // Opens on the first tab by way of its click handler, which also plays the button sound as
        // the screen is built.
        btnAroundYouClicked();
    }

    ownRow_ = layoutNode<engine::Sprite>(root_, "panel/user_rank/bg");
    if (auto* background = dynamic_cast<engine::Sprite*>(ownRow_)) {
        background->setSpriteFrame("panel_blue.png");
        const Person& player = GameState::getInstance()->getCurrentUserInfo();
        // Local data fills the row until the server answers. The score has no local value here and
        // starts blank.
        setText(background, "ranking", player.rank);
        setText(background, "name", player.name);
        setText(background, "score", "");
        showFlag(background, player.nationality);
        // A random avatar number is drawn only for the icon "0"; any other icon passes 0.
        showNetAvatar(this, layoutNode<engine::Sprite>(background, "avatar"), player.icon,
                      player.icon == "0" ? randomAvatarNumber() : 0);
    }
}

void RankingListLayer::selectTab(engine::ui::Button* chosen) {
    AudioManager::getInstance()->playEffect(kButtonSound);
    // All tabs are reset first and the chosen one is painted after, so no record of the previous
    // tab is needed. With null, every tab ends up unchosen.
    for (const auto& button : tabButtons_) {
        styleTab(button.get(), "tab_brawn.png", engine::Color3B{255, 255, 255});
    }
    if (chosen) {
        styleTab(chosen, "tab_white.png", engine::Color3B{kInk.r, kInk.g, kInk.b});
    }
}

void RankingListLayer::btnAroundYouClicked() {
    selectTab(tabButtons_.empty() ? nullptr : tabButtons_[0].get());
    if (helpPanel_) {
        helpPanel_->setVisible(false);
    }
    if (rankingPanel_) {
        rankingPanel_->setVisible(true);
    }
    // Set before the reload, because the reload calls back into numberOfCellsInTableView() and
    // tableCellAtIndex(), which read it.
    tabIndex_ = 0;
    if (table_) {
        table_->reloadData();
    }
}

void RankingListLayer::btnGlobalClicked() {
    selectTab(tabButtons_.size() > 1 ? tabButtons_[1].get() : nullptr);
    if (helpPanel_) {
        helpPanel_->setVisible(false);
    }
    if (rankingPanel_) {
        rankingPanel_->setVisible(true);
    }
    tabIndex_ = 1;
    if (table_) {
        table_->reloadData();
    }
}

void RankingListLayer::btnHelpClicked() {
    // tabIndex_ keeps its value here, as the hidden table needs no reload; leaving help goes
    // through one of the other tabs, which sets it again.
    selectTab(tabButtons_.size() > 2 ? tabButtons_[2].get() : nullptr);
    if (helpPanel_) {
        helpPanel_->setVisible(true);
    }
    if (rankingPanel_) {
        rankingPanel_->setVisible(false);
    }
}

void RankingListLayer::btnCloseClicked() {
    AudioManager::getInstance()->playEffect(kButtonSound);
    removeAndUncoverNow();
}

void RankingListLayer::onAndroidBack() {
    BaseTouchLayer::onAndroidBack();
    AudioManager::getInstance()->playEffect(kButtonSound);
    // The back key uses the deferred removal, while the close button removes the layer at once.
    removeAndUncoverLater();
}

engine::Size RankingListLayer::cellSizeForTable(engine::ui::TableView*) {
    // The row is measured by loading the item layout and reading its background, so the layout
    // file alone sets the row size. A background 90 high gives a row of 100.
    engine::Node* item = engine::LayoutLoader::createNode(kItemLayout);
    auto* background =
        item ? dynamic_cast<engine::ui::ImageView*>(item->getChildByName("bg")) : nullptr;
    if (!background) {
        return engine::Size{0, 0};
    }
    const engine::Size size = background->getContentSize();
    return engine::Size{size.width, size.height + kRowGap};
}

ssize_t RankingListLayer::numberOfCellsInTableView(engine::ui::TableView*) {
    // Index 1 means the global list and any other value the list around the player;
    // tableCellAtIndex() must choose the same way, or count and rows disagree.
    return static_cast<ssize_t>(tabIndex_ == 1 ? globalList_.size() : aroundList_.size());
}

void RankingListLayer::showFlag(engine::Node* background, const std::string& nationality) {
    auto* flag = layoutNode<engine::Sprite>(background, "nationality");
    if (!flag) {
        return;
    }
    // An unknown country falls back to "US". If that is missing as well, the flag keeps its
    // current texture.
    auto entry = countries_.find(nationality);
    if (entry == countries_.end()) {
        entry = countries_.find(kFallbackCountry);
    }
    if (entry != countries_.end()) {
        flag->setTexture(entry->second["nationalFlag"].asString());
    }
}

void RankingListLayer::showRow(engine::Node* background, const RankData& row) {
    setText(background, "ranking", row.rank);
    setText(background, "name", row.name);
    setText(background, "score", row.score);
    showFlag(background, row.nationality);
}

engine::ui::TableViewCell* RankingListLayer::tableCellAtIndex(engine::ui::TableView* table,
                                                              ssize_t idx) {
    // Cells that scrolled out of view are reused first; a new one is made only when none is free.
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = engine::ui::TableViewCell::create();
    }
    const std::vector<RankData>& list = tabIndex_ == 1 ? globalList_ : aroundList_;
    // An index outside the current list returns the cell without touching its content.
    if (!cell || idx < 0 || static_cast<std::size_t>(idx) >= list.size()) {
        return cell;
    }
    const RankData& row = list[static_cast<std::size_t>(idx)];
    // A reused cell already carries its item under this name, so the layout is loaded only for a
    // new cell and just the contents change.
    engine::Node* item = cell->getChildByName(kItemName);
    if (!item) {
        item = engine::LayoutLoader::createNode(kItemLayout);
        if (!item) {
            return cell;
        }
        const engine::Size rowSize = cellSizeForTable(table);
        const float panelWidth = rankingPanel_ ? rankingPanel_->getContentSize().width : 0;
        // The gap is taken off before halving: a row of 100 puts the item at 45, the middle of its
        // own 90, and leaves the spare 10 above it.
        item->setPosition(panelWidth * 0.5F, (rowSize.height - kRowGap) * 0.5F);
        cell->addChild(item, 0, kItemName);
    }
    engine::Node* background = layoutNode(item, "bg");
    if (!background) {
        return cell;
    }
    showRow(background, row);
    // Runs for reused cells too, since they still show the avatar of their previous row.
    showNetAvatar(cell, layoutNode<engine::Sprite>(background, "avatar"), row.icon,
                  randomAvatarNumber());
    return cell;
}

void RankingListLayer::tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) {}

}  // namespace zubrel
