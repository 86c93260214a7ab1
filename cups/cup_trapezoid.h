// The glass whose walls lean outward by 0.213 per point of height; a target shape only.
#pragma once

#include <optional>

#include "cups/barrier.h"
#include "cups/cup.h"
#include "cups/spill_display.h"
#include "cups/trapezoid_geometry.h"
#include "engine/draw/clipping_node.h"
#include "engine/draw/draw_node.h"
#include "engine/draw/layer_color.h"

// Interior at height y: x in [-width - 0.213 y, 0.213 y]; may have a barrier (cup type 3),
// whose area is added to the drink rather than taken from the capacity.
class CupTrapezoid : public Cup {
  public:
    // A fresh target. Null on failure.
    static CupTrapezoid* create(int width, int height, zubrel::Drink* drink, bool hasLines,
                                bool easyLines, bool skipHint, int cupType);
    // A replayed target whose red line is known: no random lines, no barrier. Null on failure.
    static CupTrapezoid* create(int width, int height, zubrel::Drink* drink, int redLine,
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
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void fillBySwap(float area, float time) override;
    SwapResult computeResult(float area) override;
    void hideRedLine() override;

    // How far each wall leans out at the rim.
    float getTopExtra() const { return topExtra_; }
    // The drink layer, whose top edge is the drawn surface.
    engine::LayerColor* getDrinkLayer() const { return drinkLayer_; }
    // The spill pieces (empty before initOverflow).
    const cups::SpillDisplay& getSpill() const { return spill_; }

  private:
    // Builds drink and glass and sets the geometry once the height is final.
    bool finishBuild();

    float topExtra_ = 0;
    engine::RefPtr<engine::Node> outline_;
    engine::LayerColor* glassLayer_ = nullptr;
    engine::ClippingNode* glassClip_ = nullptr;
    engine::Node* container_ = nullptr;
    engine::DrawNode* drinkStencil_ = nullptr;
    engine::LayerColor* drinkLayer_ = nullptr;
    engine::ClippingNode* drinkClip_ = nullptr;
    cups::SpillDisplay spill_;
    int cupType_ = 0;
    std::optional<cups::Barrier> barrier_;
    engine::Sprite* barrierSprite_ = nullptr;
    std::optional<cups::TrapezoidGeometry> geometry_;
};
