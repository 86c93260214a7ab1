// The bowl on a stem: straight sides over a half-disc bottom; a target shape only.
#pragma once

#include <optional>

#include "cups/circle_geometry.h"
#include "cups/stemmed_cup.h"

// Walls 14 thick centred on x = -2 radius and x = 0; the round bottom has radius
// `radius` - 7 about (-radius, cupHeight + radius + 7).
class CupCircle : public StemmedCup {
  public:
    // A fresh target. Null on failure.
    static CupCircle* create(int width, int height, int cupHeight, zubrel::Drink* drink,
                             bool hasLines, bool easyLines, bool skipHint);
    // A replayed target with its recorded (unrounded) red line. Null on failure.
    static CupCircle* create(int width, int height, int cupHeight, zubrel::Drink* drink,
                             float redLine, bool skipHint);

    using StemmedCup::init;
    // The red-line initialiser.
    virtual bool init(int width, int height, int cupHeight, zubrel::Drink* drink, float redLine,
                      bool skipHint);

    void computeLinesPos(bool easyLines) override;
    bool initOutline() override;
    bool initDrink() override;

    // The bowl's radius.
    float getRadius() const { return halfWidth_; }

  protected:
    void buildGeometry() override;
    cups::FillFrame fillFrame(float area, float time) const override;
    float resultLevel(float area) const override;
    cups::OverflowPlan planOverflow(float sourceArea, float duration) const override;
    float smallBulgeLift() const override { return 5; }
    std::vector<engine::Vec2> spillSilhouette() const override;

  private:
    std::optional<cups::CircleGeometry> geometry_;
};
