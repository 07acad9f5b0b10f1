#include "Runtime/Text/CachedTextGenerator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextCacheIndex.h"
#include "Runtime/Text/TextLayout.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const uint32_t kTextMeshChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
const int kTextStaleFrames = 5;
const int32_t kTextMeshLoadMode = 4;
const uint32_t kTextMeshHideFlags = 13;
// Short texts keep the main index list on the stack.
const size_t kTextStackIndexBytes = 1999;

std::vector<CachedTextGenerator*>& TextCacheEntries()
{
    static std::vector<CachedTextGenerator*> entries;
    return entries;
}

// The same entries, found by their key without a scan of them all.
TextCacheIndex& TextCacheEntryIndex()
{
    static TextCacheIndex index;
    return index;
}

int32_t TimeManagerFrameCount()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFrameCount() : 0;
}
TextCacheFrameCounter g_TextCacheFrameCounter = &TimeManagerFrameCount;

int32_t g_TextCacheDefaultFontID = 0;

Font* TextCacheDefaultFont()
{
    if (Object* object = Object::FindLoadedObject(g_TextCacheDefaultFontID))
        if (object->IsDerivedFromClassID(Font::kClassID))
            return static_cast<Font*>(object);
    Object* object = GetBuiltinResources().GetResource(Font::kClassID, "Arial.ttf");
    if (object == nullptr || !object->IsDerivedFromClassID(Font::kClassID))
        return nullptr;
    g_TextCacheDefaultFontID = object->GetInstanceID();
    return static_cast<Font*>(object);
}

int TextColumnAlignment(int anchor)
{
    switch (anchor)
    {
    case 1:
    case 4:
    case 7:
        return kTextAlignCenter;
    case 2:
    case 5:
    case 8:
        return kTextAlignRight;
    default:
        return kTextAlignLeft;
    }
}

bool TextCacheKeyEquals(const CachedTextGenerator& entry, const CachedTextGenerator& key, bool anyAnchor)
{
    // Scalars before the text.
    return entry.fontID == key.fontID &&
           (anyAnchor || (entry.anchor == key.anchor && entry.alignment == key.alignment)) &&
           entry.wrapWidth == key.wrapWidth && entry.tabSize == key.tabSize && entry.lineSpacing == key.lineSpacing &&
           entry.fontSize == key.fontSize && entry.fontStyle == key.fontStyle && entry.richText == key.richText &&
           entry.pixelCorrect == key.pixelCorrect && entry.color == key.color && entry.text.Equals(key.text);
}

Mesh* CreateTextCacheMesh()
{
    Object* object = Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemFont, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    Mesh* mesh = static_cast<Mesh*>(object);
    mesh->Reset();
    mesh->FinishLoad(kTextMeshLoadMode);
    mesh->SetHideFlags(kTextMeshHideFlags);
    mesh->MarkDynamic();
    return mesh;
}

void FillTextCacheMesh(Mesh& mesh, const TextLayout& layout, const std::vector<UIVertex>& vertices, const Rectf& rect)
{
    const uint32_t count = uint32_t(vertices.size());
    mesh.FormatVertices(count, kTextMeshChannels);
    const VertexData& data = mesh.GetVertexData();
    uint32_t positionStride = 0, colorStride = 0, uvStride = 0;
    uint8_t* positions = data.GetChannelData(kShaderChannelVertex, positionStride);
    uint8_t* colors = data.GetChannelData(kShaderChannelColor, colorStride);
    uint8_t* uvs = data.GetChannelData(kShaderChannelTexCoord0, uvStride);
    if (positions != nullptr && colors != nullptr && uvs != nullptr)
        for (uint32_t v = 0; v < count; ++v)
        {
            std::memcpy(positions + size_t(v) * positionStride, &vertices[v].position, sizeof(Vector3f));
            std::memcpy(colors + size_t(v) * colorStride, &vertices[v].color, sizeof(ColorRGBA32));
            std::memcpy(uvs + size_t(v) * uvStride, &vertices[v].uv, sizeof(Vector2f));
        }
    mesh.SetSubMeshCount(uint32_t(layout.GetMaterialCount()), false);
    for (int m = 0; m < layout.GetMaterialCount(); ++m)
    {
        const TextIndexList& indices = layout.GetIndices(m);
        if (!indices.Empty())
            mesh.SetIndices(indices.Data(), indices.Size(), uint32_t(m), kTopologyTriangles, kMeshIndices16);
    }
    const Vector3f low(rect.x, rect.y, 0.0f), high(rect.x + rect.width, rect.y + rect.height, 0.0f);
    mesh.SetBounds(AABB((low + high) * 0.5f, (high - low) * 0.5f));
    mesh.SetChannelsDirty(kTextMeshChannels, true);
}

