// The message dialog: the challenge records (who beat the player's round, each with a hit
// back) and the social-network friends, each of whom can be challenged, after an invite cell.
#pragma once

#include <ctime>
#include <string>

#include "app/base_touch_layer.h"
#include "app/high_level_cover.h"
#include "engine/base/ref.h"
#include "engine/base/value.h"
#include "engine/ui/table_view.h"

namespace engine::ui {
class Button;
class ImageView;
class Text;
}  // namespace engine::ui

namespace zubrel {

class MainLayer;

// While it is up it owns the back key (a high-level cover), so the back key that closes it
// reaches neither the menu nor the matchmaking screen beneath.
class MessageLayer : public HighLevelCover<BaseTouchLayer>,
                     public engine::ui::TableViewDataSource,
                     public engine::ui::TableViewDelegate {
  public:
    enum Tab { Messages = 0, Friends = 1, FriendsUnavailable = 2 };

    static MessageLayer* create() { return engine::create<MessageLayer>(); }
    ~MessageLayer() override;
    bool init() override;

    void setMainLayer(MainLayer* layer);
    void btnMessageClicked();
    void btnFbFriendsClicked();
    // Challenges the record or friend of a cell's button tag.
    void btnPvp(int tag);
    void Friendinvite();
    void btnCloseClicked();
    // Closes the dialog as its close button does; the cover clears 0.3 s later.
    void onAndroidBack() override;
    // Puts the dialog's texts and cells into the interface language.
    void languageChange();

    void onGetFacebookfriendComplete(engine::Node* target, const engine::Value& answer);
    void onGetFacebookfriendError(engine::Node* target, const engine::Value& answer);

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

    // The text a record of this age shows ("message_challenge_recent" up to an hour,
    // "message_challenge_before" past a day, "message_challenge_today" between), with the
    // challenger's name, cut to 99 bytes.
    static std::string challengeText(long long ageSeconds, const std::string& name);

    int getTab() const { return tab_; }
    engine::ui::TableView* getTable() const { return table_; }
    engine::ui::Text* getNoMessageText() const { return noMessage_; }
    // The clock the ages are measured by (tests set it).
    void setClock(std::time_t (*now)()) { now_ = now; }

  private:
    void buildTexts();
    void showFriendsTab();
    void reloadTable();
    void fillMessageCell(engine::Node* content, int row);
    void fillFriendCell(engine::ui::TableViewCell* cell, engine::Node* content, int row);

    engine::Node* root_ = nullptr;
    engine::ui::Button* closeButton_ = nullptr;
    engine::ui::Text* noMessage_ = nullptr;
    engine::ui::ImageView* panel_ = nullptr;
    engine::ui::Button* messagesTab_ = nullptr;
    engine::ui::Button* friendsTab_ = nullptr;
    engine::ui::TableView* table_ = nullptr;
    float margin_ = 0;
    int tab_ = Messages;
    engine::WeakPtr<MainLayer> mainLayer_;
    std::time_t (*now_)() = [] { return std::time(nullptr); };
};

}  // namespace zubrel
