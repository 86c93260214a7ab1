// The keyframe timeline of a layout file, played on the layout's root as an action.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

// One animated property of one node of the layout.
struct TimelineTrack {
    enum class Property { Position, Scale, Rotation, Opacity, Visible };
    // A value at a frame; one-number properties use x (visibility: non-zero is visible).
    struct Key {
        int frame = 0;
        Vec2 value;
    };
    // '/'-separated names below the root; "" is the root itself.
    std::string nodePath;
    Property property = Property::Position;
    // In increasing frame order, at least one.
    std::vector<Key> keys;
};

// Plays a frame range of the timeline on the node it runs on. Between keys values move in a
// straight line (visibility switches at its keys); before the first key a track holds its
// first value, after the last its last. Nothing moves until gotoFrameAndPlay or
// gotoFrameAndPause; a range played once leaves the end frame showing and the action done.
class TimelineAction : public Action {
  public:
    static TimelineAction* create(float framesPerSecond, std::vector<TimelineTrack> tracks);
    bool init(float framesPerSecond, std::vector<TimelineTrack> tracks);

    // Shows frame `start` and plays to `end`; with `loop` it starts over at `start` for ever.
    void gotoFrameAndPlay(int start, int end, bool loop);
    // Shows the frame and stops there.
    void gotoFrameAndPause(int frame);
    // The frame shown (whole frames).
    int getCurrentFrame() const;
    bool isPlaying() const { return playing_; }
    float getFramesPerSecond() const { return fps_; }
    // The last key frame of any track.
    int getLastFrame() const;

    void startWithTarget(Node* target) override;
    bool isDone() const override { return finished_; }
    void step(float dt) override;

  private:
    void apply() const;

    float fps_ = 60;
    std::vector<TimelineTrack> tracks_;
    // The node of each track, resolved when the action starts; null when missing.
    std::vector<WeakPtr<Node>> nodes_;
    float frame_ = 0;
    int start_ = 0;
    int end_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool finished_ = false;
};

}  // namespace engine
