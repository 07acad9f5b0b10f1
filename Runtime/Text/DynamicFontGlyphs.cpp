// Dynamic glyphs: rendered on demand with FreeType, packed into square cells of the font's alpha texture and
// recorded as character records; the texture is cleared, rebuilt and grown when a frame's glyphs do not fit.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontEngine.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Shared by every glyph rendered in a pixel mode other than 8-bit grey (main thread only).
FT_Bitmap g_ConversionBitmap;
bool g_ConversionBitmapCreated = false;
// Depth of texture-rebuilt notifications in progress: only the outermost sends the script notification.
int g_RebuildNotificationDepth = 0;

const char kTextureTooLargeError[] =
    "Failed to generate dynamic font texture, because all the needed characters do not fit onto a single texture. "
    "Try using less text or a smaller font size.";

// The smallest power of two not below x (x ≥ 1), 0 for 0.
uint32_t NextPowerOfTwo(uint32_t x)
{
    x -= 1;
    x |= x >> 1;
    x |= x >> 2;
    x |= x >> 4;
    x |= x >> 8;
    x |= x >> 16;
    return x + 1;
}

// NextPowerOfTwo of factor × size, computed in 64 bits and kept within 2^31.
uint32_t CellSizeFor(int64_t factor, int64_t size)
{
    const int64_t wanted = std::clamp<int64_t>(factor * std::max<int64_t>(size, 0), 0, int64_t(1) << 31);
    return wanted == (int64_t(1) << 31) ? 0x80000000u : NextPowerOfTwo(static_cast<uint32_t>(wanted));
}

uint32_t DynamicTextureLimit()
{
    return static_cast<uint32_t>(std::clamp(GetDeviceCapabilities().maxTextureSize, 0, int(Font::kMaxDynamicTextureSize)));
}

FontTextRefreshFunction g_RefreshAllTextMeshes = nullptr;
FontTextRefreshFunction g_ClearTextGeneratorCache = nullptr;
} // namespace

void SetRefreshAllTextMeshesSlot(FontTextRefreshFunction function) { g_RefreshAllTextMeshes = function; }
FontTextRefreshFunction GetRefreshAllTextMeshesSlot() { return g_RefreshAllTextMeshes; }
void SetClearTextGeneratorCacheSlot(FontTextRefreshFunction function) { g_ClearTextGeneratorCache = function; }
FontTextRefreshFunction GetClearTextGeneratorCacheSlot() { return g_ClearTextGeneratorCache; }

void RefreshAllTextMeshes()
{
    if (g_RefreshAllTextMeshes != nullptr)
        g_RefreshAllTextMeshes();
}

void ClearTextGeneratorCache()
{
    if (g_ClearTextGeneratorCache != nullptr)
        g_ClearTextGeneratorCache();
}

void ReleaseGlyphConversionBitmap()
{
    if (g_ConversionBitmapCreated && GetFontLibrary() != nullptr)
        FT_Bitmap_Done(GetFontLibrary(), &g_ConversionBitmap);
    g_ConversionBitmapCreated = false;
}

struct Font::CollectedCharacters
{
    std::vector<uint16_t> characters;
    std::vector<int32_t> sizes;
    std::vector<int32_t> styles;
};

void Font::ResetPackingCell()
{
    m_FreeCorners.clear();
    m_FreeCorners.insert(Corner{0, 0});
    m_NextCorner = m_FreeCorners.begin();
    m_PlacedRects.clear();
}

bool Font::RectFitsCell(const PlacedRect& rect) const
{
    const int64_t cell = m_CellSize;
    if (rect.x < 0 || rect.y < 0 || int64_t(rect.x) + rect.width > cell || int64_t(rect.y) + rect.height > cell)
        return false;
    for (const PlacedRect& p : m_PlacedRects)
        if (rect.x < int64_t(p.x) + p.width && p.x < int64_t(rect.x) + rect.width && rect.y < int64_t(p.y) + p.height &&
            p.y < int64_t(rect.y) + rect.height)
            return false;
    return true;
}

