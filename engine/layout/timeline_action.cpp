/*
 * Plays keyframe tracks by keeping one fractional frame position and writing each track's value
 * there to its node. startWithTarget resolves the track paths in order, so nodes_[i] always
 * belongs to tracks_[i], and step advances the position by elapsed time times the frame rate.
 * Playing may be requested before the action starts: apply then has no nodes to write to, and
 * startWithTarget shows the frame.
 */
#include "engine/layout/timeline_action.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {

namespace {

// The track's value at a (fractional) frame.
Vec2 valueAt(const TimelineTrack& track, float frame) {
    const auto& keys = track.keys;
    // Finds the first key after the frame. With keys at 0 (x 100) and 10 (x 200), frame 2.5 gives
    // t = 0.25 and x = 125; a frame exactly on a key gives that key's value. The list must not be
    // empty, or `next` would be read at its end.
    auto next = std::find_if(keys.begin(), keys.end(), [frame](const TimelineTrack::Key& key) {
        return static_cast<float>(key.frame) > frame;
    });
    if (next == keys.begin()) {
        return next->value;
    }
    const TimelineTrack::Key& previous = *(next - 1);
    if (next == keys.end() || track.property == TimelineTrack::Property::Visible) {
        return previous.value;
    }
    const float t = (frame - static_cast<float>(previous.frame)) /
                    static_cast<float>(next->frame - previous.frame);
    return {previous.value.x + (next->value.x - previous.value.x) * t,
            previous.value.y + (next->value.y - previous.value.y) * t};
}

void applyValue(Node& node, TimelineTrack::Property property, Vec2 value) {
    switch (property) {
        case TimelineTrack::Property::Position:
            node.setPosition(value);
            break;
        case TimelineTrack::Property::Scale:
            node.setScale(value.x, value.y);
            break;
        case TimelineTrack::Property::Rotation:
            node.setRotation(value.x);
            break;
        case TimelineTrack::Property::Opacity:
            // Clamping comes before the narrowing, since 300 would otherwise wrap to 44.
            node.setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value.x), 0L, 255L)));
            break;
        case TimelineTrack::Property::Visible:
            node.setVisible(value.x != 0);
            break;
    }
}

}  // namespace

TimelineAction* TimelineAction::create(float framesPerSecond, std::vector<TimelineTrack> tracks) {
    return engine::create<TimelineAction>(framesPerSecond, std::move(tracks));
}

bool TimelineAction::init(float framesPerSecond, std::vector<TimelineTrack> tracks) {
    // Written as a negation so that NaN is refused too. Empty tracks are refused because valueAt
    // and getLastFrame read a key unconditionally.
    if (!(framesPerSecond > 0) ||
        std::any_of(tracks.begin(), tracks.end(), [](const auto& t) { return t.keys.empty(); })) {
        return false;
    }
    fps_ = framesPerSecond;
    tracks_ = std::move(tracks);
    return true;
}

int TimelineAction::getLastFrame() const {
    int last = 0;
    for (const auto& track : tracks_) {
        last = std::max(last, track.keys.back().frame);
    }
    return last;
}

int TimelineAction::getCurrentFrame() const {
    return static_cast<int>(std::floor(frame_));
}

void TimelineAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    nodes_.clear();
    for (const auto& track : tracks_) {
        // A path that finds nothing still adds an entry, which keeps the indices in step.
        nodes_.emplace_back(track.nodePath.empty() ? target
                                                   : target->getChildByPath(track.nodePath));
    }
    if (playing_ || finished_) {
        apply();
    }
}

void TimelineAction::gotoFrameAndPlay(int start, int end, bool loop) {
    start_ = std::max(start, 0);
    // An end before the start shrinks the range to one frame: 10 to 5 becomes 10 to 10.
    end_ = std::max(end, start_);
    loop_ = loop;
    frame_ = static_cast<float>(start_);
    playing_ = true;
    finished_ = false;
    apply();
}

void TimelineAction::gotoFrameAndPause(int frame) {
    frame_ = static_cast<float>(std::max(frame, 0));
    playing_ = false;
    finished_ = false;
    apply();
}

void TimelineAction::step(float dt) {
    if (!playing_) {
        return;
    }
    frame_ += dt * fps_;
    const auto end = static_cast<float>(end_);
    if (frame_ >= end) {
        if (loop_ && end_ > start_) {
            // Carries the overshoot into the next round: in the range 10 to 20, frame 23 becomes
            // 10 + fmod(13, 10) = 13. The test for a non-empty range avoids fmod by zero, which
            // gives NaN.
            frame_ = static_cast<float>(start_) + std::fmod(frame_ - static_cast<float>(start_),
                                                            end - static_cast<float>(start_));
        } else {
            frame_ = end;
            playing_ = false;
            // Looping over a single frame never ends; a range played once does.
            finished_ = !loop_;
        }
    }
    apply();
}

void TimelineAction::apply() const {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (Node* node = nodes_[i].get()) {
            applyValue(*node, tracks_[i].property, valueAt(tracks_[i], frame_));
        }
    }
}

}  // namespace engine
