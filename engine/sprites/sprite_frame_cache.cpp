/*
 * Turns a property-list atlas into named SpriteFrames and hands them out by name.
 * addSpriteFramesWithFile resolves the plist, checks its shape and format, loads the sheet, then
 * builds and stores the frames one entry at a time. Failures up to the loading of the sheet leave
 * the table as it was; after that a bad entry costs just itself. The table holds a RefPtr to each
 * frame, while lookups give out plain pointers.
 */
#include "engine/sprites/sprite_frame_cache.h"

#include "engine/app/process_state.h"

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/sprites/atlas_strings.h"

namespace engine {

namespace {

// The pointer leads into map, so it is valid only while that map lives and keeps the entry.
const Value* member(const ValueMap& map, const char* key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

std::string stringMember(const ValueMap& map, const char* key) {
    // A value of another type counts as missing, so callers test one empty result for both.
    const Value* value = member(map, key);
    return value && value->type() == Value::Type::String ? value->asString() : std::string();
}

// The sheet named by the metadata, next to the plist; else the plist's own name as ".png".
std::string sheetPath(const std::string& plistPath, const ValueMap& root) {
    std::string name;
    if (const Value* metadata = member(root, "metadata");
        metadata && metadata->type() == Value::Type::Map) {
        name = stringMember(metadata->asMap(), "textureFileName");
    }
    const std::size_t slash = plistPath.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : plistPath.substr(0, slash + 1);
    if (name.empty()) {
        const std::size_t dot = plistPath.find_last_of('.');
        // A dot before the last slash belongs to a directory: "a.b/menu" keeps its whole path and
        // becomes "a.b/menu.png", while "a.b/menu.plist" loses its extension.
        const std::string stem =
            dot == std::string::npos || (slash != std::string::npos && dot < slash)
                ? plistPath
                : plistPath.substr(0, dot);
        return stem + ".png";
    }
    return dir + name;
}

int atlasFormat(const ValueMap& root) {
    const Value* metadata = member(root, "metadata");
    if (!metadata || metadata->type() != Value::Type::Map) {
        return 2;
    }
    const Value* format = member(metadata->asMap(), "format");
    return format ? format->asInt() : 2;
}

// A sheet of another size than the atlas says was packed for other frames.
void checkSheetSize(const std::string& plist, const ValueMap& root, const Texture& sheet) {
    const Value* metadata = member(root, "metadata");
    if (!metadata || metadata->type() != Value::Type::Map) {
        return;
    }
    const auto size = parseAtlasSize(stringMember(metadata->asMap(), "size"));
    // A mismatch is just logged and loading goes on; a size that does not parse skips the
    // comparison.
    if (size && !(*size == sheet.getContentSize())) {
        log("SpriteFrameCache: %s says its sheet is %gx%g, the picture is %dx%d", plist.c_str(),
            size->width, size->height, sheet.getPixelsWide(), sheet.getPixelsHigh());
    }
}

SpriteFrame* frameFromEntry(Texture* sheet, const ValueMap& entry) {
    const auto rect = parseAtlasRect(stringMember(entry, "frame"));
    const auto offset = parseAtlasPoint(stringMember(entry, "offset"));
    const auto original = parseAtlasSize(stringMember(entry, "sourceSize"));
    // These three fields are required, while a missing "rotated" means upright. The null makes the
    // caller report the entry as malformed.
    if (!rect || !offset || !original) {
        return nullptr;
    }
    const Value* rotated = member(entry, "rotated");
    return SpriteFrame::create(sheet, *rect, rotated && rotated->asBool(), *offset, *original);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    return ProcessState::getInstance()->spriteFrames();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    if (full.empty()) {
        log("SpriteFrameCache: no atlas %s", plist.c_str());
        return false;
    }
    const ValueMap root = FileUtils::getInstance()->getValueMapFromFile(full);
    // frames points into root, which therefore has to stay alive until the loop below is done.
    const Value* frames = member(root, "frames");
    if (!frames || frames->type() != Value::Type::Map) {
        log("SpriteFrameCache: %s has no \"frames\" dictionary", plist.c_str());
        return false;
    }
    if (const int format = atlasFormat(root); format != 1 && format != 2) {
        log("SpriteFrameCache: %s has atlas format %d (1 or 2 expected)", plist.c_str(), format);
        return false;
    }
    // Reached after the plist has passed its checks, so a rejected atlas loads no picture. The
    // resolved path puts the sheet beside the plist actually found.
    Texture* sheet = TextureCache::getInstance()->addImage(sheetPath(full, root));
    if (!sheet) {
        log("SpriteFrameCache: the sheet of %s cannot be loaded", plist.c_str());
        return false;
    }
    checkSheetSize(plist, root, *sheet);
    for (const auto& [name, entry] : frames->asMap()) {
        SpriteFrame* frame =
            entry.type() == Value::Type::Map ? frameFromEntry(sheet, entry.asMap()) : nullptr;
        if (!frame) {
            log("SpriteFrameCache: frame %s in %s is malformed", name.c_str(), plist.c_str());
            // An earlier frame under this name stays, and the result is still true even if no
            // entry was usable.
            continue;
        }
        frames_[name] = frame;
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) {
        frames_[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        log("SpriteFrameCache: no frame %s", name.c_str());
        return nullptr;
    }
    // Borrowed from the table: a caller that keeps it needs its own RefPtr, as Sprite has, because
    // removal or replacement drops the table's reference.
    return found->second.get();
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return frames_.contains(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
}

}  // namespace engine
