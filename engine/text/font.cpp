/*
 * Opens a font from bytes in memory through FreeType, and turns characters or glyph indices into
 * metrics plus a bitmap packed in the shared atlas. Text can first go through shape, whose
 * HarfBuzz results name glyphs by index for glyphByIndex; single characters go straight to glyph.
 * Both lookups remember their result and share render for the first request. The face holds one
 * size, set in init, which must succeed before the other methods use the face.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include <hb-ft.h>
#include <hb.h>
#include FT_FREETYPE_H

#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {

// The process's FreeType instance, created on first use and never shut down: fonts cached in
// other singletons are closed during exit, and their faces need the library until the end.
FT_Library freeType() {
    // The initialiser runs once, so a failed start is logged once and each later call returns null
    // again.
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            log("Font: FreeType could not be initialised");
            return static_cast<FT_Library>(nullptr);
        }
        return created;
    }();
    return library;
}

// FreeType and HarfBuzz positions here are in 1/64 pixel: 800 becomes 12.5.
float fromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.0F;
}

}  // namespace

Font* Font::create(std::shared_ptr<const FontFileData> file, const std::string& path, float size) {
    return engine::create<Font>(std::move(file), path, size);
}

bool Font::init(std::shared_ptr<const FontFileData> file, const std::string& path, float size) {
    FT_Library library = freeType();
    // Written as !(size > 0) so that NaN is refused along with zero and negative sizes.
    if (!library || !file || file->empty() || !(size > 0)) {
        log("Font: cannot open %s at size %g", path.c_str(), static_cast<double>(size));
        return false;
    }
    // FreeType reads from these bytes for as long as the face is open and does not copy them, so
    // the font takes its share before opening the face.
    file_ = std::move(file);
    path_ = path;
    size_ = size;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, file_->data(), static_cast<FT_Long>(file_->size()), 0, &face) !=
        0) {
        log("Font: %s is not a font FreeType can read", path.c_str());
        return false;
    }
    // Stored before the size is set, so the destructor closes the face even when the next step
    // fails.
    face_ = face;
    // One design unit per pixel: 72 dpi makes points and pixels the same.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72) != 0) {
        log("Font: %s cannot be set to size %g", path.c_str(), static_cast<double>(size));
        return false;
    }
    lineHeight_ = fromFixed(face->size->metrics.height);
    ascender_ = fromFixed(face->size->metrics.ascender);
    return true;
}

// HarfBuzz holds its own reference to the face, dropped here before the font's. The bytes in file_
// are a member and so are released after this body, when the face is done with them.
Font::~Font() {
    if (shaper_) {
        hb_font_destroy(shaper_);
    }
    if (face_) {
        FT_Done_Face(face_);
    }
}

bool Font::hasGlyph(char32_t codePoint) const {
    return FT_Get_Char_Index(face_, codePoint) != 0;
}

const GlyphInfo* Font::glyph(char32_t codePoint) {
    if (auto found = glyphs_.find(codePoint); found != glyphs_.end()) {
        return found->second.get();
    }
    // The [] inserts a null entry that render fills on success. After a failure the null stays,
    // and the next call returns it without asking FreeType again.
    return render(FT_Get_Char_Index(face_, codePoint), glyphs_[codePoint]);
}

const GlyphInfo* Font::glyphByIndex(unsigned index) {
    if (auto found = glyphsByIndex_.find(index); found != glyphsByIndex_.end()) {
        return found->second.get();
    }
    return render(index, glyphsByIndex_[index]);
}

void Font::shape(std::u32string_view text, bool rightToLeft, std::vector<ShapedGlyph>& out) {
    out.clear();
    if (!shaper_) {
        // Made on first use, after init has set the size, because HarfBuzz takes its scale from
        // the face.
        shaper_ = hb_ft_font_create_referenced(face_);
    }
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()),
                        static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    // Guessing fills in the script and language from the text, and a direction too; the caller's
    // direction has to be set afterwards to win.
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_shape(shaper_, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, the codepoint field holds a glyph index of the face, no longer a
        // character.
        out.push_back({infos[i].codepoint, fromFixed(positions[i].x_advance),
                       fromFixed(positions[i].x_offset), fromFixed(positions[i].y_offset)});
    }
    hb_buffer_destroy(buffer);
}

const GlyphInfo* Font::render(unsigned index, std::unique_ptr<GlyphInfo>& entry) {
    // Unhinted outlines keep advances proportional to the size, so layouts scale evenly.
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return nullptr;
    }
    const FT_GlyphSlot slot = face_->glyph;
    auto info = std::make_unique<GlyphInfo>();
    info->advance = fromFixed(slot->advance.x);
    info->bearingX = static_cast<float>(slot->bitmap_left);
    info->bearingY = static_cast<float>(slot->bitmap_top);
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        info->width = static_cast<int>(bitmap.width);
        info->height = static_cast<int>(bitmap.rows);
        // The bitmap belongs to the face's single glyph slot and is overwritten by the next load,
        // so its pixels are copied into the atlas now.
        const auto placed = atlas_.add(info->width, info->height, bitmap.buffer, bitmap.pitch);
        if (placed) {
            info->inAtlas = true;
            info->slot = *placed;
        } else if (!oversizeReported_) {
            oversizeReported_ = true;
            log("Font: a glyph of %s at size %g is larger than a glyph atlas page; such glyphs "
                "are blank",
                path_.c_str(), static_cast<double>(size_));
        }
    }
    entry = std::move(info);
    return entry.get();
}

}  // namespace engine
