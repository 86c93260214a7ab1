// The scene node of a skeletal armature: slots drawn from the atlas on posed bones, playing
// named animations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/skeleton/armature_pose.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

// Shows an armature in its setup pose until an animation plays. The armature's origin sits
// at the node's position; the files' y-down space is turned y-up. Steps while on stage.
class ArmatureDisplay : public Node {
  public:
    // The armature (which must belong to `skeleton`) drawn with pictures from `atlas`.
    static ArmatureDisplay* create(std::shared_ptr<const SkeletonData> skeleton,
                                   const ArmatureData* armature,
                                   std::shared_ptr<const TextureAtlasData> atlas);
    using Node::init;
    bool init(std::shared_ptr<const SkeletonData> skeleton, const ArmatureData* armature,
              std::shared_ptr<const TextureAtlasData> atlas);

    // Starts the named animation from its first frame: `playTimes` runs, 0 for a loop.
    // False (logged, nothing changed) for an unknown name.
    bool play(const std::string& animationName, int playTimes = 0);
    // Freezes the current pose.
    void stop();
    // True while an animation runs (a loop always; N runs until the last one ends).
    bool isPlaying() const { return playing_; }
    // The animation most recently started, or "".
    const std::string& getLastAnimationName() const { return lastAnimation_; }
    bool hasAnimation(const std::string& animationName) const;
    const std::string& getArmatureName() const { return armature_->name; }
    const ArmaturePose& getPose() const { return *pose_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    // The picture a slot shows in the setup pose, or null.
    const SubTexture* resolve(const SlotData& slot) const;

    std::shared_ptr<const SkeletonData> skeleton_;
    const ArmatureData* armature_ = nullptr;
    std::shared_ptr<const TextureAtlasData> atlas_;
    std::unique_ptr<ArmaturePose> pose_;
    // Per slot, in draw order: its picture and the matrix placing the picture on its bone.
    std::vector<const SubTexture*> pictures_;
    std::vector<AffineTransform> displayMatrices_;
    std::vector<Vec2> pivots_;

    const AnimationData* animation_ = nullptr;
    std::string lastAnimation_;
    float time_ = 0;
    int playTimes_ = 0;
    bool playing_ = false;

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace engine::skeleton