void Font::CollectCharactersInUse(const uint16_t* chars, int count, CollectedCharacters& out)
{
    const int32_t frame = static_cast<int32_t>(GetPlayerLoopFrameNumber());
    out.characters.assign(chars, chars + count);
    out.sizes.assign(static_cast<size_t>(count), -1);
    out.styles.assign(static_cast<size_t>(count), -1);
    for (const CharacterInfo& info : m_CharacterRects)
    {
        if (info.lastUsedFrame != frame)
            continue;
        out.characters.push_back(static_cast<uint16_t>(info.index + static_cast<uint32_t>(m_AsciiStartOffset)));
        out.sizes.push_back(info.size);
        out.styles.push_back(info.style);
    }
}

bool Font::CacheCharactersForText(const uint16_t* chars, int count, int size, uint32_t style,
                                  const std::vector<FormatTag>& tags)
{
    if (!IsDynamic())
        return true;
    if (PPtrBase::Resolve(m_Texture.GetInstanceID()) == nullptr && !ClearDynamicTexture())
        return false;
    // A texture that is not a Texture2D has nowhere to take glyphs; a texture whose size fields changed since
    // its last clear gets one first.
    if (GetFontTexture2D() == nullptr || (!m_TextureReady && !ClearDynamicTexture()))
        return false;
    if (chars == nullptr)
        count = 0;

    CollectedCharacters collected;
    bool rebuilt = false;
    const uint16_t* text = chars;
    int length = std::max(count, 0);
    int maxSize = 0;
    for (;;)
    {
        FormatStack stack = InitFormatStack(ColorRGBA32(255, 255, 255, 255), size, style);
        size_t tag = 0;
        bool failed = false;
        int64_t e = 0;
        while (e < length)
        {
            while (tag < tags.size() && e >= tags[tag].start)
            {
                ApplyFormatTag(stack, tags[tag]);
                e += std::max(tags[tag].length, 0); // the markup itself is not requested
                ++tag;
            }
            if (e >= length)
                break;
            int s = stack.back().size;
            uint32_t st = stack.back().style;
            if (rebuilt && collected.sizes[size_t(e)] != -1)
            {
                s = collected.sizes[size_t(e)];
                st = static_cast<uint32_t>(collected.styles[size_t(e)]);
            }
            if (s == 0)
                s = m_FontSize;
            maxSize = std::max(maxSize, s);
            const uint16_t c = text[e];
            if (c >= 32 && !HasCharacter(c, s, st) && !PackGlyph(c, s, st))
            {
                failed = true;
                break;
            }
            ++e;
        }
        if (!failed)
            break;
        // First failure: keep only this request and the glyphs used this frame; later ones grow the texture.
        if (!rebuilt)
        {
            CollectCharactersInUse(chars, length, collected);
            text = collected.characters.data();
            length = static_cast<int>(collected.characters.size());
            rebuilt = true;
        }
        else
            GrowDynamicTexture(maxSize);
        if (!ClearDynamicTexture())
            return false;
    }
    if (rebuilt)
    {
        ++g_RebuildNotificationDepth;
        ClearTextGeneratorCache();
        RefreshAllTextMeshes();
        --g_RebuildNotificationDepth;
        if (g_RebuildNotificationDepth == 0)
            SendTextureRebuilt();
    }
    return true;
}