void GenerateTextCacheEntry(CachedTextGenerator& entry, Font& font)
{
    TextLayoutSettings settings;
    settings.text = entry.text;
    settings.font = &font;
    settings.baseColor = entry.color;
    settings.fontSize = entry.fontSize;
    settings.maxWidth = entry.wrapWidth;
    settings.maxHeight = FLT_MAX;
    settings.richText = entry.richText;
    settings.fontStyle = entry.fontStyle;
    settings.lineSpacing = entry.lineSpacing;
    settings.alignment = entry.alignment;
    settings.tabSize = SaturatingInt(entry.tabSize);
    settings.pixelCorrect = entry.pixelCorrect;
    settings.keepGoing = false;
    std::vector<UIVertex> vertices;
    TextLayout layout(settings, vertices);
    layout.PrepareLayout();

    const size_t indexCount = size_t(layout.GetCharacterCount()) * 6;
    uint16_t stackIndices[kTextStackIndexBytes / sizeof(uint16_t)];
    std::vector<uint16_t> heapIndices;
    if (indexCount * sizeof(uint16_t) <= sizeof(stackIndices))
        layout.GetIndices(0).LendStorage(stackIndices, uint32_t(sizeof(stackIndices) / sizeof(uint16_t)));
    else
    {
        heapIndices.resize(indexCount);
        layout.GetIndices(0).LendStorage(heapIndices.data(), uint32_t(indexCount));
    }
    layout.LayOutText();
    entry.rect = layout.GetTextRect();

    if (entry.mesh != nullptr)
        entry.mesh->Clear(true);
    else
        entry.mesh = CreateTextCacheMesh();
    if (entry.mesh != nullptr)
        FillTextCacheMesh(*entry.mesh, layout, vertices, entry.rect);
    entry.cursorPositions = layout.GetCursorPositions();
    // The lent storage goes out of scope with this frame.
    layout.GetIndices(0).LendStorage(nullptr, 0);
}

void DestroyTextCacheEntry(CachedTextGenerator* entry)
{
    if (entry->mesh != nullptr)
        DeleteObjectImmediately(entry->mesh);
    entry->mesh = nullptr;
    delete entry;
}
} // namespace

CachedTextGenerator* GetCachedTextGenerator(const UTF16String& text, Font* font, int anchor, int alignment,
                                            bool richText, bool pixelCorrect, ColorRGBA32 color, int fontSize,
                                            float wrapWidth, float tabSize, float lineSpacing, int fontStyle)
{
    if (font == nullptr)
        font = TextCacheDefaultFont();
    bool warn = false;
    if (font != nullptr && !font->IsDynamic())
    {
        warn = fontSize != 0 || fontStyle != 0;
        fontSize = 0;
        fontStyle = 0;
    }
    // Anchor 9 matches an entry of any anchor; a new one is made for anchor 0.
    const bool anyAnchor = anchor == 9;
    if (anyAnchor)
        anchor = 0;
    if (alignment == 3)
        alignment = TextColumnAlignment(anchor);

    CachedTextGenerator key;
    key.wrapWidth = wrapWidth;
    key.anchor = anchor;
    key.alignment = alignment;
    key.lineSpacing = lineSpacing;
    key.tabSize = tabSize;
    key.richText = richText;
    key.fontID = font != nullptr ? font->GetInstanceID() : 0;
    key.fontSize = fontSize;
    key.fontStyle = fontStyle;
    key.color = color;
    key.pixelCorrect = pixelCorrect;
    // A view of the caller's text: the key owns nothing.
    key.text.text = text.text;
    key.text.length = text.length;

    const int32_t frame = g_TextCacheFrameCounter();
    if (const std::vector<CachedTextGenerator*>* bucket =
            TextCacheEntryIndex().Bucket(TextCacheIndex::HashOf(key)))
        for (CachedTextGenerator* entry : *bucket)
            if (TextCacheKeyEquals(*entry, key, anyAnchor))
            {
                entry->lastUsedFrame = frame;
                return entry;
            }

    if (warn)
        WarningString("Font size and style overrides are only supported for dynamic fonts.");
    CachedTextGenerator* entry = new CachedTextGenerator(key); // copies the text
    entry->lastUsedFrame = 0;
    if (font != nullptr)
        GenerateTextCacheEntry(*entry, *font);
    else
        ErrorString("Text cannot be generated: no font was given and the built-in font is missing.");
    TextCacheEntries().push_back(entry);
    TextCacheEntryIndex().Add(entry);
    return entry;
}

