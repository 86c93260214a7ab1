/*
 * Computes where each bone lies at a given animation frame. A sample starts from the setup pose,
 * replaces the transform and alpha of bones that have a timeline, then combines local matrices
 * from parent to child. Nothing carries over from earlier samples, so frames can be sampled in any
 * order.
 */
#include "engine/skeleton/armature_pose.h"

#include <cmath>
#include <numbers>

namespace engine::skeleton {
namespace {

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

Transform mix(const Transform& a, const Transform& b, float t) {
    return {mix(a.x, b.x, t),         mix(a.y, b.y, t),           mix(a.skewX, b.skewX, t),
            mix(a.skewY, b.skewY, t), mix(a.scaleX, b.scaleX, t), mix(a.scaleY, b.scaleY, t)};
}

// Positions and skews add while scales multiply, so an offset scale of 1 keeps the setup scale.
Transform applyOffset(const Transform& setup, const Transform& offset) {
    return {setup.x + offset.x,         setup.y + offset.y,           setup.skewX + offset.skewX,
            setup.skewY + offset.skewY, setup.scaleX * offset.scaleX, setup.scaleY * offset.scaleY};
}

// The keyframe pair around `frame`: the offset and alpha between them.
void sampleTimeline(const Timeline& timeline, float frame, Transform& offset, float& alpha) {
    // Needs at least one keyframe, since the fallback at the end reads the last one.
    const std::vector<Keyframe>& frames = timeline.frames;
    float start = 0;
    for (std::size_t k = 0; k + 1 < frames.size(); ++k) {
        const float end = start + frames[k].duration;
        // With durations 10 and 5, frame 12 falls between the second and third keyframes at t =
        // (12 - 10) / 5 = 0.4. A keyframe of zero duration never passes this test for frames from
        // 0 up, so the division is by a positive number.
        if (frame < end) {
            const float t = (frame - start) / frames[k].duration;
            offset = mix(frames[k].offset, frames[k + 1].offset, t);
            alpha = mix(frames[k].alpha, frames[k + 1].alpha, t);
            return;
        }
        start = end;
    }
    offset = frames.back().offset;
    alpha = frames.back().alpha;
}

}  // namespace

AffineTransform toMatrix(const Transform& t) {
    const float skewX = radians(t.skewX);
    const float skewY = radians(t.skewY);
    // Equal skews make a plain rotation: 90 and 90 degrees at scale 1 give about 0, 1, -1, 0.
    return {t.scaleX * std::cos(skewY),
            t.scaleX * std::sin(skewY),
            -t.scaleY * std::sin(skewX),
            t.scaleY * std::cos(skewX),
            t.x,
            t.y};
}

// Keeps a reference to the armature, which must outlive the pose.
ArmaturePose::ArmaturePose(const ArmatureData& armature)
    : armature_(armature),
      locals_(armature.bones.size()),
      alphas_(armature.bones.size(), 1),
      matrices_(armature.bones.size()) {
    setToSetup();
}

void ArmaturePose::setToSetup() {
    resetToSetup();
    updateMatrices();
}

void ArmaturePose::resetToSetup() {
    for (std::size_t i = 0; i < locals_.size(); ++i) {
        locals_[i] = armature_.bones[i].transform;
        alphas_[i] = 1;
    }
}

void ArmaturePose::sample(const AnimationData& animation, float frame) {
    resetToSetup();
    for (const Timeline& timeline : animation.timelines) {
        Transform offset;
        float alpha = 1;
        sampleTimeline(timeline, frame, offset, alpha);
        const auto bone = static_cast<std::size_t>(timeline.bone);
        // The offset is relative to the setup transform, not to the previous sample, so repeated
        // sampling does not accumulate.
        locals_[bone] = applyOffset(armature_.bones[bone].transform, offset);
        alphas_[bone] = alpha;
    }
    updateMatrices();
}

void ArmaturePose::updateMatrices() {
    // Parents come first, so each parent's matrix is ready before its children need it.
    for (std::size_t i = 0; i < locals_.size(); ++i) {
        const int parent = armature_.bones[i].parent;
        const AffineTransform local = toMatrix(locals_[i]);
        // A negative parent marks a root, whose local matrix is already in armature space.
        matrices_[i] =
            parent < 0 ? local : matrices_[static_cast<std::size_t>(parent)].after(local);
    }
}

}  // namespace engine::skeleton
