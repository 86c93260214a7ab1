/*
 * Turns a posed armature into one textured triangle list. init() works out each slot's picture,
 * display matrix and pivot once, in arrays that share their index with the armature's slots;
 * draw() combines them with the bone matrices and alphas of the pose. play() picks an animation
 * and samples its start, and update() converts elapsed seconds into a frame and samples again.
 * Animations therefore move and fade bones, while the picture of each slot stays the one chosen at
 * init.
 */
#include "engine/skeleton/armature_display.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine::skeleton {
namespace {

uint8_t toByte(float unit) {
    // Adding 0.5 before truncation rounds to the nearest value: 0.5 becomes 127.5 + 0.5 = 128. The
    // clamp keeps the result within a byte.
    return static_cast<uint8_t>(std::clamp(unit, 0.0F, 1.0F) * 255 + 0.5F);
}

// The files' y-down space turned into the node's y-up space.
Vec2 flipY(Vec2 p) {
    return {p.x, -p.y};
}

}  // namespace

ArmatureDisplay* ArmatureDisplay::create(std::shared_ptr<const SkeletonData> skeleton,
                                         const ArmatureData* armature,
                                         std::shared_ptr<const TextureAtlasData> atlas) {
    return engine::create<ArmatureDisplay>(std::move(skeleton), armature, std::move(atlas));
}

bool ArmatureDisplay::init(std::shared_ptr<const SkeletonData> skeleton,
                           const ArmatureData* armature,
                           std::shared_ptr<const TextureAtlasData> atlas) {
    if (!skeleton || !armature || !atlas) {
        log("ArmatureDisplay: needs a skeleton, an armature and an atlas");
        return false;
    }
    // Four corners per slot must stay addressable by 16-bit indices.
    if (armature->slots.size() > 65536 / 4) {
        log("ArmatureDisplay: armature %s has too many slots", armature->name.c_str());
        return false;
    }
    skeleton_ = std::move(skeleton);
    // Points into the skeleton data, which skeleton_ keeps alive for as long as this node exists.
    armature_ = armature;
    atlas_ = std::move(atlas);
    pose_ = std::make_unique<ArmaturePose>(*armature_);
    // Each slot adds one entry to every array, even when it shows no picture, so that index i
    // means the same slot everywhere.
    for (const SlotData& slot : armature_->slots) {
        const SubTexture* picture = resolve(slot);
        pictures_.push_back(picture);
        const bool shown = slot.displayIndex >= 0 &&
                           static_cast<std::size_t>(slot.displayIndex) < slot.displays.size();
        const DisplayData* display =
            shown ? &slot.displays[static_cast<std::size_t>(slot.displayIndex)] : nullptr;
        displayMatrices_.push_back(display ? toMatrix(display->transform)
                                           : AffineTransform::identity());
        Vec2 pivot;
        if (display && picture) {
            // The pivot is measured in the picture's full frame, not in the region stored in the
            // atlas. Without an explicit one the frame's centre serves: a 40x20 frame gives (20,
            // 10).
            pivot = display->hasPivot
                        ? display->pivot
                        : Vec2{picture->frameSize.width / 2, picture->frameSize.height / 2};
        }
        pivots_.push_back(pivot);
    }
    // Room for every slot's quad, so filling the list in draw() does not reallocate.
    vertices_.reserve(pictures_.size() * 4);
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        const auto base = static_cast<uint16_t>(i * 4);
        // Two triangles share the diagonal between corners 0 and 2. Slot 1 has base 4 and gets 4,
        // 5, 6, 6, 7, 4. The corner order must match the one in which draw() pushes vertices.
        for (const uint16_t corner : {0, 1, 2, 2, 3, 0}) {
            indices_.push_back(static_cast<uint16_t>(base + corner));
        }
    }
    return true;
}

const SubTexture* ArmatureDisplay::resolve(const SlotData& slot) const {
    // An index outside the displays leaves the slot empty without a log entry, unlike a picture
    // missing from the atlas. Both give null, which draw() skips.
    if (slot.displayIndex < 0 ||
        static_cast<std::size_t>(slot.displayIndex) >= slot.displays.size()) {
        return nullptr;
    }
    const std::string& name = slot.displays[static_cast<std::size_t>(slot.displayIndex)].name;
    const auto found = atlas_->subTextures.find(name);
    if (found == atlas_->subTextures.end()) {
        log("ArmatureDisplay: armature %s, slot %s: picture %s is not in atlas %s",
            armature_->name.c_str(), slot.name.c_str(), name.c_str(), atlas_->name.c_str());
        return nullptr;
    }
    return &found->second;
}

