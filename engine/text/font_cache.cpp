/*
 * Finds or opens the font for a file name and size. The name is resolved to a full path first, so
 * different names for one file share an entry. A miss in the font map goes to the byte map, which
 * lets a second size of the same file skip the disk. Failures are logged and not cached, so a
 * later call tries again.
 */
#include "engine/text/font_cache.h"

#include "engine/app/process_state.h"

#include <cmath>

#include "engine/base/installation.h"
#include "engine/base/log.h"
#include "engine/resources/file_utils.h"

namespace engine {

FontCache* FontCache::getInstance() {
    return ProcessState::getInstance()->fonts();
}

Font* FontCache::getFont(const std::string& fontFile, float size) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
    // Font files ship with the program: one it cannot use is a broken installation.
    if (fullPath.empty()) {
        log("FontCache: font file %s not found", fontFile.c_str());
        if (!fontFile.empty()) {
            installation::reportBroken("the font " + fontFile + " is missing");
        }
        return nullptr;
    }
    // Sizes are compared in steps of 1/64: 12 and 12.004 both round to 768 and share one font.
    const std::pair<std::string, long> key{fullPath, std::lround(size * 64)};
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second.get();
    }
    std::shared_ptr<const FontFileData> data = fileData(fullPath);
    // Noted before the call below moves `data` away, since the failure branch still needs to know.
    const bool readable = data != nullptr;
    Font* font = readable ? Font::create(std::move(data), fullPath, size) : nullptr;
    if (!font) {
        log("FontCache: font file %s cannot be opened at size %g", fontFile.c_str(),
            static_cast<double>(size));
        // A size no font can take is the caller's fault, not the file's.
        if (!readable || size > 0) {
            installation::reportBroken("the font " + fontFile + " is damaged");
        }
        return nullptr;
    }
    fonts_.emplace(key, font);
    return font;
}

void FontCache::clear() {
    fonts_.clear();
    files_.clear();
}

void FontCache::forgetFaces() {
    fonts_.clear();
}

std::shared_ptr<const FontFileData> FontCache::fileData(const std::string& fullPath) {
    if (auto found = files_.find(fullPath); found != files_.end()) {
        return found->second;
    }
    auto bytes =
        std::make_shared<FontFileData>(FileUtils::getInstance()->getDataFromFile(fullPath));
    // An empty result counts as unreadable and is not stored.
    if (bytes->empty()) {
        return nullptr;
    }
    files_.emplace(fullPath, bytes);
    return bytes;
}

}  // namespace engine
