// The straight-walled glass: the source cup filled by touch and tilted, and a target shape.
#pragma once

#include "cups/rectangle_geometry.h"
#include "cups/straight_cup.h"

// Interior x in [-width, 0], y in [0, height]; a barrier may stand on the bottom (cup type 3).
class CupRectangle : public StraightCup<cups::RectangleGeometry> {
  public:
    // A fresh cup; the source is (210, 370, drink, false, false, true, 0). Null on failure.
    static CupRectangle* create(int width, int height, zubrel::Drink* drink, bool hasLines,
                                bool easyLines, bool skipHint, int cupType);
    // A replayed target whose red line is known. Null on failure.
    static CupRectangle* create(int width, int height, zubrel::Drink* drink, int redLine,
                                bool skipHint);

    bool addSuccessHint(bool skipHint) override;
    bool initOutline() override;
    bool initDrink() override;
    void reset() override;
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
    engine::Node* getContainer() const { return glass_.container; }
    // The drink clip, hidden once the cup is tilted past the vertical.
    engine::ClippingNode* getDrinkClip() const { return glass_.drinkClip; }

  protected:
    float rimOverhang() const override;

  private:
    engine::LayerColor* drinkStencil_ = nullptr;
    // The end of the last fill touch, settled by endFillByTouch.
    cups::TouchFill::End fillEnd_;
};
