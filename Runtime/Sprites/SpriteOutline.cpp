#include "Runtime/Sprites/SpriteOutline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Sprites/OutlineTracer.h"
#include "Runtime/Sprites/SpriteRenderData.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// 16-bit indices address this many points.
constexpr size_t kOutlineMaxMeshPoints = 65536;

// The sprite's pixel rectangle out of level 0 as RGBA32, row r being texture row bottom + r. The read buffer is
// sized by what the texture writes (compressed formats write their padded size).
bool OutlineReadPixels(Texture2D& texture, int32_t left, int32_t bottom, int32_t width, int32_t height,
                       std::vector<ColorRGBA32>& out)
{
    int readWidth = 0, readHeight = 0;
    texture.GetPixels32Size(0, readWidth, readHeight);
    if (readWidth <= 0 || readHeight <= 0)
        return false;
    std::vector<ColorRGBA32> full(size_t(readWidth) * size_t(readHeight));
    if (!texture.GetPixels32(0, full.data(), full.size()))
        return false;
    out.assign(size_t(width) * size_t(height), ColorRGBA32(0, 0, 0, 0));
    for (int32_t r = 0; r < height; ++r)
    {
        const int32_t row = bottom + r;
        if (row >= readHeight)
            break;
        const int32_t columns = std::min(width, readWidth - left);
        if (columns > 0)
            std::memcpy(&out[size_t(r) * size_t(width)], &full[size_t(row) * size_t(readWidth) + size_t(left)],
                        size_t(columns) * sizeof(ColorRGBA32));
    }
    return true;
}
// floor(value) clamped to 0..limit (NaN counts as 0).
int32_t OutlineRectStart(float value, int32_t limit)
{
    if (!(value > 0.0f))
        return 0;
    return value >= float(limit) ? limit : int32_t(std::floor(value));
}
} // namespace

void GenerateSpriteOutline(const SpriteOutlineRequest& request, const SpriteOutlineOutputs& outputs)
{
    Texture2D* texture = request.texture;
    if (texture == nullptr)
        return;
    const Rectf& rect = request.rect;
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height))
        return;
    const int32_t textureWidth = texture->GetDataWidth(), textureHeight = texture->GetDataHeight();
    // A rectangle reaching left of or below the texture is cut at its edge, as it is on the right and top.
    const int32_t left = OutlineRectStart(rect.x, textureWidth), bottom = OutlineRectStart(rect.y, textureHeight);
    const float rightEdge = std::fmin(std::ceil(rect.x + rect.width), float(textureWidth));
    const float topEdge = std::fmin(std::ceil(rect.y + rect.height), float(textureHeight));
    if (!(rightEdge > float(left)) || !(topEdge > float(bottom)))
        return;
    const int32_t width = int32_t(rightEdge) - left, height = int32_t(topEdge) - bottom;

    std::vector<ColorRGBA32> pixels;
    if (!OutlineReadPixels(*texture, left, bottom, width, height, pixels))
    {
        ErrorString("Sprite outline generation failed - could not read texture pixel data. Did you forget to make the "
                    "texture readable?");
        return;
    }

    const uint32_t extrude = request.extrude == 0 ? 1u : std::min(request.extrude, 32u);
    const float tolerance = request.detail >= 0.0f ? 1.0f - std::clamp(request.detail, 0.0f, 1.0f) : request.detail;
    OutlineTracer tracer;
    tracer.Trace(pixels.data(), width, height, request.alphaThreshold, request.holes, extrude, request.mode, tolerance,
                 1.0f);
    std::vector<ColorRGBA32>().swap(pixels);

    const float ppu = request.pixelsToUnits;
    const float px = float(width) / 2 + request.offset.x - (rect.x - float(left));
    const float py = float(height) / 2 + request.offset.y - (rect.y - float(bottom));
    if (outputs.uvTransform != nullptr)
        *outputs.uvTransform = Vector4f(ppu, px + rect.x, ppu, py + rect.y);

    const std::vector<OutlinePath>& paths = tracer.Paths();
    if (outputs.paths != nullptr)
    {
        outputs.paths->resize(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
        {
            std::vector<OutlineVertex> cleaned = paths[i].vertices;
            RemoveCollinearVertices(cleaned);
            std::vector<Vector2f>& out = (*outputs.paths)[i];
            out.clear();
            for (const OutlineVertex& v : cleaned)
                out.emplace_back((v.x - px) / ppu, (v.y - py) / ppu);
        }
    }

    if (outputs.vertices != nullptr && outputs.indices != nullptr)
    {
        std::vector<Vector2f> points;
        std::vector<int32_t> triangles;
        tracer.Triangulate(points, triangles);
        if (points.size() > kOutlineMaxMeshPoints)
            ErrorString(Format("Sprite outline generation made %zu mesh points, more than 16-bit indices address; the "
                               "mesh is left as it was.",
                               points.size())
                            .c_str());
        else if (!triangles.empty())
        {
            outputs.vertices->clear();
            outputs.indices->clear();
            for (auto it = triangles.rbegin(); it != triangles.rend(); ++it)
                outputs.indices->push_back(static_cast<UInt16>(*it));
            for (const Vector2f& p : points)
            {
                SpriteVertex vertex;
                vertex.pos = Vector3f((p.x - px) / ppu, (p.y - py) / ppu, 0.0f);
                vertex.uv = Vector2f(0.0f, 0.0f);
                outputs.vertices->push_back(vertex);
            }
        }
    }

    if (outputs.meshRect != nullptr && !tracer.GetBounds(*outputs.meshRect))
        *outputs.meshRect = Rectf(0.0f, 0.0f, float(width), float(height));
}
