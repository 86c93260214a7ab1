// The monthly duel ranking: the players around the player, the top of the month, and a help
// tab on how ranks move, over a fixed row with the player's own rank.
#pragma once

#include <vector>

#include "app/base_touch_layer.h"
#include "app/high_level_cover.h"
#include "engine/base/ref.h"
#include "engine/base/value.h"
#include "engine/net/http_response.h"
#include "engine/ui/button.h"
#include "engine/ui/table_view.h"
#include "online/ranking_answer.h"

namespace engine::ui {
class ImageView;
}  // namespace engine::ui

namespace zubrel {

class NetImage;

// Opened over the matchmaking screen; a high-level cover while it is up. It asks the server
// once, when it is built; until the answer the lists are empty.
class RankingListLayer : public HighLevelCover<BaseTouchLayer>,
                         public engine::ui::TableViewDataSource,
                         public engine::ui::TableViewDelegate {
  public:
    static RankingListLayer* create() { return engine::create<RankingListLayer>(); }
    ~RankingListLayer() override;
    bool init() override;
    void onAndroidBack() override;

    void requestRankingListData();
    void onRequestRankingListDataComplete(engine::HttpResponse& response);
    void initUI(engine::Size size);

    void btnAroundYouClicked();
    void btnGlobalClicked();
    void btnHelpClicked();
    void btnCloseClicked();

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

    int getTabIndex() const { return tabIndex_; }
    const std::vector<RankData>& getAroundList() const { return aroundList_; }
    const std::vector<RankData>& getGlobalList() const { return globalList_; }
    engine::ui::TableView* getTable() const { return table_; }
    engine::Node* getRoot() const { return root_; }

  private:
    void selectTab(engine::ui::Button* chosen);
    void showRow(engine::Node* background, const RankData& row);
    void showFlag(engine::Node* background, const std::string& nationality);

    float margin_ = 0;
    engine::Node* root_ = nullptr;
    std::vector<RankData> aroundList_;
    std::vector<RankData> globalList_;
    engine::ui::ImageView* rankingPanel_ = nullptr;
    engine::ui::ImageView* helpPanel_ = nullptr;
    int tabIndex_ = 0;
    engine::ui::TableView* table_ = nullptr;
    engine::ValueMap countries_;
    std::vector<engine::RefPtr<engine::ui::Button>> tabButtons_;
    engine::Node* ownRow_ = nullptr;
};

}  // namespace zubrel
