// Skeleton and texture-atlas data as read from their XML files (see docs/skeleton-format.md).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace engine::skeleton {

// A 2D transform in the files' space: y grows downwards, angles are clockwise degrees. Equal
// skews are a rotation.
struct Transform {
    float x = 0;
    float y = 0;
    float skewX = 0;
    float skewY = 0;
    float scaleX = 1;
    float scaleY = 1;
};

// A bone: its parent (an earlier bone, or -1 for a root) and its setup pose relative to it.
struct BoneData {
    std::string name;
    int parent = -1;
    Transform transform;
};

// One picture a slot can show: a sub-texture name, placed by a transform around its pivot.
struct DisplayData {
    std::string name;
    Transform transform;
    // Pivot in pixels from the picture's top-left corner; the picture's centre when absent.
    bool hasPivot = false;
    Vec2 pivot;
};

// A slot: a picture attached to a bone, drawn in z order.
struct SlotData {
    std::string name;
    int bone = 0;
    float z = 0;
    // Index into displays shown in the setup pose; -1 shows nothing.
    int displayIndex = 0;
    std::vector<DisplayData> displays;
};

// A keyframe of a bone: an offset from the setup pose, and the alpha of the bone's slots.
struct Keyframe {
    // Frames until the next keyframe.
    float duration = 0;
    // Added to the setup pose (positions and skews) or multiplied into it (scales).
    Transform offset;
    float alpha = 1;
};

// The keyframes of one bone in one animation.
struct Timeline {
    int bone = 0;
    std::vector<Keyframe> frames;
};

// A named animation; times are in frames of the skeleton's frame rate.
struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;
};

// An armature: bones parents first, slots in draw order, animations.
struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<AnimationData> animations;

    // The animation with the name, or null.
    const AnimationData* animation(const std::string& animationName) const;
};

// The contents of one skeleton file.
struct SkeletonData {
    std::string name;
    float frameRate = 24;
    std::vector<ArmatureData> armatures;

    // The armature with the name, or null.
    const ArmatureData* armature(const std::string& armatureName) const;
};

// A picture inside an atlas image, optionally trimmed from a larger logical frame.
struct SubTexture {
    // Pixels in the atlas image, from its top-left corner.
    Rect region;
    // Where the region's top-left lies inside the logical frame, and the frame's size.
    Vec2 offsetInFrame;
    Size frameSize;
};

// The contents of one texture-atlas file and the texture of its image.
struct TextureAtlasData {
    std::string name;
    // The image file, relative to the atlas file's directory.
    std::string imagePath;
    std::map<std::string, SubTexture> subTextures;
    RefPtr<Texture> texture;
};

}  // namespace engine::skeleton
