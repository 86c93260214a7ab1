// Actions that change one property of the target over their duration.
#pragma once

#include <cstdint>

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

// Moves by a displacement from wherever the target is when it starts.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, Vec2 delta);
    bool init(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 delta_;
    Vec2 start_;
};

// Moves to a position.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, Vec2 position);
    bool init(float duration, Vec2 position);
    void startWithTarget(Node* target) override;

  private:
    Vec2 end_;
};

// Scales to the given x and y factors.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the current scale by the given factors.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
};

// Rotates clockwise by an angle in degrees.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float start_ = 0;
    float delta_ = 0;
};

// Rotates to an angle, the short way round.
class RotateTo : public RotateBy {
  public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;

  private:
    float end_ = 0;
};

// Changes opacity to a value; FadeIn and FadeOut are its two ends.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    uint8_t from_ = 0;
    uint8_t to_ = 0;
};

// Fades to full opacity.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
};

// Fades to transparent.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
};

// Waits.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
};

}  // namespace engine
