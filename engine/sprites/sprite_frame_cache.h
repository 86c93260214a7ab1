// The process-wide table of sprite frames by name, filled from property-list atlases.
#pragma once

#include <map>
#include <string>

#include "engine/base/ref.h"
#include "engine/sprites/sprite_frame.h"

namespace engine {

class ProcessState;

// Atlas format read by addSpriteFramesWithFile (an XML property list, format 1 or 2):
//   "frames": dictionary of frame name -> dictionary
//       "frame"           "{{x,y},{w,h}}"  rect in the sheet, pixels, origin top-left; w and h
//                                         are the upright size even when rotated
//       "offset"          "{x,y}"          trimmed centre minus original centre, y up
//       "rotated"         bool             stored turned 90° clockwise (format 2; default false)
//       "sourceSize"      "{w,h}"          size before trimming
//       "sourceColorRect" "{{x,y},{w,h}}"  trimmed rect inside the original (read, not needed)
//   "metadata": dictionary
//       "format"          integer          1 or 2
//       "textureFileName" string           the sheet, next to the plist
//       "size"            "{w,h}"          sheet size (checked against the picture)
// Without "metadata"/"textureFileName" the sheet is the plist's name with ".png".
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // Loads every frame of the atlas; a name already present is replaced. False (logged) when
    // the plist or its sheet cannot be read or the plist is not an atlas; bad frames are
    // logged and skipped.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Adds or replaces one frame under a name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame, or null (logged) when no atlas has it.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // True when a frame of that name is loaded (no log).
    bool hasSpriteFrame(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Forgets every frame; sprites showing them keep theirs.
    void removeSpriteFrames();
    std::size_t size() const { return frames_.size(); }

  private:
    friend class engine::ProcessState;
    SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames_;
};

}  // namespace engine