bool ArmatureDisplay::play(const std::string& animationName, int playTimes) {
    const AnimationData* animation = armature_->animation(animationName);
    if (!animation) {
        log("ArmatureDisplay: armature %s has no animation %s", armature_->name.c_str(),
            animationName.c_str());
        return false;
    }
    animation_ = animation;
    lastAnimation_ = animationName;
    time_ = 0;
    // A negative count becomes 0 and so loops.
    playTimes_ = std::max(playTimes, 0);
    playing_ = true;
    // Sampled at once, so the first frame shows even if draw() runs before the next update().
    pose_->sample(*animation_, 0);
    return true;
}

void ArmatureDisplay::stop() {
    // The pose is left alone, so draw() goes on showing the last sampled frame.
    playing_ = false;
}

bool ArmatureDisplay::hasAnimation(const std::string& animationName) const {
    return armature_->animation(animationName) != nullptr;
}

void ArmatureDisplay::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ArmatureDisplay::update(float dt) {
    // Also guards animation_, which stays null until a play() succeeds.
    if (!playing_) {
        return;
    }
    time_ += dt;
    const float duration = animation_->duration;
    float frame = time_ * skeleton_->frameRate;
    // At 24 frames per second, two runs of a 12-frame animation end at frame 24, after one second;
    // at 0.75 seconds frame 18 wraps to 6. The end is set to the duration because fmod would jump
    // back to frame 0. A finite animation of zero duration ends on its first update.
    if (playTimes_ > 0 && frame >= duration * static_cast<float>(playTimes_)) {
        frame = duration;
        playing_ = false;
    } else if (duration > 0) {
        frame = std::fmod(frame, duration);
    } else {
        frame = 0;
    }
    pose_->sample(*animation_, frame);
}

void ArmatureDisplay::draw(Renderer& renderer, const AffineTransform& transform) {
    const Texture* texture = atlas_->texture.get();
    if (!texture) {
        return;
    }
    const auto textureWidth = static_cast<float>(texture->getPixelsWide());
    const auto textureHeight = static_cast<float>(texture->getPixelsHigh());
    const bool premultiplied = texture->hasPremultipliedAlpha();
    const Color3B tint = getDisplayedColor();
    const float opacity = static_cast<float>(getDisplayedOpacity()) / 255;
    vertices_.clear();
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        const SubTexture* picture = pictures_[i];
        const int bone = armature_->slots[i].bone;
        const float alpha = opacity * pose_->alpha(bone);
        if (!picture || alpha <= 0) {
            continue;
        }
        // Premultiplied textures need the tint scaled by alpha as well: a full channel at alpha
        // 0.5 becomes 128. Otherwise alpha goes into the fourth component alone.
        const float scale = premultiplied ? alpha : 1;
        const Color4B color{toByte(tint.r / 255.0F * scale), toByte(tint.g / 255.0F * scale),
                            toByte(tint.b / 255.0F * scale), toByte(alpha)};
        // The display matrix applies first, placing the picture on its bone; the bone matrix then
        // takes it into armature space.
        const AffineTransform place = pose_->matrix(bone).after(displayMatrices_[i]);
        const Rect& region = picture->region;
        // Shifts the region so that the pivot lands on the origin: an offset of 3 and a pivot of
        // 20 put the left edge at -17.
        const float left = picture->offsetInFrame.x - pivots_[i].x;
        const float top = picture->offsetInFrame.y - pivots_[i].y;
        const float right = left + region.size.width;
        const float bottom = top + region.size.height;
        const float u0 = region.minX() / textureWidth;
        const float v0 = region.minY() / textureHeight;
        const float u1 = region.maxX() / textureWidth;
        const float v1 = region.maxY() / textureHeight;
        const auto corner = [&](float x, float y) {
            // The flip comes after the bone matrices, which work y-down, and before the node's
            // transform, which expects y-up.
            return transform.apply(flipY(place.apply({x, y})));
        };
        vertices_.push_back({corner(left, bottom), {u0, v1}, color});
        vertices_.push_back({corner(right, bottom), {u1, v1}, color});
        vertices_.push_back({corner(right, top), {u1, v0}, color});
        vertices_.push_back({corner(left, top), {u0, v0}, color});
    }
    if (vertices_.empty()) {
        return;
    }
    // Skipped slots leave no gap in the vertices, so a prefix of the prepared indices always fits:
    // three visible quads are 12 vertices and use the first 18 indices.
    renderer.drawTriangles(texture, vertices_, std::span(indices_).first(vertices_.size() / 4 * 6),
                           premultiplied ? BlendMode::Premultiplied : BlendMode::Alpha);
}

}  // namespace engine::skeleton
