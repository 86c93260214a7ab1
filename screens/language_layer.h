// The interface language list, opened over the settings screen.
#pragma once

#include "app/base_touch_layer.h"
#include "engine/ui/table_view.h"

namespace engine::ui {
class Text;
}

namespace zubrel {

// The 15 languages by their own names, the current one in yellow. Choosing a row switches
// the language at once and posts "ChangeLanguage"; the list stays until back, which posts
// "CoverStateChange".
class LanguageLayer : public BaseTouchLayer,
                      public engine::ui::TableViewDataSource,
                      public engine::ui::TableViewDelegate {
  public:
    // Cell tags: this plus the row.
    static constexpr int kFirstTag = 10000;

    static LanguageLayer* create() { return engine::create<LanguageLayer>(); }
    ~LanguageLayer() override;
    bool init() override;
    void onAndroidBack() override;

    void initUI(engine::Size size);
    void btnBackClicked();

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

    int getSelectedTag() const { return selectedTag_; }
    engine::ui::TableView* getTable() const { return table_; }

  private:
    void close();

    engine::Node* root_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::TableView* table_ = nullptr;
    int selectedTag_ = 0;
};

}  // namespace zubrel
