#include "Runtime/Sprites/Sprite.h"

#include <cmath>
#include <limits>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Sprites/SpriteOutline.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr float kSpriteDefaultPixelsToUnits = 100.0f;
} // namespace

Sprite::Sprite(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Sprite::~Sprite()
{
    if (m_FencePending)
    {
        if (IsGfxDeviceCreated())
            GetGfxDevice().WaitOnCpuFence(m_RenderFence);
        m_FencePending = false;
    }
    m_Users.Notify(kObjectUserAssetDeleted);
    m_Users.UnlinkAll();
    std::vector<UInt16>().swap(m_RD.indices);
    std::vector<SpriteVertex>().swap(m_RD.vertices);
}

void Sprite::CheckLoadedData()
{
    if (m_PixelsToUnits == 0.0f || !std::isfinite(m_PixelsToUnits))
    {
        WarningStringObject(Format("Sprite '%s' has %g pixels per unit; using %g.", GetName(), double(m_PixelsToUnits),
                                   double(kSpriteDefaultPixelsToUnits))
                                .c_str(),
                            GetInstanceID());
        m_PixelsToUnits = kSpriteDefaultPixelsToUnits;
    }
    const size_t vertexCount = m_RD.vertices.size(), indexCount = m_RD.indices.size();
    if (m_RD.DropInvalidMesh())
        ErrorStringObject(Format("Sprite '%s' has %zu indices that are not whole triangles of its %zu vertices; its "
                                 "mesh is dropped.",
                                 GetName(), indexCount, vertexCount)
                              .c_str(),
                          GetInstanceID());
    m_RD.uvsStale = true;
}

void Sprite::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    m_RD.UpdateUVs();
}

AABB Sprite::GetBounds(float dx, float dy) const
{
    const float w = m_Rect.width, h = m_Rect.height, ox = m_Offset.x, oy = m_Offset.y, p = m_PixelsToUnits;
    const float x0 = (-w / 2 - ox) / p + dx, x1 = (w / 2 - ox) / p + dx;
    const float y0 = (-h / 2 - oy) / p + dy, y1 = (h / 2 - oy) / p + dy;
    // Grown from an empty box, so the corners may come in any order.
    const float inf = std::numeric_limits<float>::infinity();
    float minX = inf, minY = inf, maxX = -inf, maxY = -inf;
    for (float x : {x0, x1})
        minX = std::fmin(minX, x), maxX = std::fmax(maxX, x);
    for (float y : {y0, y1})
        minY = std::fmin(minY, y), maxY = std::fmax(maxY, y);
    return AABB(Vector3f((minX + maxX) / 2, (minY + maxY) / 2, 0.0f),
                Vector3f((maxX - minX) / 2, (maxY - minY) / 2, 0.1f));
}

Vector4f Sprite::GetPadding() const
{
    const Rectf& t = m_RD.textureRect;
    const Vector2f& o = m_RD.textureRectOffset;
    return Vector4f(o.x, o.y, m_Rect.width - (o.x + t.width), m_Rect.height - (o.y + t.height));
}

Vector4f Sprite::GetOuterUV() const
{
    const Texture2D* texture = m_RD.texture;
    if (texture == nullptr)
        return Vector4f(0, 0, 1, 1);
    const float sx = 1.0f / float(texture->GetGLWidth()), sy = 1.0f / float(texture->GetGLHeight());
    const Rectf& t = m_RD.textureRect;
    return Vector4f(t.x * sx, t.y * sy, (t.x + t.width) * sx, (t.y + t.height) * sy);
}

Vector4f Sprite::GetInnerUV() const
{
    const Texture2D* texture = m_RD.texture;
    if (texture == nullptr)
        return Vector4f(0, 0, 1, 1);
    const float sx = 1.0f / float(texture->GetGLWidth()), sy = 1.0f / float(texture->GetGLHeight());
    const Rectf& t = m_RD.textureRect;
    const Vector4f pad = GetPadding();
    return Vector4f((t.x + m_Border.x - pad.x) * sx, (t.y + m_Border.y - pad.y) * sy,
                    (t.x + t.width - (m_Border.z - pad.z)) * sx, (t.y + t.height - (m_Border.w - pad.w)) * sy);
}

void Sprite::GenerateOutline(int32_t alphaThreshold, bool holes, std::vector<std::vector<Vector2f>>& paths,
                             int32_t extrude, float detail)
{
    SpriteOutlineRequest request;
    request.texture = m_RD.texture;
    request.rect = m_Rect;
    request.offset = m_Offset;
    request.alphaThreshold = alphaThreshold;
    request.holes = holes;
    request.extrude = extrude < 0 ? m_Extrude : uint32_t(extrude);
    request.mode = 1;
    request.pixelsToUnits = m_PixelsToUnits;
    request.detail = detail;
    SpriteOutlineOutputs outputs;
    outputs.paths = &paths;
    GenerateSpriteOutline(request, outputs);
}

void Sprite::MarkAllUVsDirty()
{
    std::vector<Object*> sprites;
    Object::ListObjectsOfClass(kClassID, &sprites, false);
    for (Object* object : sprites)
        static_cast<Sprite*>(object)->m_RD.uvsStale = true;
}

IMPLEMENT_OBJECT_CLASS(Sprite)
IMPLEMENT_OBJECT_SERIALIZE(Sprite)
