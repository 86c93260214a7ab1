// A node that shows UTF-8 text in a TTF/OTF font, measured with the real font even headless.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/node_mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/text/text_layout.h"

namespace engine {

// Text drawn as glyph quads from the font's atlas. Anchor (0.5, 0.5). Glyphs the font lacks
// come from the system font when it has them, and are skipped otherwise.
class Label : public Node {
  public:
    // A label in the font file (found through the search paths); null when it cannot load.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, Size dimensions = {},
                                TextHAlignment horizontal = TextHAlignment::Left,
                                TextVAlignment vertical = TextVAlignment::Top);
    // A label in the named font: the font file when the name is an existing file, else the
    // system font file. Null when neither loads.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, Size dimensions = {},
                                       TextHAlignment horizontal = TextHAlignment::Left,
                                       TextVAlignment vertical = TextVAlignment::Top);

    // The font file standing in for system fonts and for glyphs a label's font lacks.
    static void setSystemFontFile(const std::string& fontFile);
    static const std::string& getSystemFontFile();

    using Node::init;
    bool init(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
              TextHAlignment horizontal, TextVAlignment vertical);

    // The text, UTF-8.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Number of characters (code points) in the text.
    std::size_t getStringLength() const { return codePoints_.size(); }

    // Switches to another font file; false (logged, font kept) when it cannot load.
    bool setTTFFontFile(const std::string& fontFile);
    const std::string& getTTFFontFile() const { return fontFile_; }
    // Switches font by name, resolved as in createWithSystemFont.
    bool setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontFile_; }

    // Font size in design units; false (logged, size kept) when the font cannot take it.
    bool setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    // Lowers the font size a unit at a time, not below `minimumSize`, until the drawn text fits
    // `room` (a zero side is unbounded), inside the fixed area when there is one, with no word
    // split. True when it fits in the end.
    bool shrinkToFit(Size room, float minimumSize);
    // Whether the drawn text fits `room` as shrinkToFit understands it.
    bool fits(Size room) const;

    // Colour and alpha of the glyphs, multiplied by the node's displayed colour and opacity.
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }

    // An edge of `width` design units round every glyph, drawn behind the glyphs of the whole
    // text (so a neighbour's edge never covers a letter); a zero width or alpha switches it off.
    void enableOutline(Color4B color, float width);
    // A copy of the glyphs behind them (and behind the outline), moved by `offset`; a zero
    // alpha switches it off.
    void enableShadow(Color4B color, Vec2 offset);
    float getOutlineWidth() const { return outlineColor_.a > 0 ? outlineWidth_ : 0; }

    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return horizontal_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vertical_; }
    void setAlignment(TextHAlignment horizontal, TextVAlignment vertical);

    // A fixed text area: a positive width wraps lines inside it, a positive height fixes the
    // content height; zero means "as measured".
    void setDimensions(Size dimensions);
    void setDimensions(float width, float height) { setDimensions(Size{width, height}); }
    Size getDimensions() const { return dimensions_; }

    // Lines after wrapping, and the font's line height.
    std::size_t getLineCount() const { return layout_.lineCount(); }
    float getLineHeight() const;
    // Characters left out for want of a glyph, and words split because no line break fitted.
    std::size_t getMissingGlyphCount() const { return layout_.missingGlyphCount(); }
    std::size_t getSplitWordCount() const { return layout_.splitWordCount(); }
    // Where the glyphs are drawn, in node space (empty for no visible glyph): the ink, which
    // may reach past the content size when the text does not fit its fixed area. It takes in
    // the outline and the shadow.
    Rect getGlyphBounds() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    // Loads the font (and the system font as fallback) at the size; false when it cannot.
    bool loadFonts(const std::string& fontFile, float size);
    void relayout();
    // The glyphs of one font on one atlas page: their quads, and the page height their texture
    // coordinates were computed for (the last page grows when any label adds glyphs).
    struct FontMesh {
        Font* font = nullptr;
        int page = 0;
        NodeMesh mesh;
        int atlasHeight = 0;
    };

    // Rebuilds the glyph quads of each font and atlas page in node space, with the page sizes
    // they use; done when drawn, so changes between two frames and labels never drawn cost no
    // quads.
    void buildMeshes();
    // Fills the mesh with the shadow, outline and letters of its font's glyphs on its page.
    void addQuads(FontMesh& target);
    // Adds one quad per glyph of the mesh's font and page, moved by `offset`, in `color`;
    // false when full.
    bool addGlyphQuads(FontMesh& target, Vec2 offset, Color4B color);
    bool meshesOutdated() const;

    std::string text_;
    std::u32string codePoints_;
    std::string fontFile_;
    float fontSize_ = 0;
    RefPtr<Font> font_;
    RefPtr<Font> fallback_;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 0};
    float outlineWidth_ = 0;
    Color4B shadowColor_{0, 0, 0, 0};
    Vec2 shadowOffset_;
    TextHAlignment horizontal_ = TextHAlignment::Left;
    TextVAlignment vertical_ = TextVAlignment::Top;
    Size dimensions_;
    TextLayout layout_;
    // The label's font first, then the fallback; each by page.
    std::vector<FontMesh> meshes_;
    bool meshesStale_ = true;
};

}  // namespace engine
