#include "Runtime/Sprites/SpriteRenderData.h"

#include "Runtime/Textures/Texture2D.h"

namespace
{
bool RenderDataPowerOfTwo(int size) { return (size & (size - 1)) == 0; }
} // namespace

void SpriteRenderData::UpdateUVs()
{
    if (!uvsStale)
        return;
    if ((settingsRaw & kSpriteDeriveUVsBit) == 0)
    {
        uvsStale = false;
        return;
    }
    Texture2D* tex = texture;
    if (tex == nullptr)
        return;
    int width = tex->GetDataWidth(), height = tex->GetDataHeight();
    if (tex->GetDimension() == kTexDim2D && (!RenderDataPowerOfTwo(width) || !RenderDataPowerOfTwo(height)) &&
        !tex->IsNonPowerOfTwoUsable())
    {
        width = tex->GetGLWidth();
        height = tex->GetGLHeight();
    }
    const float w = float(width), h = float(height);
    for (SpriteVertex& v : vertices)
    {
        v.uv.x = (v.pos.x * uvTransform.x + uvTransform.y) / w;
        v.uv.y = (v.pos.y * uvTransform.z + uvTransform.w) / h;
    }
    uvsStale = false;
}

bool SpriteRenderData::DropInvalidMesh()
{
    bool valid = indices.size() % 3 == 0;
    for (size_t i = 0; valid && i < indices.size(); ++i)
        valid = indices[i] < vertices.size();
    if (valid)
        return false;
    std::vector<SpriteVertex>().swap(vertices);
    std::vector<UInt16>().swap(indices);
    return true;
}
