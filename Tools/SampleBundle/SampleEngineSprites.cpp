#include "Tools/SampleBundle/SampleEngineSprites.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Sprites/SpriteOutline.h"
#include "Runtime/Sprites/SpriteRenderData.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleenginesprites
{
namespace
{
constexpr int32_t kRingTextureClass = 28;
constexpr int32_t kRingSpriteClass = 213;
constexpr float kRingPixelsToUnits = 100.0f;

struct RingMesh
{
    std::vector<SpriteVertex> vertices;
    std::vector<UInt16> indices;
    Rectf textureRect, rect;
    Vector2f textureRectOffset;
    Vector4f uvTransform;
};

// A sprite's stored fields in the order of its transfer.
std::vector<uint8_t> MeshSpriteBody(const char* name, int32_t textureLocalID, const RingMesh& mesh, float pixelsToUnits)
{
    ObjectBodyWriter body;
    body.String(name).Float(mesh.rect.x).Float(mesh.rect.y).Float(mesh.rect.width).Float(mesh.rect.height);
    body.Float(0).Float(0).Float(0).Float(0).Float(0).Float(0);  // pivot at the centre, no border
    body.Float(pixelsToUnits).UInt32Value(0).PPtr(0, textureLocalID);
    body.Int32(int32_t(mesh.vertices.size()));
    for (const SpriteVertex& v : mesh.vertices)
        body.Float(v.pos.x).Float(v.pos.y).Float(v.pos.z);
    body.Int32(int32_t(mesh.indices.size()));
    for (UInt16 index : mesh.indices)
        body.Int16(int16_t(index));
    body.Align();
    body.Float(mesh.textureRect.x).Float(mesh.textureRect.y).Float(mesh.textureRect.width).Float(mesh.textureRect.height);
    body.Float(mesh.textureRectOffset.x).Float(mesh.textureRectOffset.y).UInt32Value(kSpriteDeriveUVsBit);
    body.Float(mesh.uvTransform.x).Float(mesh.uvTransform.y).Float(mesh.uvTransform.z).Float(mesh.uvTransform.w);
    return body.Bytes();
}

std::vector<uint8_t> RingSpriteBody(const char* name, const RingMesh& mesh)
{
    return MeshSpriteBody(name, kRingTextureLocalID, mesh, kRingPixelsToUnits);
}

// A rectangle of the texture as a quad about its centre, UVs derived from the same transform.
RingMesh QuadMesh(const Rectf& rect, float pixelsToUnits)
{
    RingMesh mesh;
    mesh.rect = mesh.textureRect = rect;
    const float w = rect.width / 2 / pixelsToUnits, h = rect.height / 2 / pixelsToUnits;
    for (const auto& [x, y] : {std::pair{-w, -h}, std::pair{w, -h}, std::pair{-w, h}, std::pair{w, h}})
    {
        SpriteVertex v;
        v.pos = Vector3f(x, y, 0);
        mesh.vertices.push_back(v);
    }
    mesh.indices = {0, 2, 1, 2, 3, 1};
    mesh.uvTransform = Vector4f(pixelsToUnits, rect.x + rect.width / 2, pixelsToUnits, rect.y + rect.height / 2);
    return mesh;
}
} // namespace

bool TextureBody(const char* name, int width, int height, const std::vector<uint8_t>& rgba, std::vector<uint8_t>& bytes)
{
    Object* object = Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return false;
    Texture2D& texture = *static_cast<Texture2D*>(object);
    texture.Reset();
    texture.SetName(name);
    bool made = false;
    if (texture.InitTexture(width, height, kTexFormatRGBA32) && size_t(texture.GetCompleteImageSize()) == rgba.size())
    {
        std::memcpy(texture.GetRawImageData(), rgba.data(), rgba.size());
        WriteObjectToMemory(texture, bytes, 0);
        made = true;
    }
    DeleteObjectImmediately(object);
    return made;
}

std::vector<uint8_t> QuadSpriteBody(const char* name, int32_t textureLocalID, const Rectf& rect, float pixelsToUnits)
{
    return MeshSpriteBody(name, textureLocalID, QuadMesh(rect, pixelsToUnits), pixelsToUnits);
}

std::vector<uint8_t> RingPixels()
{
    std::vector<uint8_t> pixels(size_t(kRingSide) * kRingSide * 4, 0);
    const float centre = kRingSide / 2.0f;
    for (int y = 0; y < kRingSide; ++y)
        for (int x = 0; x < kRingSide; ++x)
        {
            const float r = std::hypot(float(x) + 0.5f - centre, float(y) + 0.5f - centre);
            if (r > kRingOuterRadius || r < kRingInnerRadius)
                continue;
            const bool edge = r > kRingOuterRadius - 2.0f || r < kRingInnerRadius + 2.0f;
            std::memcpy(&pixels[(size_t(y) * kRingSide + size_t(x)) * 4], edge ? kRingEdgeColor : kRingColor, 4);
        }
    return pixels;
}

bool AddRingSprites(SerializedFileWriter& file)
{
    Object* object = Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return false;
    Texture2D& texture = *static_cast<Texture2D*>(object);
    texture.Reset();
    texture.SetName("RingTexture");
    const std::vector<uint8_t> pixels = RingPixels();
    std::vector<uint8_t> textureBytes;
    RingMesh tight;
    if (texture.InitTexture(kRingSide, kRingSide, kTexFormatRGBA32) &&
        size_t(texture.GetCompleteImageSize()) == pixels.size())
    {
        std::memcpy(texture.GetRawImageData(), pixels.data(), pixels.size());
        WriteObjectToMemory(texture, textureBytes, 0);
        // The tight mesh as an importer makes it: every alpha counts, holes kept, half the outline's detail.
        SpriteOutlineRequest request;
        request.texture = &texture;
        request.rect = tight.rect = Rectf(0, 0, kRingSide, kRingSide);
        request.alphaThreshold = 0;
        request.detail = 0.5f;
        request.pixelsToUnits = kRingPixelsToUnits;
        Rectf meshRect;
        SpriteOutlineOutputs outputs;
        outputs.vertices = &tight.vertices;
        outputs.indices = &tight.indices;
        outputs.meshRect = &meshRect;
        outputs.uvTransform = &tight.uvTransform;
        GenerateSpriteOutline(request, outputs);
        tight.textureRect = Rectf(tight.rect.x + meshRect.x, tight.rect.y + meshRect.y, meshRect.width, meshRect.height);
        tight.textureRectOffset = Vector2f(meshRect.x, meshRect.y);
    }
    DeleteObjectImmediately(object);
    if (textureBytes.empty() || tight.indices.empty())
    {
        fprintf(stderr, "orvel-sample-bundle: cannot make the ring sprites\n");
        return false;
    }
    file.AddObject(kRingTextureLocalID, kRingTextureClass, textureBytes);
    file.AddObject(kRingQuadSpriteLocalID, kRingSpriteClass, RingSpriteBody("RingQuad", QuadMesh(Rectf(0, 0, kRingSide, kRingSide), kRingPixelsToUnits)));
    file.AddObject(kRingTightSpriteLocalID, kRingSpriteClass, RingSpriteBody("RingTight", tight));
    return true;
}
} // namespace sampleenginesprites
