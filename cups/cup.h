// The glass base class: drink amount, lines, the hold-to-fill timing and the verdict.
#pragma once

#include "cups/fill_cup_delegate.h"
#include "cups/overflow.h"
#include "cups/swap_result.h"
#include "cups/touch_fill.h"
#include "engine/base/clock.h"
#include "engine/base/ref.h"
#include "engine/base/weak_interface.h"
#include "engine/input/event_listener.h"
#include "engine/sprites/sprite.h"

namespace zubrel {
class Drink;
}

// A sprite without a texture whose children draw one glass. The interior lies left of the
// node origin (x from -width to 0); levels are heights above the inner bottom (for a glass on
// a stem, above the stem). Every operation has a harmless default the shapes override.
class Cup : public engine::Sprite {
  public:
    ~Cup() override;

    using engine::Sprite::init;
    // Initialiser of a fresh cup: size, drink and whether it is a target with lines. The
    // last two flags are for the shapes (easy red line, no success hint).
    virtual bool init(int width, int height, zubrel::Drink* drink, bool hasLines, bool easyLines,
                      bool skipHint);
    // Initialiser of a replayed cup whose red line is known; the rim is the height.
    virtual bool init(int width, int height, zubrel::Drink* drink, int redLine, bool skipHint);
    // Draws the rim and red line at random.
    virtual void computeLinesPos(bool easyLines);
    // Builds the arrow-and-word hint over the red line (and, in the shapes, the red line);
    // false when a picture or the font is missing.
    virtual bool addSuccessHint(bool skipHint);
    // Builds the glass picture; false when a picture is missing.
    virtual bool initOutline();
    // Builds the drink picture; false when it cannot be built.
    virtual bool initDrink();
    // Interior width.
    virtual float getWidth() const;
    // Interior height (the rim line once a target's lines are drawn).
    virtual float getHeight() const;
    // The lowest acceptable level.
    virtual float getRedLine() const;
    // Stem height; 0 for a glass without a stem.
    virtual float getCupHeight() const;
    // Stores the resting position and moves the cup there.
    virtual void setInitPosition(engine::Vec2 position);
    // Stores the offset from the resting position of the pivot the source tilts about.
    virtual void setSwapPosShift(engine::Vec2 offset);
    // The tilt pivot's offset from the resting position.
    virtual engine::Vec2 getSwapPosShift() const;
    // Prepares the spill picture for a pour of `sourceArea` lasting `duration` seconds.
    virtual void initOverflow(float sourceArea, float duration);
    // Stands the glass up again, empty-looking (the stored areas are kept).
    virtual void reset();
    // Shows the success hint, if there is one.
    virtual void showSuccessHint();
    // Draws and places the obstacle on the bottom.
    virtual void initBarrier();
    // Writes width, height and red line to the log.
    virtual void logdata();
    // Registers the touch listener, once.
    virtual void prepareTouch();
    // Touch handlers of the listener; began claims the touch.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // The 0.03 s fill tick while a touch is held.
    virtual void fillByTouch(float dt);
    // Speeds filling up after `successCount` successes.
    virtual void setFillSpeedBySuccessCount(int successCount);
    // Arms the cup for a fill by touch.
    virtual void startTouch();
    // Unregisters the touch listener.
    virtual void stopTouch();
    // Allows or refuses new fill touches.
    virtual void setTouchStateEnabled(bool enabled);
    // Ends the current touch (release, cancel or full cup); later calls are ignored.
    virtual void endTouch();
    // Settles the area of a fill that got past the hold delay and reports it.
    virtual void endFillByTouch();
    // The tilt, in radians, at which the drink first reaches the lip.
    virtual float computeThresholdAngle();
    // Tilts the cup by `angle` radians; returns the total area poured out so far.
    virtual float drainBySwap(float angle);
    // Shows `area` poured in by pour time `time` seconds.
    virtual void fillBySwap(float area, float time);
    // The verdict for `area` poured in.
    virtual SwapResult computeResult(float area);
    // Hides the success hint and the red line.
    virtual void hideRedLine();
    // Sets the opacity of the drink pictures.
    virtual void setCupOpacity(uint8_t opacity);
    // Fades the glass out over `duration` seconds.
    virtual void cupFadeOut(float duration);
    // Shows or hides the glass.
    virtual void showCup(bool visible);
    // Gives the glass its usual opacity back.
    virtual void resetCupColor();

    // Sets the listener of fill events (not owned; a listener that goes away is forgotten).
    void setDelegate(FillCupDelegate* delegate) { delegate_ = delegate; }
    // The verdict for a final level against this cup's rim and red line.
    SwapResult computeResultByHeight(float level) const;
    // Area poured in by the touch.
    float getAreaTotal() const { return areaTotal_; }
    // Capacity up to the rim.
    float getAreaTotalMax() const { return areaTotalMax_; }

  protected:
    Cup();

    // The hint node (arrow and word) centred over the interior, its middle half an arrow
    // above baseY + 8, bobbing and hidden; null when a picture or the font is missing.
    engine::Node* buildSuccessHint(float baseY);
    // Hides the hint for good once the poured drink stands at its line: it has been met, and
    // the word would only sit on the drink.
    void retireSuccessHintAt(float level);
    // Sets the capacity, for the fill and the verdict.
    void setAreaTotalMax(float areaTotalMax);
    // Hides the children named "SuccessText" and "RedLine", where present.
    void hideLinesByName();
    // The drink's colour; a cup without a drink shows the default drink.
    engine::Color4B drinkColor() const;

    float width_ = 0;
    float height_ = 0;
    zubrel::Drink* drink_ = nullptr;
    bool hasLines_ = false;
    float rimLine_ = 0;
    float redLine_ = 0;
    engine::Node* successHint_ = nullptr;
    engine::Vec2 initPosition_;
    engine::Vec2 swapPosShift_;
    engine::WeakInterface<FillCupDelegate> delegate_;
    // The spill prepared by initOverflow (area, drop, start time, picture).
    cups::OverflowPlan overflow_;
    engine::WallTime touchEnd_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    float areaTotalMax_ = 0;
    float areaTotal_ = 0;
    float areaRemain_ = 0;
    // The hold timing of a fill by touch: start time, the hold-delay flag, fill speed and
    // whether touches may start a fill.
    cups::TouchFill touchFill_{0};
};
