// What the two glasses on a stem share: stem, foot, rim, the rendered glass, the drink clip,
// the spill and the hint, all measured from the top of the stem.
#pragma once

#include <vector>

#include "cups/cup.h"
#include "cups/glass_nodes.h"
#include "cups/overflow.h"
#include "cups/spill_display.h"
#include "engine/draw/clipping_node.h"
#include "engine/draw/draw_node.h"
#include "engine/draw/layer_color.h"

// Base of the bowl and the goblet, target shapes only. The node origin is at the foot's
// height on the right wall's centre line; the stem is getCupHeight() tall.
class StemmedCup : public Cup {
  public:
    using Cup::init;
    // The lines initialiser: size, stem height, drink and lines.
    virtual bool init(int width, int height, int cupHeight, zubrel::Drink* drink, bool hasLines,
                      bool easyLines, bool skipHint);

    bool addSuccessHint(bool skipHint) override;
    float getCupHeight() const override;
    void initOverflow(float sourceArea, float duration) override;
    void reset() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void fillBySwap(float area, float time) override;
    SwapResult computeResult(float area) override;
    void hideRedLine() override;

    // The integer half of the width argument (the bowl's radius, the V's half width).
    float getHalfWidth() const { return halfWidth_; }
    // The drink layer, whose top edge is the drawn surface.
    engine::LayerColor* getDrinkLayer() const { return glass_.drinkLayer; }
    // The spill pieces (empty before initOverflow).
    const cups::SpillDisplay& getSpill() const { return glass_.spill; }

  protected:
    // The replayed cup's initialiser: the rim is the height, the red line as recorded.
    bool initReplayed(int width, int height, int cupHeight, zubrel::Drink* drink, float redLine,
                      bool skipHint);
    // Builds the shape's geometry for the final height and sets the capacity.
    virtual void buildGeometry() = 0;
    // The drawn state after `area` has poured in by pour time `time`.
    virtual cups::FillFrame fillFrame(float area, float time) const = 0;
    // The level the verdict uses for `area`.
    virtual float resultLevel(float area) const = 0;
    // The spill plan of a pour.
    virtual cups::OverflowPlan planOverflow(float sourceArea, float duration) const = 0;
    // Height of the small bulge's foot above the rim.
    virtual float smallBulgeLift() const = 0;
    // The bowl's outer shape from its foot to just over the rim: the spill runs down inside it.
    virtual std::vector<engine::Vec2> spillSilhouette() const = 0;

    // The drink clip over `stencil` holding the drink layer of the given size and place.
    bool addDrink(engine::DrawNode* stencil, engine::Size layerSize, engine::Vec2 layerPosition);
    // Adds rim, stem and foot to the shape's outline pieces, renders the glass and adds the
    // container holding the glass clip, `tint` (may be null) and the highlight.
    bool addGlass(engine::Node* outline, engine::DrawNode* tint);
    // The red line, z-order 1, named "RedLine", at a placement the shape computes.
    bool addRedLine(engine::Size size, engine::Vec2 position);

    float halfWidth_ = 0;
    float cupHeight_ = 0;
    cups::GlassNodes glass_;
    engine::DrawNode* drinkStencil_ = nullptr;
    // Where the drink layer was built, which reset goes back to.
    float drinkLayerX_ = 0;
};
