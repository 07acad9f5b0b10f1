#include "Runtime/UI/CanvasBatchBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr int32_t kCanvasDepthBlock = 16;
constexpr uint32_t kCanvasMeshChannels = 0x3F;
constexpr uint32_t kCanvasMeshHideFlags = 13;
constexpr int32_t kCanvasMeshLoadMode = 4;

struct CanvasSortKey
{
    int32_t depth;
    int32_t index;
    int32_t orderIndex;
    int32_t material;
    int32_t texture;
};

struct CanvasBatchGroup
{
    int32_t vertexCount = 0;
    size_t first = 0;
    size_t count = 0;
    bool drawable = true;
};

bool CanvasEntryDrawable(const CanvasDrawEntry& entry)
{
    return entry.nestedPlaceholder || (CanvasDrawnVertexCount(entry) != 0 && entry.material != 0);
}

bool CanvasSameLook(const CanvasDrawEntry& a, const CanvasDrawEntry& b)
{
    return a.material == b.material && a.texture == b.texture;
}

Rectf CanvasUnionRect(const Rectf& a, const Rectf& b)
{
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return Rectf(x0, y0, x1 - x0, y1 - y0);
}

bool CanvasRectFinite(const Rectf& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

float CanvasToLinear(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.4f);
}

uint8_t CanvasColorByte(float c)
{
    if (!(c > 0.0f))
        c = 0.0f;
    if (c > 1.0f)
        c = 1.0f;
    return static_cast<uint8_t>(c * 255.0f + 0.5f);
}

Mesh* CanvasCreateBatchedMesh()
{
    Object* object = Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemDefault, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    Mesh* mesh = static_cast<Mesh*>(object);
    mesh->Reset();
    mesh->FinishLoad(kCanvasMeshLoadMode);
    mesh->SetHideFlags(kCanvasMeshHideFlags);
    mesh->SetName("BatchedMesh");
    mesh->MarkDynamic();
    return mesh;
}

