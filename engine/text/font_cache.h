// Shares fonts between labels: one Font per file and size, one copy of each file's bytes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/ref.h"
#include "engine/text/font.h"

namespace engine {

class ProcessState;

// Process-wide font cache. Main thread only.
class FontCache {
  public:
    // The process-wide instance.
    static FontCache* getInstance();

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font for a file found through the search paths, at a size; null (logged) when the
    // file is missing or not a font.
    Font* getFont(const std::string& fontFile, float size);

    // Forgets every font and file; fonts still used by labels live on with them.
    void clear();
    // Forgets every font (and the glyphs it rendered) but keeps the files' bytes.
    void forgetFaces();

  private:
    friend class engine::ProcessState;
    FontCache() = default;

    std::shared_ptr<const FontFileData> fileData(const std::string& fullPath);

    std::map<std::string, std::shared_ptr<const FontFileData>> files_;
    // Keyed by full path and size in 1/64 units.
    std::map<std::pair<std::string, long>, RefPtr<Font>> fonts_;
};

}  // namespace engine
