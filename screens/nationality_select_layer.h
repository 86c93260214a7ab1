// The nationality list, opened from the player's profile.
#pragma once

#include <string>
#include <vector>

#include "app/base_layer.h"
#include "engine/base/value.h"
#include "engine/ui/table_view.h"

namespace engine::ui {
class Text;
}

namespace zubrel {

// What opened the list: told when the list goes, so it stops counting it as open.
class NationalityListOwner {
  public:
    virtual void nationalityListClosed() = 0;

  protected:
    ~NationalityListOwner() = default;
};

// Every country of the country table, by code, with flag and name. Choosing a row stores the
// player's nationality, uploads the profile and closes the list 0.2 s later.
class NationalitySelectLayer : public SceneLayer,
                               public engine::ui::TableViewDataSource,
                               public engine::ui::TableViewDelegate {
  public:
    static NationalitySelectLayer* create() { return engine::create<NationalitySelectLayer>(); }
    bool init() override;
    void onAndroidBack() override;

    // The node that opened the list; it is held weakly and told through
    // NationalityListOwner when it is one.
    void setOwner(engine::Node* owner) { owner_ = owner; }

    void initUI(engine::Size size);
    void btnBackClicked();

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

    const std::vector<std::string>& getCodes() const { return codes_; }
    engine::ui::TableView* getTable() const { return table_; }

  private:
    void releaseOwner();

    engine::WeakPtr<engine::Node> owner_;
    engine::Node* root_ = nullptr;
    engine::ValueMap countries_;
    std::vector<std::string> codes_;
    engine::ui::TableView* table_ = nullptr;
    bool chosen_ = false;
};

}  // namespace zubrel
