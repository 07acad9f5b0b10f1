#pragma once
// A texture environment: one texture property of a property sheet (or one of the default or built-in
// environments): the texture bound with its dimension, tiling scale and offset, texture matrix, texgen mode,
// mip bias and the default texture that stands in when none is assigned. Textures keep a list of the
// environments that use them, so their mip bias and UV scale reach every user.
#include <cstdint>

#include "Runtime/GfxDevice/TextureStateRecord.h"
#include "Runtime/Textures/TextureUser.h"

class Texture;
typedef uint32_t TextureID;

namespace Vitrail
{
class PropertySheet;
struct ParserTextureDefault;

// "NONE", "1D", "2D", "3D", "cubemap", "any"; "unknown" outside 0..5.
const char* TextureDimensionName(int dimension);

class TexEnv final : public TextureUser
{
public:
    TexEnv() = default;
    ~TexEnv() { DetachFromTexture(); }
    TexEnv(const TexEnv&) = delete;
    TexEnv& operator=(const TexEnv&) = delete;

    // Resets to the defaults with both dimensions set (the default environments, new sheet entries).
    void Reset(int dimension, int declaredDimension);
    void InitFromDeclaration(const ParserTextureDefault& declaration);
    // Copies the settings; the copy has no owner sheet and no scale/offset vector and registers with the
    // source's texture.
    void CopyFrom(const TexEnv& other);
    void DetachFromTexture();

    void SetTexGenMode(int mode)
    {
        m_TexGenMode = mode;
        TouchSheet();
    }
    // Values within 1e-6 of 1 (scale) or 0 (offset) are stored exactly and keep the identity flag.
    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    // 0 scaleX, 1 scaleY, 2 offsetX, 3 offsetY.
    void SetScaleOffsetComponent(int index, float value);
    void SetMatrix(const float matrix[16]);
    // Points the environment at a texture; with a texture object also takes its UV scale and mip bias,
    // registers with it and checks its dimension against the declared one.
    void SetTexture(TextureID id, int dimension, Texture* texture, float* scaleOffsetVector);
    // SetTexture from a texture object (or none); its texel size goes to the out vector and, with an index
    // other than -1, to that built-in vector of the device.
    void SetFromTexture(Texture* texture, float* texelSizeVector, int builtinVectorIndex);
    void SetTextureWithScale(TextureID id, float uvScaleX, float uvScaleY);
    void SetMipBias(float bias) override;
    // Stores the UV scale; with a scale/offset vector, writes (scaleX * x, scaleY * y, offsetX, offsetY) into it.
    void SetUVScale(float x, float y) override;
    void SetScaleOffsetVector(float* vector)
    {
        m_ScaleOffsetVector = vector;
        TouchSheet();
    }
    void SetSheet(PropertySheet* sheet) { m_Sheet = sheet; }

    void PrepareTextureState(int textureProperty, int matrixProperty, const PropertySheet* sheet,
                             TextureStateRecord& out);
    void PrepareTexture(int textureProperty, TextureStateRecord& out);
    void PrepareMatrix(int matrixProperty, const PropertySheet* sheet, float out[16], bool& isIdentity) const;

    // The texture whose user list holds this environment and the index there; none and -1 when not registered.
    // Only the texture's user list writes them.
    void SetTextureUser(Texture* texture, int32_t index) override
    {
        m_Texture = texture;
        m_TextureUserIndex = index;
    }
    Texture* GetTextureUser() const { return m_Texture; }
    int32_t GetTextureUserIndex() const { return m_TextureUserIndex; }

    int GetTextureDimension() const { return m_TextureDimension; }
    int GetDeclaredDimension() const { return m_DeclaredDimension; }
    void SetDeclaredDimension(int dimension)
    {
        m_DeclaredDimension = dimension;
        TouchSheet();
    }
    TextureID GetTextureId() const { return m_TextureId; }
    TextureID GetBoundTextureId() const { return m_BoundTextureId; }
    float* GetScaleOffsetVector() const { return m_ScaleOffsetVector; }
    float GetMipBias() const { return m_MipBias; }
    float GetUVScaleX() const { return m_UVScale[0]; }
    float GetUVScaleY() const { return m_UVScale[1]; }
    float GetScaleX() const { return m_Scale[0]; }
    float GetScaleY() const { return m_Scale[1]; }
    float GetOffsetX() const { return m_Offset[0]; }
    float GetOffsetY() const { return m_Offset[1]; }
    const float* GetMatrix() const { return m_Matrix; }
    int GetMatrixProperty() const { return m_MatrixProperty; }
    bool IsMatrixIdentity() const { return m_MatrixIsIdentity; }
    int GetTexGenMode() const { return m_TexGenMode; }
    int GetDefaultTexture() const { return m_DefaultTexture; }
    PropertySheet* GetSheet() const { return m_Sheet; }

private:
    friend class PropertySheet;
    // SetTexture without the dimension message (the sheet reports it with the property's name).
    void AssignTexture(TextureID id, int dimension, Texture* texture, float* scaleOffsetVector);
    void MarkOwnerChanged();
    // A change of the environment is a change of its sheet (what pass application resolved from it is stale).
    void TouchSheet();
    void SetMatrixPair(float pair[2], int firstEntry, int secondEntry, float x, float y, float neutral);
    void WriteScaleOffsetVector();

    int32_t m_TextureDimension = kTexEnvDimNone;
    int32_t m_DeclaredDimension = kTexEnvDimAny;
    TextureID m_TextureId = 0;
    TextureID m_BoundTextureId = 0;
    Texture* m_Texture = nullptr;
    int32_t m_TextureUserIndex = -1;
    PropertySheet* m_Sheet = nullptr;
    float* m_ScaleOffsetVector = nullptr;
    float m_UVScale[2] = {1.0f, 1.0f};
    float m_MipBias = 0.0f;
    float m_Matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int32_t m_MatrixProperty = -1;
    float m_Scale[2] = {1.0f, 1.0f};
    float m_Offset[2] = {0.0f, 0.0f};
    bool m_MatrixIsIdentity = true;
    int32_t m_TexGenMode = 0;
    int32_t m_DefaultTexture = -1;
};

// False only for 3D when the device has no 3D textures.
bool IsTextureDimensionSupported(int dimension);
} // namespace Vitrail
