/*
 * Finds animations and armatures by exact name with a linear scan that returns the first match.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>

namespace engine::skeleton {

const AnimationData* ArmatureData::animation(const std::string& animationName) const {
    const auto found =
        std::find_if(animations.begin(), animations.end(),
                     [&](const AnimationData& a) { return a.name == animationName; });
    // The pointer aims into the vector, so adding animations later can leave it dangling.
    return found == animations.end() ? nullptr : &*found;
}

const ArmatureData* SkeletonData::armature(const std::string& armatureName) const {
    const auto found = std::find_if(armatures.begin(), armatures.end(),
                                    [&](const ArmatureData& a) { return a.name == armatureName; });
    return found == armatures.end() ? nullptr : &*found;
}

}  // namespace engine::skeleton
