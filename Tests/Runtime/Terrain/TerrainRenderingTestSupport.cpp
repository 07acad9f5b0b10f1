#include "Tests/Runtime/Terrain/TerrainRenderingTestSupport.h"

#include <vector>

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Textures/Texture2D.h"

using namespace Orvel;

namespace terraintest
{
Texture2D* SolidTexture(int side, uint8_t r, uint8_t g, uint8_t b, bool mipMaps)
{
    auto* texture = static_cast<Texture2D*>(
        Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->Reset();
    texture->InitTexture(side, side, kTexFormatRGBA32, mipMaps ? Texture2D::kMipMapOption : 0);
    texture->SetIsReadable(true);
    uint8_t* pixels = texture->GetImageDataOf(0, 0);
    for (int p = 0; p < side * side; ++p)
    {
        pixels[p * 4 + 0] = r;
        pixels[p * 4 + 1] = g;
        pixels[p * 4 + 2] = b;
        pixels[p * 4 + 3] = 255;
    }
    texture->Apply(true, false);
    return texture;
}

Texture2D* SplitAlphamap(int side, const uint8_t left[4], const uint8_t right[4])
{
    auto* texture = static_cast<Texture2D*>(
        Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->Reset();
    texture->InitTexture(side, side, kTexFormatARGB32, Texture2D::kMipMapOption);
    texture->SetIsReadable(true);
    uint8_t* pixels = texture->GetImageDataOf(0, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const uint8_t* w = x < side / 2 ? left : right;
            uint8_t* p = pixels + (y * side + x) * 4;
            p[0] = w[3];
            p[1] = w[0];
            p[2] = w[1];
            p[3] = w[2];
        }
    texture->Apply(true, false);
    return texture;
}

void AddSplat(TerrainData& data, Texture2D* texture, float tile, float offsetX, float offsetZ)
{
    SplatPrototype splat;
    splat.texture.SetInstanceID(texture != nullptr ? texture->GetInstanceID() : 0);
    splat.tileSize = TerrainVector2{tile, tile};
    splat.tileOffset = TerrainVector2{offsetX, offsetZ};
    data.GetSplatDatabase().m_Splats.push_back(splat);
}

void MakeFlat(TerrainData& data, int levels)
{
    const int side = 16 * (1 << levels) + 1;
    data.GetHeightmap().SetHeights(levels, std::vector<int16_t>(size_t(side) * size_t(side), 0), Vector3f(1, 10, 1));
    std::vector<int32_t> recomputed;
    data.GetHeightmap().RecomputeStalePatches(recomputed);
}

Camera* NewTerrainCamera(const Vector3f& position, bool lookDown)
{
    GameObject* gameObject = static_cast<GameObject*>(
        Object::CreateObjectByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName("Terrain Test Camera");
    Transform* transform = static_cast<Transform*>(
        Object::CreateObjectByClassID(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    transform->Reset();
    gameObject->AttachComponent(*transform);
    auto* camera = static_cast<Camera*>(Object::CreateObjectByClassID(Camera::kClassID, 0, kMemBaseObject,
                                                                      kCreateObjectDefault));
    camera->Reset();
    gameObject->AttachComponent(*camera);
    gameObject->SetActive(true);
    transform->SetPosition(position);
    if (lookDown)
        transform->SetLocalEulerAngles(Vector3f(90, 0, 0));
    return camera;
}

ColorRGBA32 TexelOf(Texture2D& texture, int x, int y)
{
    const uint8_t* p = texture.GetImageDataOf(0, 0) + (size_t(y) * size_t(texture.GetDataWidth()) + size_t(x)) * 4;
    return ColorRGBA32(p[0], p[1], p[2], p[3]);
}
} // namespace terraintest
