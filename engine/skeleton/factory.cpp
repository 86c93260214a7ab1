/*
 * Loads skeleton and atlas files into two maps keyed by data name and builds display nodes from
 * them. The two kinds meet by that name: an armature is drawn with the atlas stored under its
 * skeleton's name, so both must be loaded before buildArmatureDisplay() is called. A load that
 * fails is logged and leaves the maps as they were.
 */
#include "engine/skeleton/factory.h"

#include "engine/app/process_state.h"

#include <optional>

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/skeleton/texture_atlas_reader.h"

namespace engine::skeleton {
namespace {

// The directory part of a resource path, with its trailing '/', or "".
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // Keeps the slash so that a file name can be appended directly: "a/b.json" gives "a/", and
    // "b.json" gives "".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// False (logged) when a picture reaches outside the atlas image.
bool fitsTexture(const TextureAtlasData& atlas, const Texture& texture, const std::string& path) {
    const Size size = texture.getContentSize();
    for (const auto& [name, sub] : atlas.subTextures) {
        // A region may touch the border: one ending at 256 fits an image 256 wide.
        if (sub.region.maxX() > size.width || sub.region.maxY() > size.height) {
            log("skeleton::Factory: %s: SubTexture '%s' reaches outside the %gx%g image",
                path.c_str(), name.c_str(), static_cast<double>(size.width),
                static_cast<double>(size.height));
            return false;
        }
    }
    return true;
}

// Reads and parses a data file, named `name` or, when that is empty, by its own name;
// nullopt (logged with the file and the fault) otherwise.
template <typename Data>
std::optional<Data> readDataFile(const std::string& path, const std::string& name,
                                 std::optional<Data> (*reader)(const std::string&, std::string&)) {
    const std::string text = FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty()) {
        log("skeleton::Factory: %s is missing or empty", path.c_str());
        return std::nullopt;
    }
    std::string error;
    std::optional<Data> data = reader(text, error);
    if (!data) {
        log("skeleton::Factory: %s: %s", path.c_str(), error.c_str());
        return std::nullopt;
    }
    // The caller's name wins over the one in the file. One of them must be present, because the
    // name becomes the map key.
    if (!name.empty()) {
        data->name = name;
    }
    if (data->name.empty()) {
        log("skeleton::Factory: %s: no data name given and none in the file", path.c_str());
        return std::nullopt;
    }
    return data;
}

}  // namespace

Factory* Factory::getInstance() {
    return ProcessState::getInstance()->skeletons();
}

Factory::Factory()
    : loader_([](const std::string& imagePath) {
          return TextureCache::getInstance()->addImage(imagePath);
      }) {}

bool Factory::loadSkeletonFile(const std::string& path, const std::string& name) {
    // A known name returns before the file is read. Without a name this shortcut is impossible, as
    // the file's own name is known only after parsing.
    if (!name.empty() && skeletons_.contains(name)) {
        return true;
    }
    std::optional<SkeletonData> data = readDataFile(path, name, readSkeleton);
    if (!data) {
        return false;
    }
    // Copied first, because the next statement moves the data, name included, into the shared
    // object.
    const std::string key = data->name;
    // An entry already under this key is kept and the newly read data dropped; the call still
    // succeeds.
    skeletons_.try_emplace(key, std::make_shared<const SkeletonData>(std::move(*data)));
    return true;
}

bool Factory::loadTextureAtlasFile(const std::string& path, const std::string& name) {
    if (!name.empty() && atlases_.contains(name)) {
        return true;
    }
    std::optional<TextureAtlasData> atlas = readDataFile(path, name, readTextureAtlas);
    if (!atlas) {
        return false;
    }
    // The image path is relative to the atlas file: "ui/hero.json" naming "hero.png" loads
    // "ui/hero.png".
    const std::string imagePath = directoryOf(path) + atlas->imagePath;
    // An empty loader_ counts as a failed load, since calling an empty std::function would throw.
    Texture* texture = loader_ ? loader_(imagePath) : nullptr;
    if (!texture) {
        log("skeleton::Factory: %s: image %s cannot be loaded", path.c_str(), imagePath.c_str());
        return false;
    }
    // Checked before the atlas is stored, so an atlas that does not match its image never reaches
    // a display.
    if (!fitsTexture(*atlas, *texture, path)) {
        return false;
    }
    atlas->texture = texture;
    const std::string key = atlas->name;
    atlases_.try_emplace(key, std::make_shared<const TextureAtlasData>(std::move(*atlas)));
    return true;
}

ArmatureDisplay* Factory::buildArmatureDisplay(const std::string& armatureName,
                                               const std::string& dataName) {
    std::shared_ptr<const SkeletonData> skeleton;
    const ArmatureData* armature = nullptr;
    for (const auto& [key, data] : skeletons_) {
        // An empty dataName searches all skeletons, and the first in map order that has the
        // armature is taken. Pass a name when several share an armature name.
        if (dataName.empty() || key == dataName) {
            armature = data->armature(armatureName);
            if (armature) {
                skeleton = data;
                break;
            }
        }
    }
    if (!armature) {
        log("skeleton::Factory: no armature %s in skeleton data '%s'", armatureName.c_str(),
            dataName.c_str());
        return nullptr;
    }
    // The stored name equals the key the skeleton was filed under, so an atlas loaded under
    // another name is not found.
    const auto atlas = atlases_.find(skeleton->name);
    if (atlas == atlases_.end()) {
        log("skeleton::Factory: no texture atlas named %s for armature %s", skeleton->name.c_str(),
            armatureName.c_str());
        return nullptr;
    }
    return ArmatureDisplay::create(skeleton, armature, atlas->second);
}

void Factory::clear() {
    // Drops only the factory's own references; displays already built share ownership of their
    // data and keep working.
    skeletons_.clear();
    atlases_.clear();
}

}  // namespace engine::skeleton
