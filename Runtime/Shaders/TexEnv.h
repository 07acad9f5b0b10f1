#pragma once
// A texture environment: one texture property of a property sheet. This is the part textures rely on: the
// back-reference to the texture whose user list holds the environment (with the environment's index in that
// list), the mip bias and the UV scale the texture hands down, and the scale/offset vector the UV scale is
// folded into.
#include <cstdint>

class Texture;

namespace Vitrail
{
class TexEnv
{
public:
    TexEnv() = default;
    TexEnv(const TexEnv&) = delete;
    TexEnv& operator=(const TexEnv&) = delete;

    // Stores the bias.
    void SetMipBias(float bias) { m_MipBias = bias; }
    // Stores the UV scale; with a scale/offset vector, writes (scaleX * x, scaleY * y, offsetX, offsetY) into it.
    void SetUVScale(float x, float y);
    void SetScaleOffsetVector(float* vector) { m_ScaleOffsetVector = vector; }

    // The texture whose user list holds this environment and the index there; none and -1 when not registered.
    // Only the texture's user list writes them.
    void SetTextureUser(Texture* texture, int32_t index)
    {
        m_Texture = texture;
        m_TextureUserIndex = index;
    }
    Texture* GetTextureUser() const { return m_Texture; }
    int32_t GetTextureUserIndex() const { return m_TextureUserIndex; }

    float GetMipBias() const { return m_MipBias; }
    float GetUVScaleX() const { return m_UVScale[0]; }
    float GetUVScaleY() const { return m_UVScale[1]; }

private:
    Texture* m_Texture = nullptr;
    int32_t m_TextureUserIndex = -1;
    float m_MipBias = 0.0f;
    float m_Scale[2] = {1.0f, 1.0f};
    float m_Offset[2] = {0.0f, 0.0f};
    float m_UVScale[2] = {1.0f, 1.0f};
    float* m_ScaleOffsetVector = nullptr;
};
} // namespace Vitrail