// Writes the chunk's batches [first, end) of the working entries into the chunk's mesh.
void CanvasBuildChunk(const std::vector<CanvasDrawEntry>& work, const std::vector<CanvasBatchGroup>& groups,
                      size_t first, size_t end, CanvasBatchChunk& chunk, float alpha)
{
    static const Vitrail::FastPropertyName mainTex("_MainTex");
    int64_t total = 0;
    for (size_t b = first; b < end; b++)
        total += groups[b].vertexCount;
    Mesh* mesh = chunk.GetMesh();
    if (total >= kCanvasChunkVertexLimit)
        ErrorString(Format("Canvas element contains more than %d vertices. This is not supported", 65535).c_str());
    else if (mesh != nullptr)
    {
        const uint32_t count = static_cast<uint32_t>(total);
        mesh->FormatVertices(count, kCanvasMeshChannels);
        const VertexData& data = mesh->GetVertexData();
        uint32_t strides[6] = {};
        uint8_t* channels[6] = {};
        for (int c = 0; c < 6; c++)
            channels[c] = data.GetChannelData(c, strides[c]);
        const bool linear = IsLinearColorSpace();
        const float q = QuantizeCanvasAlpha(alpha);
        std::vector<AABB> batchBounds;
        uint32_t written = 0;
        bool anyWritten = false;
        Vector3f meshMin(INFINITY, INFINITY, INFINITY), meshMax(-INFINITY, -INFINITY, -INFINITY);
        for (size_t b = first; b < end; b++)
        {
            Vector3f low(INFINITY, INFINITY, INFINITY), high(-INFINITY, -INFINITY, -INFINITY);
            const CanvasBatchGroup& group = groups[b];
            for (size_t e = group.first; group.drawable && e < group.first + group.count; e++)
            {
                const CanvasDrawEntry& entry = work[e];
                const int32_t vertices = CanvasDrawnVertexCount(entry);
                float tint[4] = {entry.color[0], entry.color[1], entry.color[2], entry.color[3] * q};
                if (linear)
                    for (int c = 0; c < 3; c++)
                        tint[c] = CanvasToLinear(tint[c]);
                tint[3] *= entry.groupAlpha;
                Matrix4x4f direction = entry.matrix;
                const float length = std::sqrt(direction.Get(0, 0) * direction.Get(0, 0) +
                                               direction.Get(1, 0) * direction.Get(1, 0) +
                                               direction.Get(2, 0) * direction.Get(2, 0));
                for (int v = 0; v < vertices && written < count; v++, written++)
                {
                    const UIVertex& in = entry.vertices[v];
                    const Vector3f position = entry.matrix.MultiplyPoint3(in.position);
                    Vector3f normal = entry.matrix.MultiplyVector3(in.normal);
                    Vector3f tangent = entry.matrix.MultiplyVector3(Vector3f(in.tangent.x, in.tangent.y, in.tangent.z));
                    if (length > 1e-6f)
                    {
                        normal = normal / length;
                        tangent = tangent / length;
                    }
                    float color[4] = {in.color.r / 255.0f, in.color.g / 255.0f, in.color.b / 255.0f, in.color.a / 255.0f};
                    if (linear)
                        for (int c = 0; c < 3; c++)
                            color[c] = CanvasToLinear(color[c]);
                    const ColorRGBA32 out(CanvasColorByte(color[0] * tint[0]), CanvasColorByte(color[1] * tint[1]),
                                          CanvasColorByte(color[2] * tint[2]), CanvasColorByte(color[3] * tint[3]));
                    const float tangent4[4] = {tangent.x, tangent.y, tangent.z, in.tangent.w};
                    if (channels[kShaderChannelVertex] != nullptr)
                        std::memcpy(channels[kShaderChannelVertex] + size_t(written) * strides[kShaderChannelVertex], &position, 12);
                    if (channels[kShaderChannelNormal] != nullptr)
                        std::memcpy(channels[kShaderChannelNormal] + size_t(written) * strides[kShaderChannelNormal], &normal, 12);
                    if (channels[kShaderChannelColor] != nullptr)
                        std::memcpy(channels[kShaderChannelColor] + size_t(written) * strides[kShaderChannelColor], &out, 4);
                    if (channels[kShaderChannelTexCoord0] != nullptr)
                        std::memcpy(channels[kShaderChannelTexCoord0] + size_t(written) * strides[kShaderChannelTexCoord0], &in.uv, 8);
                    if (channels[kShaderChannelTexCoord1] != nullptr)
                        std::memcpy(channels[kShaderChannelTexCoord1] + size_t(written) * strides[kShaderChannelTexCoord1], &in.uv2, 8);
                    if (channels[5] != nullptr)
                        std::memcpy(channels[5] + size_t(written) * strides[5], tangent4, 16);
                    low = Vector3f(std::min(low.x, position.x), std::min(low.y, position.y), std::min(low.z, position.z));
                    high = Vector3f(std::max(high.x, position.x), std::max(high.y, position.y), std::max(high.z, position.z));
                }
            }
            if (low.x <= high.x)
            {
                anyWritten = true;
                meshMin = Vector3f(std::min(meshMin.x, low.x), std::min(meshMin.y, low.y), std::min(meshMin.z, low.z));
                meshMax = Vector3f(std::max(meshMax.x, high.x), std::max(meshMax.y, high.y), std::max(meshMax.z, high.z));
            }
        }
        mesh->SetSubMeshCount(static_cast<uint32_t>(end - first), false);
        std::vector<uint16_t> indices;
        uint32_t vertexBase = 0;
        for (size_t b = first; b < end; b++)
        {
            const uint32_t quads = static_cast<uint32_t>(groups[b].vertexCount) / 4;
            indices.clear();
            for (uint32_t quad = 0; quad < quads; quad++, vertexBase += 4)
            {
                const uint16_t v = static_cast<uint16_t>(vertexBase);
                const uint16_t pattern[6] = {v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 2), uint16_t(v + 3), v};
                indices.insert(indices.end(), pattern, pattern + 6);
            }
            const uint32_t subMesh = static_cast<uint32_t>(b - first);
            const uint32_t flags = kMeshIndices16 | (indices.empty() ? static_cast<uint32_t>(kMeshOnlyResizeRun) : 0u);
            mesh->SetIndices(indices.empty() ? nullptr : indices.data(), static_cast<uint32_t>(indices.size()), subMesh,
                             kTopologyTriangles, flags);
            mesh->UpdateSubMeshVertexRange(subMesh);
            mesh->RecalculateSubMeshBounds(subMesh);
        }
        mesh->SetBounds(anyWritten ? AABB((meshMin + meshMax) * 0.5f, (meshMax - meshMin) * 0.5f)
                                   : AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)));
        mesh->SetChannelsDirty(kCanvasMeshChannels, true);
    }
    for (size_t b = first; b < end; b++)
    {
        const CanvasBatchGroup& group = groups[b];
        const CanvasDrawEntry& head = work[group.first];
        chunk.materials.push_back(group.drawable ? head.material : 0);
        std::unique_ptr<RendererPropertyBlock> block;
        if (group.drawable && head.texture != 0)
            if (auto* texture = dynamic_cast<Texture*>(Object::FindLoadedObjectUnlocked(head.texture)))
            {
                block = std::make_unique<RendererPropertyBlock>();
                block->SetTexture(mainTex.index, texture->GetDimension(), texture->GetTextureID());
            }
        chunk.textures.push_back(block != nullptr ? head.texture : 0);
        chunk.propertyBlocks.push_back(std::move(block));
        chunk.placeholders.push_back(!group.drawable);
    }
}
} // namespace

float QuantizeCanvasAlpha(float alpha)
{
    // An alpha above 1 would wrap to almost transparent: clamp first (NaN as 0).
    if (!(alpha > 0.0f))
        alpha = 0.0f;
    if (alpha > 1.0f)
        alpha = 1.0f;
    return std::floor(alpha * 255.0f + 0.5f) / 255.0f;
}

