// Reads the skeleton XML subset described in docs/skeleton-format.md:
//   <dragonBones name frameRate>
//     <armature name>
//       <bone name [parent]> [<transform x y skX skY scX scY/>] </bone>
//       [<skin>] <slot name parent [z] [displayIndex]>
//                  <display name [type="image"]> [<transform ... pX pY/>] </display>
//                </slot> [</skin>]
//       <animation name [duration]>
//         <timeline name=bone> <frame duration> [<transform/>] [<colorTransform aM/>] </frame>
//       </animation>
// Everything else in the file is ignored.
#pragma once

#include <optional>
#include <string>

#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

// The skeleton in the XML text; nullopt with `error` saying what is wrong and where.
std::optional<SkeletonData> readSkeleton(const std::string& xml, std::string& error);

}  // namespace engine::skeleton