bool Font::RenderGlyphBitmap(uint32_t c, int size, uint32_t style, GlyphBitmap& out)
{
    out = GlyphBitmap();
    const int pixelSize = size != 0 ? size : m_FontSize;
    if (pixelSize <= 0)
        return false;
    // FreeType never makes a bitmap larger than the texture could hold.
    if (static_cast<uint32_t>(pixelSize) > DynamicTextureLimit())
    {
        WarningString("Font size is larger than the largest font texture; the character is left empty.");
        return false;
    }
    FontFaceHandle face = FindFaceForCharacter(m_FaceCache, m_FontNames, m_FallbackFonts, style, c);
    if (face == nullptr)
    {
        Object* object = GetBuiltinResources().GetResource(kClassID, "Arial.ttf");
        Font* builtin = object != nullptr ? static_cast<Font*>(object) : nullptr;
        if (builtin != nullptr && builtin != this)
            face = FindFaceForCharacter(builtin->m_FaceCache, m_FontNames, builtin->m_FallbackFonts, style, c);
    }
    if (face == nullptr)
        return false;

    FT_Matrix transform;
    transform.xx = (style & kFontStyleBold) != 0 && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0 ? 0x14000 : 0x10000;
    transform.xy = (style & kFontStyleItalic) != 0 && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0 ? 0x4000 : 0;
    transform.yx = 0;
    transform.yy = 0x10000;
    FT_Set_Transform(face, &transform, nullptr);
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(int64_t(pixelSize) * 64), 72, 72) != 0)
        return false;
    const FT_UInt glyphIndex = FT_Get_Char_Index(face, c);
    if (glyphIndex == 0)
        return false;

    FT_Int32 loadFlags = FT_LOAD_NO_HINTING;
    switch (m_FontRenderingMode)
    {
    case 0:
    case 3:
        break;
    case 1:
        loadFlags = FT_LOAD_DEFAULT;
        break;
    case 2:
        loadFlags = FT_LOAD_TARGET_MONO;
        break;
    default:
        ErrorString("Unknown font rendering mode.");
        break;
    }
    if (FT_Load_Glyph(face, glyphIndex, loadFlags) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, static_cast<FT_Render_Mode>((loadFlags >> 16) & 15)) != 0)
        return false;

    FT_Bitmap* bitmap = &slot->bitmap;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY)
    {
        if (!g_ConversionBitmapCreated)
        {
            FT_Bitmap_Init(&g_ConversionBitmap);
            g_ConversionBitmapCreated = true;
        }
        if (FT_Bitmap_Convert(GetFontLibrary(), bitmap, &g_ConversionBitmap, 4) != 0)
            return false;
        bitmap = &g_ConversionBitmap;
        const int levels = bitmap->num_grays;
        if (levels != 256 && levels > 1 && bitmap->buffer != nullptr)
        {
            const float scale = (1.0f / static_cast<float>(levels - 1)) * 255.0f;
            const size_t bytes = size_t(bitmap->rows) * size_t(std::abs(bitmap->pitch));
            // Row padding is not written by the conversion: whatever it holds saturates instead of overflowing.
            for (size_t i = 0; i < bytes; ++i)
                bitmap->buffer[i] = static_cast<uint8_t>(std::min(static_cast<float>(bitmap->buffer[i]) * scale, 255.0f));
        }
    }
    out.width = static_cast<int>(bitmap->width);
    out.rows = static_cast<int>(bitmap->rows);
    out.pitch = bitmap->pitch;
    out.vert = Rectf(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top) - m_Ascent,
                     static_cast<float>(bitmap->width), -static_cast<float>(bitmap->rows));
    out.advance = std::floor(static_cast<float>(slot->metrics.horiAdvance) / 64.0f + 0.5f);
    if (out.width != 0 && out.rows != 0)
        out.bytes = bitmap->buffer;
    return true;
}