bool CanvasRectsOverlap(const Rectf& a, const Rectf& b)
{
    return !(a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y);
}

void ComputeCanvasBatchDepths(const CanvasDrawEntry* entries, size_t count, int32_t* depths)
{
    const size_t blocks = (count + kCanvasDepthBlock - 1) / kCanvasDepthBlock;
    std::vector<Rectf> blockRects(blocks);
    std::vector<bool> blockUsable(blocks, true);
    for (size_t i = 0; i < count; i++)
    {
        const size_t block = i / kCanvasDepthBlock;
        const Rectf& rect = entries[i].rect;
        if (!CanvasRectFinite(rect))
            blockUsable[block] = false;
        else
            blockRects[block] = i % kCanvasDepthBlock == 0 ? rect : CanvasUnionRect(blockRects[block], rect);
    }
    for (size_t i = 0; i < count; i++)
    {
        const CanvasDrawEntry& entry = entries[i];
        if (!CanvasEntryDrawable(entry))
        {
            depths[i] = -1;
            continue;
        }
        int32_t depth = 0;
        for (size_t block = 0; block * kCanvasDepthBlock < i; block++)
        {
            // A block whose union misses this rect holds nothing it overlaps (an unusable union is searched).
            if (blockUsable[block] && CanvasRectFinite(entry.rect) && !CanvasRectsOverlap(blockRects[block], entry.rect))
                continue;
            const size_t end = std::min(i, (block + 1) * kCanvasDepthBlock);
            for (size_t k = block * kCanvasDepthBlock; k < end; k++)
            {
                if (depths[k] == -1 || !CanvasRectsOverlap(entries[k].rect, entry.rect))
                    continue;
                depth = std::max(depth, CanvasSameLook(entries[k], entry) ? depths[k] : depths[k] + 1);
            }
        }
        depths[i] = depth;
    }
}

void BuildCanvasBatchChunks(const CanvasDrawEntry* entries, size_t count, std::map<int32_t, CanvasBatchChunk>& chunks,
                            float alpha)
{
    for (auto& chunk : chunks)
        chunk.second.Clear();
    std::vector<int32_t> depths(count);
    ComputeCanvasBatchDepths(entries, count, depths.data());
    std::vector<CanvasSortKey> keys;
    keys.reserve(count);
    for (size_t i = 0; i < count; i++)
        if (depths[i] != -1)
            keys.push_back(CanvasSortKey{depths[i], int32_t(i), entries[i].orderIndex, entries[i].material, entries[i].texture});
    std::sort(keys.begin(), keys.end(), [](const CanvasSortKey& a, const CanvasSortKey& b) {
        if (a.depth != b.depth)
            return a.depth < b.depth;
        if (a.material != b.material)
            return a.material < b.material;
        if (a.texture != b.texture)
            return a.texture < b.texture;
        if (a.orderIndex != b.orderIndex)
            return a.orderIndex < b.orderIndex;
        return a.index < b.index;
    });
    std::vector<CanvasDrawEntry> work;
    work.reserve(keys.size());
    for (const CanvasSortKey& key : keys)
        work.push_back(entries[key.index]);

    std::vector<CanvasBatchGroup> groups;
    for (size_t i = 0; i < work.size();)
    {
        CanvasBatchGroup group;
        group.first = i;
        if (work[i].nestedPlaceholder)
        {
            group.count = 1;
            group.drawable = false;
            i++;
        }
        else
        {
            while (i < work.size() && !work[i].nestedPlaceholder && CanvasSameLook(work[i], work[group.first]))
            {
                group.vertexCount += CanvasDrawnVertexCount(work[i]);
                group.count++;
                i++;
            }
        }
        groups.push_back(group);
    }

    int32_t chunkNumber = 0;
    auto makeChunk = [&chunks](int32_t number) -> CanvasBatchChunk& {
        CanvasBatchChunk& chunk = chunks[number];
        if (chunk.meshInstanceID == 0)
            if (Mesh* mesh = CanvasCreateBatchedMesh())
                chunk.meshInstanceID = mesh->GetInstanceID();
        return chunk;
    };
    makeChunk(chunkNumber);
    int64_t sum = 0;
    size_t chunkFirst = 0;
    for (size_t b = 0; b < groups.size(); b++)
    {
        sum += groups[b].vertexCount;
        if (sum >= kCanvasChunkVertexLimit)
        {
            CanvasBuildChunk(work, groups, chunkFirst, b, chunks[chunkNumber], alpha);
            chunkNumber++;
            makeChunk(chunkNumber);
            sum = groups[b].vertexCount;
            chunkFirst = b;
        }
    }
    if (!groups.empty())
        CanvasBuildChunk(work, groups, chunkFirst, groups.size(), chunks[chunkNumber], alpha);
}
