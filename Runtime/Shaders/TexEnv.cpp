#include "Runtime/Shaders/TexEnv.h"

#include <cmath>
#include <cstring>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/DefaultTextureSlot.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/Log.h"
#include "Runtime/Utilities/Word.h"

namespace Vitrail
{
namespace
{
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const float kSnapEpsilon = 1e-6f;

bool NearlyEqual(float a, float b) { return std::fabs(a - b) <= kSnapEpsilon; }
} // namespace

const char* TextureDimensionName(int dimension)
{
    static const char* const kNames[] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    return dimension >= 0 && dimension <= kTexEnvDimAny ? kNames[dimension] : "unknown";
}

void TexEnv::Reset(int dimension, int declaredDimension)
{
    TouchSheet();
    DetachFromTexture();
    m_TextureDimension = dimension;
    m_DeclaredDimension = declaredDimension;
    m_TextureId = 0;
    m_BoundTextureId = 0;
    m_Sheet = nullptr;
    m_ScaleOffsetVector = nullptr;
    m_UVScale[0] = m_UVScale[1] = 1.0f;
    m_MipBias = 0.0f;
    std::memcpy(m_Matrix, kIdentity, sizeof(m_Matrix));
    m_MatrixProperty = -1;
    m_Scale[0] = m_Scale[1] = 1.0f;
    m_Offset[0] = m_Offset[1] = 0.0f;
    m_MatrixIsIdentity = true;
    m_TexGenMode = 0;
    m_DefaultTexture = -1;
}

void TexEnv::InitFromDeclaration(const ParserTextureDefault& declaration)
{
    Reset(declaration.dimension, declaration.dimension);
    m_DefaultTexture = FastPropertyName(declaration.defaultTextureName.c_str()).index;
    if (!declaration.matrixName.empty())
    {
        m_MatrixProperty = FastPropertyName(declaration.matrixName.c_str()).index;
        m_MatrixIsIdentity = false;
    }
    m_TexGenMode = declaration.texGenMode;
}

void TexEnv::CopyFrom(const TexEnv& other)
{
    if (&other == this)
        return;
    m_DefaultTexture = other.m_DefaultTexture;
    m_TextureId = other.m_TextureId;
    m_BoundTextureId = other.m_BoundTextureId;
    std::memcpy(m_Matrix, other.m_Matrix, sizeof(m_Matrix));
    m_MatrixProperty = other.m_MatrixProperty;
    m_Scale[0] = other.m_Scale[0];
    m_Scale[1] = other.m_Scale[1];
    m_Offset[0] = other.m_Offset[0];
    m_Offset[1] = other.m_Offset[1];
    m_MatrixIsIdentity = other.m_MatrixIsIdentity;
    m_UVScale[0] = other.m_UVScale[0];
    m_UVScale[1] = other.m_UVScale[1];
    m_MipBias = other.m_MipBias;
    m_TexGenMode = other.m_TexGenMode;
    m_TextureDimension = other.m_TextureDimension;
    m_DeclaredDimension = other.m_DeclaredDimension;
    m_Sheet = nullptr;
    m_ScaleOffsetVector = nullptr;
    if (other.m_Texture != m_Texture)
    {
        DetachFromTexture();
        if (other.m_Texture != nullptr)
            other.m_Texture->AddTexEnvUser(this);
    }
}

void TexEnv::DetachFromTexture()
{
    if (m_Texture != nullptr)
        m_Texture->RemoveTexEnvUser(this, m_TextureUserIndex);
    // A refused removal (stale index) must not leave a dangling back-reference.
    m_Texture = nullptr;
    m_TextureUserIndex = -1;
}

// Values within 1e-6 of the neutral value are stored exactly and keep the identity flag; others clear it.
void TexEnv::SetMatrixPair(float pair[2], int firstEntry, int secondEntry, float x, float y, float neutral)
{
    TouchSheet();
    if (NearlyEqual(x, neutral) && NearlyEqual(y, neutral))
        x = y = neutral;
    else
        m_MatrixIsIdentity = false;
    pair[0] = x;
    pair[1] = y;
    m_Matrix[firstEntry] = x;
    m_Matrix[secondEntry] = y;
}

void TexEnv::SetScale(float x, float y) { SetMatrixPair(m_Scale, 0, 5, x, y, 1.0f); }

void TexEnv::SetOffset(float x, float y) { SetMatrixPair(m_Offset, 12, 13, x, y, 0.0f); }

void TexEnv::SetScaleOffsetComponent(int index, float value)
{
    TouchSheet();
    switch (index)
    {
    case 0: m_Scale[0] = value; break;
    case 1: m_Scale[1] = value; break;
    case 2: m_Offset[0] = value; break;
    case 3: m_Offset[1] = value; break;
    default: return;
    }
    m_MatrixIsIdentity = false;
    m_Matrix[0] = m_Scale[0];
    m_Matrix[5] = m_Scale[1];
    m_Matrix[12] = m_Offset[0];
    m_Matrix[13] = m_Offset[1];
}

void TexEnv::SetMatrix(const float matrix[16])
{
    TouchSheet();
    m_MatrixProperty = -1;
    std::memcpy(m_Matrix, matrix, sizeof(m_Matrix));
    m_MatrixIsIdentity = false;
}

void TexEnv::AssignTexture(TextureID id, int dimension, Texture* texture, float* scaleOffsetVector)
{
    TouchSheet();
    m_ScaleOffsetVector = scaleOffsetVector;
    m_TextureId = id;
    if (id != 0)
        m_BoundTextureId = id;
    else if (m_DefaultTexture == -1)
        m_BoundTextureId = 0;
    else if (uint32_t(m_DefaultTexture) < 0x40000000u)
    {
        // An ordinary default names a global texture property.
        PropertySheet* global = GetGlobalProperties();
        const TexEnv* found = global != nullptr ? global->FindTexEnvPointer(m_DefaultTexture) : nullptr;
        m_BoundTextureId = found != nullptr ? found->m_BoundTextureId : 0;
    }
    else
    {
        const TexEnv* builtin = GetBuiltinTexEnv(int(uint32_t(m_DefaultTexture) & 0x3FFFFFFFu));
        m_BoundTextureId = builtin != nullptr ? builtin->m_BoundTextureId : 0;
    }
    m_TextureDimension = dimension;
    m_UVScale[0] = m_UVScale[1] = 1.0f;
    m_MipBias = 0.0f;
    if (texture == nullptr)
        return;
    m_UVScale[0] = texture->GetUVScaleX();
    m_UVScale[1] = texture->GetUVScaleY();
    m_MipBias = texture->GetMipBias();
    if (texture != m_Texture)
    {
        DetachFromTexture();
        texture->AddTexEnvUser(this);
    }
}

void TexEnv::SetTexture(TextureID id, int dimension, Texture* texture, float* scaleOffsetVector)
{
    AssignTexture(id, dimension, texture, scaleOffsetVector);
    if (texture == nullptr || m_DeclaredDimension == kTexEnvDimAny)
        return;
    const int textureDimension = texture->GetDimension();
    if (textureDimension != m_DeclaredDimension)
    {
        char message[160];
        std::snprintf(message, sizeof(message), "Error assigning %s texture to %s texture property: Dimensions must match",
                      TextureDimensionName(textureDimension), TextureDimensionName(m_DeclaredDimension));
        ErrorString(message);
    }
}

void TexEnv::SetFromTexture(Texture* texture, float* texelSizeVector, int builtinVectorIndex)
{
    if (texture == nullptr)
    {
        SetTexture(0, kTexEnvDimNone, nullptr, nullptr);
        return;
    }
    SetTexture(texture->GetTextureID(), texture->GetDimension(), texture, nullptr);
    const float v[4] = {texture->GetTexelSizeX(), texture->GetTexelSizeY(), float(texture->GetDataWidth()),
                        float(texture->GetDataHeight())};
    if (texelSizeVector != nullptr)
        std::memcpy(texelSizeVector, v, sizeof(v));
    if (builtinVectorIndex != -1)
        if (float* builtin = GetBuiltinVector(builtinVectorIndex))
            std::memcpy(builtin, v, sizeof(v));
}

void TexEnv::SetTextureWithScale(TextureID id, float uvScaleX, float uvScaleY)
{
    TouchSheet();
    m_BoundTextureId = id;
    m_MipBias = 0.0f;
    DetachFromTexture();
    m_UVScale[0] = uvScaleX;
    m_UVScale[1] = uvScaleY;
    m_ScaleOffsetVector = nullptr;
}

void TexEnv::TouchSheet()
{
    if (m_Sheet != nullptr)
        m_Sheet->MarkChanged();
}

void TexEnv::MarkOwnerChanged()
{
    TouchSheet();
    if (m_Sheet != nullptr && m_Sheet->GetOwner() != nullptr)
        m_Sheet->GetOwner()->propertiesChanged = true;
}

void TexEnv::SetMipBias(float bias)
{
    m_MipBias = bias;
    MarkOwnerChanged();
}

void TexEnv::WriteScaleOffsetVector()
{
    if (m_ScaleOffsetVector == nullptr)
        return;
    m_ScaleOffsetVector[0] = m_Scale[0] * m_UVScale[0];
    m_ScaleOffsetVector[1] = m_Scale[1] * m_UVScale[1];
    m_ScaleOffsetVector[2] = m_Offset[0];
    m_ScaleOffsetVector[3] = m_Offset[1];
}

void TexEnv::SetUVScale(float x, float y)
{
    m_UVScale[0] = x;
    m_UVScale[1] = y;
    WriteScaleOffsetVector();
    MarkOwnerChanged();
}

void TexEnv::PrepareTextureState(int textureProperty, int matrixProperty, const PropertySheet* sheet,
                                 TextureStateRecord& out)
{
    std::memset(&out, 0, sizeof(out));
    PrepareTexture(textureProperty, out);
    bool identity = false;
    PrepareMatrix(matrixProperty, sheet, out.matrix, identity);
    if (identity)
        out.flags |= TextureStateRecord::kFlagIdentity;
}

void TexEnv::PrepareTexture(int textureProperty, TextureStateRecord& out)
{
    if (m_BoundTextureId == 0)
    {
        m_BoundTextureId = GetDefaultTextureForDimension(m_DeclaredDimension);
        if (m_TextureDimension == kTexEnvDimNone || m_TextureDimension == kTexEnvDimAny)
            m_TextureDimension = kTexEnvDim2D;
    }
    out.texture = m_BoundTextureId;
    out.propertyId = textureProperty;
    out.flags = (out.flags & ~0xFFu) | (uint32_t(m_TextureDimension) & 0xFu) |
                (uint32_t(m_TexGenMode) & 0xFu) << TextureStateRecord::kFlagTexGenShift;
    out.mipBias = m_MipBias;
}

void TexEnv::PrepareMatrix(int matrixProperty, const PropertySheet* sheet, float out[16], bool& isIdentity) const
{
    const int property = matrixProperty != -1 ? matrixProperty : m_MatrixProperty;
    if (property == -1)
    {
        std::memcpy(out, m_Matrix, sizeof(m_Matrix));
        isIdentity = m_MatrixIsIdentity;
    }
    else
    {
        int count = 0;
        PropertySource source;
        const float* values = PropertySheet::FindMatrix(sheet, property, 16, count, source);
        std::memcpy(out, kIdentity, sizeof(kIdentity));
        std::memcpy(out, values, size_t(count) * sizeof(float));
        isIdentity = false;
    }
    if (m_UVScale[0] != 1.0f || m_UVScale[1] != 1.0f)
    {
        for (int i = 0; i < 16; i += 4)
        {
            out[i] *= m_UVScale[0];
            out[i + 1] *= m_UVScale[1];
        }
        isIdentity = false;
    }
}

bool IsTextureDimensionSupported(int dimension)
{
    return dimension != kTexEnvDim3D || GetDeviceCapabilities().has3DTextures;
}
} // namespace Vitrail
