// The straight-walled glass: the source cup filled by touch and tilted, and a target shape.
#pragma once

#include <optional>

#include "cups/barrier.h"
#include "cups/cup.h"
#include "cups/rectangle_geometry.h"
#include "cups/spill_display.h"
#include "engine/draw/clipping_node.h"
#include "engine/draw/layer_color.h"

// Interior x in [-width, 0], y in [0, height]; a barrier may stand on the bottom (cup type 3).
class CupRectangle : public Cup {
  public:
    // A fresh cup; the source is (210, 370, drink, false, false, true, 0). Null on failure.
    static CupRectangle* create(int width, int height, zubrel::Drink* drink, bool hasLines,
                                bool easyLines, bool skipHint, int cupType);
    // A replayed target whose red line is known. Null on failure.
    static CupRectangle* create(int width, int height, zubrel::Drink* drink, int redLine,
                                bool skipHint);

    using Cup::init;
    bool init(int width, int height, zubrel::Drink* drink, int redLine, bool skipHint) override;
    // The type initialiser: draws barrier and lines, then builds drink and glass.
    virtual bool init(int width, int height, zubrel::Drink* drink, bool hasLines, bool easyLines,
                      bool skipHint, int cupType);

    void computeLinesPos(bool easyLines) override;
    bool addSuccessHint(bool skipHint) override;
    bool initOutline() override;
    bool initDrink() override;
    void initOverflow(float sourceArea, float duration) override;
    void reset() override;
    void initBarrier() override;
    void prepareTouch() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void fillByTouch(float dt) override;
    void setFillSpeedBySuccessCount(int successCount) override;
    void startTouch() override;
    void stopTouch() override;
    void endTouch() override;
    void endFillByTouch() override;
    float computeThresholdAngle() override;
    float drainBySwap(float angle) override;
    void fillBySwap(float area, float time) override;
    SwapResult computeResult(float area) override;
    void hideRedLine() override;
    void setCupOpacity(uint8_t opacity) override;
    void cupFadeOut(float duration) override;
    void showCup(bool visible) override;
    void resetCupColor() override;

    // Moves the pictures for one pour tick: tilt, surface and the lip kept in place.
    void drainLiquid(const cups::TiltFrame& frame);
    // Drink held below the raised corner's level at tilt `angle`.
    float computeTArea(float angle) const;
    // Drink held between the raised corner's level and the lip at tilt `angle`.
    float computePArea(float angle) const;

    // The container that holds the glass and carries the touch listener.
    engine::Node* getContainer() const { return container_; }
    // The drink clip, hidden once the cup is tilted past the vertical.
    engine::ClippingNode* getDrinkClip() const { return drinkClip_; }
    // The drink layer, whose top edge is the drawn surface.
    engine::LayerColor* getDrinkLayer() const { return drinkLayer_; }
    // The spill pieces (empty before initOverflow).
    const cups::SpillDisplay& getSpill() const { return spill_; }
    // The barrier drawn for cup type 3.
    const std::optional<cups::Barrier>& getBarrier() const { return barrier_; }

  private:
    // Builds drink and glass and sets the geometry once the height is final.
    bool finishBuild();

    engine::RefPtr<engine::Node> outline_;
    engine::LayerColor* glassLayer_ = nullptr;
    engine::ClippingNode* glassClip_ = nullptr;
    engine::Node* container_ = nullptr;
    engine::LayerColor* drinkStencil_ = nullptr;
    engine::LayerColor* drinkLayer_ = nullptr;
    engine::ClippingNode* drinkClip_ = nullptr;
    cups::SpillDisplay spill_;
    int cupType_ = 0;
    std::optional<cups::Barrier> barrier_;
    engine::Sprite* barrierSprite_ = nullptr;
    std::optional<cups::RectangleGeometry> geometry_;
    // The end of the last fill touch, settled by endFillByTouch.
    cups::TouchFill::End fillEnd_;
};
