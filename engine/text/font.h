// One font file at one size: metrics and glyph metrics through FreeType, glyphs in the shared
// glyph atlas.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"
#include "engine/text/glyph_atlas.h"

struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

// The bytes of a font file, shared by every size opened from it.
using FontFileData = std::vector<unsigned char>;

// Where a glyph sits relative to the pen, in design units (y up), and where it is packed.
struct GlyphInfo {
    // How far the pen moves after the glyph.
    float advance = 0;
    // From the pen on the baseline to the left and top edges of the bitmap.
    float bearingX = 0;
    float bearingY = 0;
    // Bitmap size in pixels (zero for blank glyphs such as spaces): the glyph's ink, whether or
    // not it could be packed.
    int width = 0;
    int height = 0;
    // Page and top-left of the bitmap in the atlas, when it is there; a glyph larger than an
    // atlas page is measured as usual but not drawn.
    bool inAtlas = false;
    AtlasSlot slot;
};

// One glyph of a shaped run: which glyph of the face, and where it goes relative to the pen.
struct ShapedGlyph {
    unsigned index = 0;
    float advance = 0;
    float offsetX = 0;
    float offsetY = 0;
};

// A FreeType face set to one pixel size. Glyphs are rendered into the atlas on first use.
class Font : public Ref {
  public:
    // Opens the face from the file's bytes (kept alive by the font); null when not a font.
    static Font* create(std::shared_ptr<const FontFileData> file, const std::string& path,
                        float size);
    bool init(std::shared_ptr<const FontFileData> file, const std::string& path, float size);
    ~Font() override;

    const std::string& getPath() const { return path_; }
    float getSize() const { return size_; }
    // Baseline-to-baseline distance.
    float getLineHeight() const { return lineHeight_; }
    // Distance from the top of a line to its baseline.
    float getAscender() const { return ascender_; }

    // True when the face maps the code point to a glyph.
    bool hasGlyph(char32_t codePoint) const;
    // The glyph's metrics (rendering it on first use); null when the face lacks it.
    const GlyphInfo* glyph(char32_t codePoint);
    // A glyph by its index in the face, as shaping returns them; null when it cannot be drawn.
    const GlyphInfo* glyphByIndex(unsigned index);
    // Shapes a run of text in one direction (joined Arabic letters, placed Thai marks) into
    // glyphs in visual order, left to right. Reuses `out`.
    void shape(std::u32string_view text, bool rightToLeft, std::vector<ShapedGlyph>& out);

    // An atlas page's texture with every glyph rendered into it so far (shared by all fonts).
    Texture* atlasTexture(int page) { return atlas_.texture(page); }
    int atlasWidth() const { return atlas_.width(); }
    int atlasHeight(int page) const { return atlas_.height(page); }

  private:
    const GlyphInfo* render(unsigned index, std::unique_ptr<GlyphInfo>& entry);

    std::shared_ptr<const FontFileData> file_;
    std::string path_;
    float size_ = 0;
    FT_FaceRec_* face_ = nullptr;
    float lineHeight_ = 0;
    float ascender_ = 0;
    // Missing glyphs are remembered as null entries so the face is asked once.
    std::unordered_map<char32_t, std::unique_ptr<GlyphInfo>> glyphs_;
    std::unordered_map<unsigned, std::unique_ptr<GlyphInfo>> glyphsByIndex_;
    hb_font_t* shaper_ = nullptr;
    GlyphAtlas& atlas_ = *GlyphAtlas::getInstance();
    bool oversizeReported_ = false;
};

}  // namespace engine
