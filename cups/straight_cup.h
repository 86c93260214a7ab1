// What the two straight-walled glasses share: a barrier that may stand on the bottom, the
// straight lines, the drink and glass nodes, the spill, and a geometry of the shape's kind.
#pragma once

#include <optional>
#include <vector>

#include "cups/barrier.h"
#include "cups/cup.h"
#include "cups/glass_nodes.h"
#include "cups/spill_display.h"
#include "engine/draw/clipping_node.h"
#include "engine/draw/layer_color.h"

// `Geometry` is built from (width, height, barrier) once the height is final; instantiated for
// the rectangle's and the trapezoid's geometry.
template <typename Geometry>
class StraightCup : public Cup {
  public:
    using Cup::init;
    // The red-line initialiser.
    bool init(int width, int height, zubrel::Drink* drink, int redLine, bool skipHint) override;
    // The type initialiser: draws barrier and lines, then builds drink and glass.
    virtual bool init(int width, int height, zubrel::Drink* drink, bool hasLines, bool easyLines,
                      bool skipHint, int cupType);

    void computeLinesPos(bool easyLines) override;
    void initBarrier() override;
    void initOverflow(float sourceArea, float duration) override;
    void fillBySwap(float area, float time) override;
    SwapResult computeResult(float area) override;
    void hideRedLine() override;

    // The drink layer, whose top edge is the drawn surface.
    engine::LayerColor* getDrinkLayer() const { return glass_.drinkLayer; }
    // The spill pieces (empty before initOverflow).
    const cups::SpillDisplay& getSpill() const { return glass_.spill; }
    // The barrier drawn for cup type 3.
    const std::optional<cups::Barrier>& getBarrier() const { return barrier_; }

  protected:
    // How far the glass reaches right of the interior's bottom-right corner at the rim.
    virtual float rimOverhang() const = 0;
    // The glass's outer shape the spill stays inside; empty for a rectangle (the spill layer).
    virtual std::vector<engine::Vec2> spillSilhouette() const { return {}; }

    cups::GlassNodes glass_;
    int cupType_ = 0;
    std::optional<cups::Barrier> barrier_;
    engine::Sprite* barrierSprite_ = nullptr;
    // Built for the final height, before the drink and glass that are drawn from it.
    std::optional<Geometry> geometry_;

  private:
    // Sets the geometry and capacity, then builds drink and glass.
    bool finishBuild();
};
