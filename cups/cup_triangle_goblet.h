// The V-shaped goblet on a stem; a target shape only.
#pragma once

#include <optional>

#include "cups/goblet_geometry.h"
#include "cups/stemmed_cup.h"

// The V's apex is at (-halfWidth, cupHeight), its rim corners `height` above it at
// x = -2 halfWidth and x = 0.
class CupTriangleGoblet : public StemmedCup {
  public:
    // A fresh target. Null on failure.
    static CupTriangleGoblet* create(int width, int height, int cupHeight, zubrel::Drink* drink,
                                     bool hasLines, bool easyLines, bool skipHint);
    // A replayed target with its recorded red line. Null on failure.
    static CupTriangleGoblet* create(int width, int height, int cupHeight, zubrel::Drink* drink,
                                     int redLine, bool skipHint);

    using StemmedCup::init;
    // The red-line initialiser.
    virtual bool init(int width, int height, int cupHeight, zubrel::Drink* drink, int redLine,
                      bool skipHint);

    void computeLinesPos(bool easyLines) override;
    bool initOutline() override;
    bool initDrink() override;

  protected:
    void buildGeometry() override;
    cups::FillFrame fillFrame(float area, float time) const override;
    float resultLevel(float area) const override;
    cups::OverflowPlan planOverflow(float sourceArea, float duration) const override;
    float smallBulgeLift() const override { return 3; }
    std::vector<engine::Vec2> spillSilhouette() const override;

  private:
    std::optional<cups::GobletGeometry> geometry_;
};