Vector2f GetTextAnchorOffset(const CachedTextGenerator& entry, const Rectf& rect)
{
    if (entry.anchor < 0 || entry.anchor > 8)
        return Vector2f();
    const float height = entry.rect.height;
    float x = rect.x, y = rect.y;
    switch (entry.anchor % 3)
    {
    case 1:
        x = rect.x + rect.width * 0.5f;
        break;
    case 2:
        x = rect.x + rect.width;
        break;
    default:
        break;
    }
    switch (entry.anchor / 3)
    {
    case 1:
        y = (rect.y + (rect.y + rect.height) - height) * 0.5f;
        break;
    case 2:
        y = rect.y + rect.height - height;
        break;
    default:
        break;
    }
    if (entry.pixelCorrect)
    {
        x = std::floor(x + 0.5f);
        y = std::floor(y + 0.5f);
    }
    return Vector2f(x, y);
}

Vector2f GetCachedCursorPosition(const CachedTextGenerator& entry, const Rectf& rect, int index)
{
    index = std::max(index, 0);
    index = std::min(index, entry.text.length);
    index = std::min(index, int(TextLayout::kMaxCharacters));
    const Vector2f offset = GetTextAnchorOffset(entry, rect);
    if (entry.cursorPositions.empty())
        return offset;
    // The layout keeps one position per character it laid out and one for the end.
    index = std::min(index, int(entry.cursorPositions.size()) - 1);
    const Vector2f& position = entry.cursorPositions[size_t(index)];
    return Vector2f(position.x + offset.x, position.y + offset.y);
}

void RenderCachedTextMesh(CachedTextGenerator& entry, const VertexChannelBinding& binding)
{
    entry.lastUsedFrame = g_TextCacheFrameCounter();
    Mesh* mesh = entry.mesh;
    if (mesh == nullptr || !IsGfxDeviceCreated())
        return;
    const uint32_t vertexCount = mesh->GetVertexCount();
    const uint32_t indexCount = mesh->GetTotalIndexCount();
    if (vertexCount == 0 || indexCount == 0)
        return;
    const VertexData& data = mesh->GetVertexData();
    uint32_t positionStride = 0, colorStride = 0, uvStride = 0;
    const uint8_t* positions = data.GetChannelData(kShaderChannelVertex, positionStride);
    const uint8_t* colors = data.GetChannelData(kShaderChannelColor, colorStride);
    const uint8_t* uvs = data.GetChannelData(kShaderChannelTexCoord0, uvStride);
    if (positions == nullptr || colors == nullptr || uvs == nullptr)
        return;
    DynamicVBO& buffer = GetGfxDevice().GetSharedDynamicBuffer();
    void* vertexOut = nullptr;
    void* indexOut = nullptr;
    if (!buffer.ReserveChunk(kTextMeshChannels, vertexCount, indexCount, kPrimitiveTriangles, &vertexOut, &indexOut) ||
        vertexOut == nullptr || indexOut == nullptr)
        return;
    uint8_t* out = static_cast<uint8_t*>(vertexOut);
    for (uint32_t v = 0; v < vertexCount; ++v, out += 24)
    {
        std::memcpy(out, positions + size_t(v) * positionStride, 12);
        std::memcpy(out + 12, colors + size_t(v) * colorStride, 4);
        std::memcpy(out + 16, uvs + size_t(v) * uvStride, 8);
    }
    // The submeshes lie one after another in the index buffer.
    std::memcpy(indexOut, mesh->GetIndexBuffer().data(), size_t(indexCount) * sizeof(uint16_t));
    buffer.CommitChunk(vertexCount, indexCount);
    buffer.DrawCommittedChunk(binding);
}

void PurgeStaleTextGenerators()
{
    std::vector<CachedTextGenerator*>& entries = TextCacheEntries();
    const int32_t frame = g_TextCacheFrameCounter();
    for (size_t i = entries.size(); i-- > 0;)
        if (int64_t(frame) - entries[i]->lastUsedFrame > kTextStaleFrames)
        {
            CachedTextGenerator* entry = entries[i];
            entries.erase(entries.begin() + std::ptrdiff_t(i));
            TextCacheEntryIndex().Remove(entry);
            DestroyTextCacheEntry(entry);
        }
}

void ClearCachedTextGenerators()
{
    // Taken out first: deleting a mesh may reach code that looks entries up.
    std::vector<CachedTextGenerator*> entries;
    entries.swap(TextCacheEntries());
    TextCacheEntryIndex().Clear();
    for (size_t i = entries.size(); i-- > 0;)
        DestroyTextCacheEntry(entries[i]);
}

int GetCachedTextGeneratorCount() { return int(TextCacheEntries().size()); }

void SetTextCacheFrameCounter(TextCacheFrameCounter counter)
{
    g_TextCacheFrameCounter = counter != nullptr ? counter : &TimeManagerFrameCount;
}
