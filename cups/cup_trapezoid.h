// The glass whose walls lean outward by 0.213 per point of height; a target shape only.
#pragma once

#include "cups/straight_cup.h"
#include "cups/trapezoid_geometry.h"
#include "engine/draw/draw_node.h"

// Interior at height y: x in [-width - 0.213 y, 0.213 y]; may have a barrier (cup type 3),
// whose area is added to the drink rather than taken from the capacity.
class CupTrapezoid : public StraightCup<cups::TrapezoidGeometry> {
  public:
    // A fresh target. Null on failure.
    static CupTrapezoid* create(int width, int height, zubrel::Drink* drink, bool hasLines,
                                bool easyLines, bool skipHint, int cupType);
    // A replayed target whose red line is known: no random lines, no barrier. Null on failure.
    static CupTrapezoid* create(int width, int height, zubrel::Drink* drink, int redLine,
                                bool skipHint);

    bool addSuccessHint(bool skipHint) override;
    bool initOutline() override;
    bool initDrink() override;
    void reset() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // How far each wall leans out at the rim (0 until the glass is built).
    float getTopExtra() const { return geometry_ ? geometry_->topExtra() : 0; }

  protected:
    float rimOverhang() const override;
    std::vector<engine::Vec2> spillSilhouette() const override;

  private:
    engine::DrawNode* drinkStencil_ = nullptr;
};
