// The tilt of a pour over time: from the source's threshold angle to 95 degrees, linearly in
// game time, advanced by the pouring controller's 0.03 s tick.
#pragma once

namespace cups {

// The angle every pour ends at: 95 degrees, just past the vertical, in radians.
inline constexpr double kPourEndAngle = 1.658062789394613;
// Interval of the pour tick, in seconds.
inline constexpr float kPourTickSeconds = 0.03f;

// Where a pour stands; idle until started, done once its duration has elapsed.
class PourProgress {
  public:
    // The state after one tick.
    struct Step {
        float angle = 0;    // the source's tilt, in radians
        float elapsed = 0;  // seconds since the pour began, at most the duration
        bool done = false;  // this tick ended the pour; the verdict is due
    };

    // Starts (or restarts) a pour from `startAngle` lasting `duration` seconds.
    void start(float startAngle, float duration);
    // Advances by the frame time `dt`. The tick that reaches the duration ends the pour at
    // exactly 95 degrees; the angle is evaluated in double precision and stored as float.
    // Without a pour under way nothing moves and nothing is done.
    Step step(float dt);
    // Whether a pour is under way (started and not yet done).
    bool pouring() const { return pouring_; }

  private:
    float elapsed_ = 0;
    float duration_ = 0;
    float startAngle_ = 0;
    bool pouring_ = false;
};

}  // namespace cups
