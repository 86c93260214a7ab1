// Plain glyph layout: line breaking inside a width, alignment, and the measured size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/text/font.h"

namespace engine {

// Horizontal placement of each line inside the text area.
enum class TextHAlignment { Left, Center, Right };
// Vertical placement of the block of lines inside a fixed-height area.
enum class TextVAlignment { Top, Center, Bottom };

// A visible glyph: the font whose atlas holds it, and its bitmap's top-left corner in text
// space (origin at the lower-left of the content box, y up).
struct PlacedGlyph {
    Font* font = nullptr;
    const GlyphInfo* glyph = nullptr;
    Vec2 topLeft;
};

// Lays text out glyph by glyph; lines with Arabic, Hebrew or Thai letters are shaped (joined
// letters, placed marks) and right-to-left runs are put in reading order. Reuses its buffers,
// so laying out text without those scripts again costs no allocation once they have grown.
class TextLayout {
  public:
    // `fonts` in priority order: each code point comes from the first font that has it and is
    // skipped when none has. Lines break at '\n', and inside a positive `dimensions.width`
    // where the line break style allows (setLineBreakStyle), or anywhere in a word wider than
    // the line.
    // The content size is the fixed dimensions where given, else the widest line by the
    // number of lines times the first font's line height.
    void layout(std::u32string_view text, std::span<Font* const> fonts, Size dimensions,
                TextHAlignment horizontal, TextVAlignment vertical);

    const std::vector<PlacedGlyph>& glyphs() const { return placed_; }
    Size contentSize() const { return contentSize_; }
    std::size_t lineCount() const { return lines_.size(); }
    // Characters no font could draw, and words split across lines because no break fitted:
    // both mean the text is not shown as written.
    std::size_t missingGlyphCount() const { return missing_; }
    std::size_t splitWordCount() const { return splitWords_; }
    // The box of every drawn glyph together, in text space; empty when nothing is drawn.
    Rect glyphBounds() const;

  private:
    struct Item {
        char32_t codePoint = 0;
        Font* font = nullptr;
        const GlyphInfo* glyph = nullptr;
        float advance = 0;
    };
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0;
    };

    void resolve(std::u32string_view text, std::span<Font* const> fonts);
    void breakLines(float maxWidth);
    void endLine(std::size_t begin, std::size_t end);
    void place(Font& primary, Size dimensions, TextHAlignment horizontal, TextVAlignment vertical);
    // A run of one font and one direction within a line.
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
        Font* font = nullptr;
        bool rightToLeft = false;
    };
    // Splits a line that needs shaping into runs in visual order; false when it needs none.
    bool splitRuns(const Line& line);
    // Shapes one run into shaped_.
    void shapeRun(const Run& run);
    // The drawn width of the runs splitRuns made.
    float shapedWidth();
    // Shapes and places the runs of a line on its baseline, aligned by their shaped width.
    void placeShapedLine(float baseline, TextHAlignment horizontal);

    std::vector<Item> items_;
    std::u32string breakText_;
    std::vector<uint8_t> breakable_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> placed_;
    std::vector<Run> runs_;
    std::u32string runText_;
    std::vector<ShapedGlyph> shaped_;
    bool lineRightToLeft_ = false;
    Size contentSize_;
    std::size_t missing_ = 0;
    std::size_t splitWords_ = 0;
};

}  // namespace engine
