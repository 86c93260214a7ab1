// The pose of an armature: each bone's transform (setup pose or a sampled animation) and the
// matrices that place bones in armature space.
#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

// The matrix of a transform in the files' y-down space.
AffineTransform toMatrix(const Transform& t);

// Bone transforms, alphas and armature-space matrices for one armature.
class ArmaturePose {
  public:
    explicit ArmaturePose(const ArmatureData& armature);

    // Every bone in its setup pose, fully opaque.
    void setToSetup();
    // The setup pose moved by the animation at `frame` (0 to its duration): each keyframe
    // moves linearly to the next one; the last keyframe holds.
    void sample(const AnimationData& animation, float frame);

    // Bone transforms relative to their parents.
    const Transform& local(int bone) const { return locals_[static_cast<std::size_t>(bone)]; }
    // Bone matrices in armature space (y down).
    const AffineTransform& matrix(int bone) const {
        return matrices_[static_cast<std::size_t>(bone)];
    }
    // Alpha of the slots on the bone.
    float alpha(int bone) const { return alphas_[static_cast<std::size_t>(bone)]; }

  private:
    void resetToSetup();
    void updateMatrices();

    const ArmatureData& armature_;
    std::vector<Transform> locals_;
    std::vector<float> alphas_;
    std::vector<AffineTransform> matrices_;
};

}  // namespace engine::skeleton