bool Font::PackGlyph(uint32_t c, int size, uint32_t style)
{
    if (!m_TextureReady)
        return false;
    GlyphBitmap glyph;
    if (!RenderGlyphBitmap(c, size, style | m_DefaultStyle, glyph))
        glyph = GlyphBitmap(); // an empty glyph, still packed and recorded
    int width = glyph.width, rows = glyph.rows;
    const uint8_t* bytes = glyph.bytes;
    float advance = glyph.advance;
    Rectf vert = glyph.vert;
    if (bytes == nullptr || glyph.pitch < width)
    {
        if (int64_t(width) * rows != 0)
            advance = 0.0f;
        width = rows = 0;
        bytes = nullptr;
    }

    // Wider than high: stored rotated, so that boxes stay tall and pack in columns.
    std::vector<uint8_t> stored;
    int storedWidth = width, storedRows = rows;
    bool flipped = false;
    if (bytes != nullptr && width > rows)
    {
        stored.resize(size_t(width) * size_t(rows));
        for (int y = 0; y < width; ++y)
            for (int x = 0; x < rows; ++x)
                stored[size_t(y) * size_t(rows) + size_t(x)] =
                    bytes[size_t(rows - 1 - x) * size_t(glyph.pitch) + size_t(width - 1 - y)];
        storedWidth = rows;
        storedRows = width;
        flipped = true;
        bytes = stored.data();
    }
    else if (bytes != nullptr && glyph.pitch > width)
    {
        stored.resize(size_t(width) * size_t(rows));
        for (int y = 0; y < rows; ++y)
            memcpy(&stored[size_t(y) * size_t(width)], bytes + size_t(y) * size_t(glyph.pitch), size_t(width));
        bytes = stored.data();
    }

    const int64_t padding = std::max(m_CharacterPadding, 0);
    const int64_t spacing = std::max(m_CharacterSpacing, 0);
    vert.x -= float(padding);
    vert.y += float(padding);
    vert.width += float(2 * padding);
    vert.height -= float(2 * padding);
    const int64_t boxWidth = storedWidth + spacing + 2 * padding;
    const int64_t boxHeight = storedRows + spacing + 2 * padding;
    if (boxWidth > m_CellSize || boxHeight > m_CellSize)
        return false;
    PlacedRect box{0, 0, int32_t(boxWidth), int32_t(boxHeight)};

    const uint64_t cellsPerRow = m_CellSize != 0 ? m_TextureWidth / m_CellSize : 0;
    const uint64_t cellCount = m_CellSize != 0 ? cellsPerRow * (m_TextureHeight / m_CellSize) : 0;
    std::set<Corner>::iterator used = m_FreeCorners.end();
    for (;;)
    {
        const bool fromStart = m_NextCorner == m_FreeCorners.begin();
        for (auto it = m_NextCorner; it != m_FreeCorners.end(); ++it)
        {
            box.x = it->x;
            box.y = it->y;
            if (RectFitsCell(box))
            {
                used = it;
                break;
            }
        }
        if (used != m_FreeCorners.end())
            break;
        if (!fromStart)
        {
            m_NextCorner = m_FreeCorners.begin();
            continue;
        }
        if (uint64_t(m_CellIndex) + 1 >= cellCount)
            return false;
        ++m_CellIndex;
        ResetPackingCell();
    }
    // Slide towards the cell's top-left, never onto column 0 or row 0.
    for (;;)
    {
        PlacedRect moved = box;
        moved.x -= 1;
        if (box.x <= 1 || !RectFitsCell(moved))
            break;
        box = moved;
    }
    for (;;)
    {
        PlacedRect moved = box;
        moved.y -= 1;
        if (box.y <= 1 || !RectFitsCell(moved))
            break;
        box = moved;
    }
    m_PlacedRects.push_back(box);
    m_NextCorner = m_FreeCorners.erase(used);
    m_FreeCorners.insert(Corner{box.x + box.width, box.y});
    m_FreeCorners.insert(Corner{box.x, box.y + box.height});

    const uint64_t cellOffset = uint64_t(m_CellIndex) * m_CellSize;
    const int64_t tx = box.x + int64_t(cellOffset % m_TextureWidth);
    const int64_t ty = box.y + int64_t(m_CellSize) * int64_t(cellOffset / m_TextureWidth);
    if (bytes != nullptr)
        UploadGlyph(bytes, storedWidth, storedRows, int(tx + padding), int(ty + padding));

    const float textureWidth = float(m_TextureWidth), textureHeight = float(m_TextureHeight);
    const Rectf uv(float(tx) / textureWidth, float(ty + storedRows + 2 * padding) / textureHeight,
                   float(storedWidth + 2 * padding) / textureWidth, -float(storedRows + 2 * padding) / textureHeight);
    AddCharacterRecord(uv, vert, advance, c, flipped, size == m_FontSize ? 0 : size, static_cast<int32_t>(style));
    return true;
}

