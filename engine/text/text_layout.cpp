/*
 * Turns text into positioned glyphs in three steps that must run in order: resolve picks a font
 * and glyph for each character, breakLines cuts the resulting items into lines, and place sets
 * them on baselines. Lines are index ranges into the items, so the items must not change once
 * lines exist. Lines with letters that need shaping take a second path in place, through runs that
 * are shaped as a whole. The run and shaping buffers are shared members that the next line or run
 * overwrites.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/text/line_breaks.h"

namespace engine {
namespace {

// Tolerance for advances that sum to just over the width through rounding.
constexpr float kWidthSlack = 0.01F;

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Letters of scripts written right to left.
bool isRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

// Scripts whose letters join or stack, so they must be shaped to be readable.
bool needsShaping(char32_t c) {
    return isRightToLeft(c) || (c >= 0x0E00 && c <= 0x0E7F);
}

// Characters that take the direction of the text around them.
bool isNeutral(char32_t c) {
    // Plus and minus are left out, so after Hebrew letters "-5" forms one left-to-right run
    // instead of leaving its sign with the letters.
    return isSpace(c) || (c >= 0x21 && c <= 0x2F && c != U'+' && c != U'-') ||
           (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

}  // namespace

// The results hold plain pointers to the fonts and their glyphs, so these must stay alive as long
// as the results are used. Without a first font the layout is empty and the content size is just
// the fixed dimensions.
void TextLayout::layout(std::u32string_view text, std::span<Font* const> fonts, Size dimensions,
                        TextHAlignment horizontal, TextVAlignment vertical) {
    items_.clear();
    lines_.clear();
    placed_.clear();
    missing_ = 0;
    splitWords_ = 0;
    contentSize_ = dimensions;
    if (fonts.empty() || !fonts.front()) {
        return;
    }
    resolve(text, fonts);
    breakLines(dimensions.width);
    place(*fonts.front(), dimensions, horizontal, vertical);
}

// Items can be fewer than the code points of the text, so an item index is not a text index. A
// '\n' is kept as an item without font or glyph, for breakLines to find.
void TextLayout::resolve(std::u32string_view text, std::span<Font* const> fonts) {
    for (char32_t c : text) {
        Item item{c, nullptr, nullptr, 0};
        if (c != U'\n') {
            // Other control characters vanish without counting as missing.
            if (c < 0x20 && c != U'\t') {
                continue;
            }
            // A tab is drawn and measured as a space, but its item keeps the tab's own code point.
            const char32_t shown = c == U'\t' ? U' ' : c;
            for (Font* font : fonts) {
                if (font) {
                    item.glyph = font->glyph(shown);
                    if (item.glyph) {
                        item.font = font;
                        break;
                    }
                }
            }
            if (!item.glyph) {
                ++missing_;
                continue;
            }
            item.advance = item.glyph->advance;
        }
        items_.push_back(item);
    }
}

// Fills lines greedily and goes back to the last allowed break on overflow. With a width of 100
// and advances of 30, "ab cd" overflows at 'c' (90 + 30), so the first line is "ab " and the
// second starts at 'c'. Without a positive width only '\n' ends a line.
void TextLayout::breakLines(float maxWidth) {
    const bool wrap = maxWidth > 0;
    if (wrap) {
        breakText_.clear();
        for (const Item& item : items_) {
            breakText_.push_back(item.codePoint);
        }
        // The breaks are found on the items rather than on the original text, so that the flags
        // share the items' indexes.
        findLineBreaks(breakText_, lineBreakStyle(), breakable_);
    }
    std::size_t lineStart = 0;
    std::size_t breakAt = 0;
    float pen = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.codePoint == U'\n') {
            endLine(lineStart, i);
            lineStart = i + 1;
            breakAt = lineStart;
            pen = 0;
            continue;
        }
        if (!wrap) {
            continue;
        }
        // A zero-width mark belongs to the letter before it and never starts a line.
        const bool joinsPrevious = item.advance == 0;
        if (i > lineStart && !joinsPrevious && breakable_[i] != 0) {
            breakAt = i;
        }
        // Spaces may run past the width, as endLine does not measure them at a line's end. The
        // first item of a line is accepted however wide it is, so no line is left empty by
        // wrapping.
        if (i > lineStart && !isSpace(item.codePoint) && !joinsPrevious &&
            pen + item.advance > maxWidth + kWidthSlack) {
            // With no break since the line began, the word is cut right here: "abcd" at width 100
            // and advances of 30 gives "abc" and "d". A cut at i where a break is allowed is not
            // counted as a split.
            const std::size_t cut = breakAt > lineStart ? breakAt : i;
            if (cut == i && breakAt <= lineStart) {
                ++splitWords_;
            }
            endLine(lineStart, cut);
            lineStart = cut;
            breakAt = cut;
            pen = 0;
            // The items from the cut up to this one move to the new line, so the pen starts with
            // their advances.
            for (std::size_t j = cut; j < i; ++j) {
                pen += items_[j].advance;
            }
        }
        pen += item.advance;
    }
    // A text ending in '\n' gets an empty last line here, so "a\n" has two lines; an empty text
    // has none.
    if (!items_.empty()) {
        endLine(lineStart, items_.size());
    }
}

// The y axis points up, so a glyph's bottom edge is its top minus its height.
Rect TextLayout::glyphBounds() const {
    if (placed_.empty()) {
        return {};
    }
    float left = placed_.front().topLeft.x;
    float right = left;
    float top = placed_.front().topLeft.y;
    float bottom = top;
    for (const PlacedGlyph& placed : placed_) {
        left = std::min(left, placed.topLeft.x);
        right = std::max(right, placed.topLeft.x + static_cast<float>(placed.glyph->width));
        top = std::max(top, placed.topLeft.y);
        bottom = std::min(bottom, placed.topLeft.y - static_cast<float>(placed.glyph->height));
    }
    return {{left, bottom}, {right - left, top - bottom}};
}

// Trailing spaces are left out of the width, so they do not shift centred or right-aligned text,
// but they stay in the line's range.
void TextLayout::endLine(std::size_t begin, std::size_t end) {
    std::size_t visibleEnd = end;
    while (visibleEnd > begin && isSpace(items_[visibleEnd - 1].codePoint)) {
        --visibleEnd;
    }
    float width = 0;
    for (std::size_t i = begin; i < visibleEnd; ++i) {
        width += items_[i].advance;
    }
    lines_.push_back({begin, end, width});
}

void TextLayout::place(Font& primary, Size dimensions, TextHAlignment horizontal,
                       TextVAlignment vertical) {
    const float lineHeight = primary.getLineHeight();
    const float textHeight = lineHeight * static_cast<float>(lines_.size());
    float widest = 0;
    for (Line& line : lines_) {
        // Joined letters and marks are narrower than the letters alone: shaped lines are
        // measured as they will be drawn, so that the text box holds them exactly.
        if (splitRuns(line)) {
            // This must come before the content size is set, as the widest line decides it when no
            // width is fixed.
            line.width = shapedWidth();
        }
        widest = std::max(widest, line.width);
    }
    contentSize_ = {dimensions.width > 0 ? dimensions.width : widest,
                    dimensions.height > 0 ? dimensions.height : textHeight};
    // This is the top edge of the first line. For a height of 100 and 60 of text it is 100 at the
    // top, 80 centred and 60 at the bottom.
    float top = contentSize_.height;
    if (vertical == TextVAlignment::Center) {
        top -= (contentSize_.height - textHeight) / 2;
    } else if (vertical == TextVAlignment::Bottom) {
        top = textHeight;
    }
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        const float baseline = top - lineHeight * static_cast<float>(l) - primary.getAscender();
        float x = 0;
        if (horizontal == TextHAlignment::Center) {
            x = (contentSize_.width - line.width) / 2;
        } else if (horizontal == TextHAlignment::Right) {
            x = contentSize_.width - line.width;
        }
        // The runs are split again because the measuring pass left only those of the last line in
        // the buffer.
        if (!splitRuns(line)) {
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const Item& item = items_[i];
                // A glyph without a bitmap, such as a space, is not placed but still moves the
                // pen.
                if (item.glyph && item.glyph->width > 0) {
                    placed_.push_back(
                        {item.font,
                         item.glyph,
                         {x + item.glyph->bearingX, baseline + item.glyph->bearingY}});
                }
                x += item.advance;
            }
            continue;
        }
        placeShapedLine(baseline, horizontal);
    }
}

// Leaves its result in runs_ and lineRightToLeft_, valid until the next call. When it returns
// false, runs_ is empty.
bool TextLayout::splitRuns(const Line& line) {
    runs_.clear();
    bool complex = false;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        complex = complex || needsShaping(items_[i].codePoint);
    }
    if (!complex) {
        return false;
    }
    // The line reads right to left when its first letter does.
    lineRightToLeft_ = false;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        if (!isNeutral(items_[i].codePoint) &&
            !(items_[i].codePoint >= U'0' && items_[i].codePoint <= U'9')) {
            lineRightToLeft_ = isRightToLeft(items_[i].codePoint);
            break;
        }
    }
    // Runs of one font and one direction; neutral characters stay with the run they follow.
    for (std::size_t i = line.begin; i < line.end; ++i) {
        const Item& item = items_[i];
        const bool rtl = isNeutral(item.codePoint) && !runs_.empty()
                             ? runs_.back().rightToLeft
                             : isRightToLeft(item.codePoint);
        if (runs_.empty() || runs_.back().font != item.font || runs_.back().rightToLeft != rtl ||
            (rtl != lineRightToLeft_ && isNeutral(item.codePoint))) {
            runs_.push_back({i, i, item.font, rtl});
        }
        runs_.back().end = i + 1;
    }
    // Runs are placed from left to right, so in a right-to-left line the first one read has to
    // come last: Hebrew letters followed by "5" are drawn with the 5 on the left.
    if (lineRightToLeft_) {
        std::reverse(runs_.begin(), runs_.end());
    }
    return true;
}

// Replaces the contents of shaped_, so each run's glyphs must be used before the next is shaped.
// The run must have a font, which both callers check.
void TextLayout::shapeRun(const Run& run) {
    runText_.clear();
    for (std::size_t i = run.begin; i < run.end; ++i) {
        runText_.push_back(items_[i].codePoint == U'\t' ? U' ' : items_[i].codePoint);
    }
    run.font->shape(runText_, run.rightToLeft, shaped_);
}

float TextLayout::shapedWidth() {
    float width = 0;
    for (const Run& run : runs_) {
        if (!run.font) {
            continue;
        }
        shapeRun(run);
        for (const ShapedGlyph& glyph : shaped_) {
            width += glyph.advance;
        }
    }
    return width;
}

void TextLayout::placeShapedLine(float baseline, TextHAlignment horizontal) {
    const std::size_t firstPlaced = placed_.size();
    float width = 0;
    for (const Run& run : runs_) {
        if (!run.font) {
            continue;
        }
        shapeRun(run);
        for (const ShapedGlyph& glyph : shaped_) {
            // Shaping yields glyph indexes of the run's font rather than code points, so the
            // lookup must use that same font.
            const GlyphInfo* info = run.font->glyphByIndex(glyph.index);
            if (info && info->width > 0) {
                placed_.push_back({run.font,
                                   info,
                                   {width + glyph.offsetX + info->bearingX,
                                    baseline + glyph.offsetY + info->bearingY}});
            }
            width += glyph.advance;
        }
    }
    // Shaped widths differ from the letter-by-letter ones the line was broken with: align again.
    float start = 0;
    if (horizontal == TextHAlignment::Center) {
        start = (contentSize_.width - width) / 2;
    } else if (horizontal == TextHAlignment::Right) {
        start = contentSize_.width - width;
    }
    // Only the glyphs added by this call move; earlier lines are already aligned.
    for (std::size_t i = firstPlaced; i < placed_.size(); ++i) {
        placed_[i].topLeft.x += start;
    }
}

}  // namespace engine
