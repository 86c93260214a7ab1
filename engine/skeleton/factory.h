// Loads skeleton and texture-atlas files under data names and builds armature display nodes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/skeleton/armature_display.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {
class ProcessState;
}

namespace engine::skeleton {

// The process-wide skeleton factory. Main thread only.
class Factory {
  public:
    // Turns an atlas image's resource path into a texture; null when it cannot.
    using TextureLoader = std::function<Texture*(const std::string& imagePath)>;

    // The process-wide instance.
    static Factory* getInstance();

    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;

    // Reads a skeleton file under `name` (the file's own name when empty). A name already
    // loaded is kept as it is. False (logged with the file and the fault) on any error.
    bool loadSkeletonFile(const std::string& path, const std::string& name = {});
    // Reads a texture-atlas file and loads its image (relative to the file) under `name` (the
    // file's own name when empty). A name already loaded is kept. False (logged) on any error.
    bool loadTextureAtlasFile(const std::string& path, const std::string& name = {});

    // A new display of the armature from the skeleton data `dataName` (the first skeleton
    // that has it when empty), drawn from the atlas of the same name. Null (logged) when
    // either is missing.
    ArmatureDisplay* buildArmatureDisplay(const std::string& armatureName,
                                          const std::string& dataName = {});

    bool hasSkeleton(const std::string& name) const { return skeletons_.contains(name); }
    bool hasTextureAtlas(const std::string& name) const { return atlases_.contains(name); }

    // Replaces how atlas images are loaded (by default through the texture cache).
    void setTextureLoader(TextureLoader loader) { loader_ = std::move(loader); }
    // Forgets all data; displays already built keep theirs.
    void clear();

  private:
    friend class engine::ProcessState;
    Factory();

    std::map<std::string, std::shared_ptr<const SkeletonData>> skeletons_;
    std::map<std::string, std::shared_ptr<const TextureAtlasData>> atlases_;
    TextureLoader loader_;
};

}  // namespace engine::skeleton