void Font::UploadGlyph(const uint8_t* bytes, int pitch, int rows, int x, int y)
{
    Texture2D* texture = GetFontTexture2D();
    if (texture == nullptr)
        return;
    // The texture's own pixels follow the device copy, so that a device which lost its context gets the
    // glyphs back when every texture is uploaded again.
    uint8_t* kept = texture->GetRawImageData();
    if (kept != nullptr && texture->GetTextureFormat() == kTexFormatAlpha8 && x >= 0 && y >= 0 && pitch >= 0 &&
        int64_t(x) + pitch <= texture->GetDataWidth() && int64_t(y) + rows <= texture->GetDataHeight())
        for (int row = 0; row < rows; ++row)
            memcpy(kept + (size_t(y) + size_t(row)) * size_t(texture->GetDataWidth()) + size_t(x),
                   bytes + size_t(row) * size_t(pitch), size_t(pitch));
    if (!IsGfxDeviceCreated())
        return;
    GetGfxDevice().UploadTextureRect(texture->GetTextureID(), bytes, pitch * rows, 0, x, y, pitch, rows,
                                     kTexFormatAlpha8, texture->GetDeviceColorSpace());
}

bool Font::ClearDynamicTexture()
{
    if (!IsDynamic())
        return true;
    m_CharacterRects.clear();
    RebuildCharacterTables();
    m_TextureReady = false;
    const uint32_t limit = DynamicTextureLimit();
    if (m_TextureWidth > limit || m_TextureHeight > limit)
    {
        ErrorString(kTextureTooLargeError);
        m_TextureWidth = limit;
        m_TextureHeight = limit;
        return false;
    }
    Texture2D* texture = GetFontTexture2D();
    if (texture == nullptr || m_TextureWidth == 0 || m_TextureHeight == 0)
        return false;
    const int width = int(m_TextureWidth), height = int(m_TextureHeight);
    // The atlas's pixels stay with the texture: glyphs are rendered only once, and a lost context needs them again.
    if (texture->GetDataWidth() != width || texture->GetDataHeight() != height || !texture->IsUploaded() ||
        texture->GetTextureFormat() != kTexFormatAlpha8 || texture->GetRawImageData() == nullptr)
    {
        texture->SetIsReadable(true);
        if (!texture->InitTexture(width, height, kTexFormatAlpha8, 0, 1, 0))
            return false;
        texture->Apply(false, false);
    }
    const std::vector<uint8_t> zeros(size_t(width) * size_t(height), 0);
    UploadGlyph(zeros.data(), width, height, 0, 0);
    ResetPackingCell();
    m_CellIndex = 0;
    m_CellSize = std::min(m_TextureWidth, std::max(m_CellSize, CellSizeFor(8, m_FontSize)));
    m_TextureReady = true;
    return true;
}

void Font::GrowDynamicTexture(int maxSize)
{
    if (m_TextureWidth < m_TextureHeight)
        m_TextureWidth = m_TextureWidth <= 0x40000000u ? m_TextureWidth * 2 : 0x80000000u;
    else
        m_TextureHeight = m_TextureHeight <= 0x40000000u ? m_TextureHeight * 2 : 0x80000000u;
    m_CellSize = std::min(m_TextureWidth, std::max(m_CellSize, CellSizeFor(4, maxSize)));
    m_TextureReady = false;
}
