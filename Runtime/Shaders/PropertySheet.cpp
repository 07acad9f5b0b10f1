#include "Runtime/Shaders/PropertySheet.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/Log.h"

namespace Vitrail
{
namespace
{
const float kZeroFloat[4] = {0, 0, 0, 0};
const Vector4f kZeroVector(0, 0, 0, 0);
const uint64_t kZeroBuffer = 0;

const char* NameOf(int id)
{
    FastPropertyName name;
    name.index = id;
    return name.GetName();
}
} // namespace

PropertySheet::PropertySheet() : m_FloatStorage(kMemDynamicArray) {}

PropertySheet::PropertySheet(const PropertySheet& other)
    : ThreadSharedObject(), m_Floats(other.m_Floats), m_Vectors(other.m_Vectors), m_FloatArrays(other.m_FloatArrays),
      m_FloatStorage(other.m_FloatStorage), m_ColorIds(other.m_ColorIds), m_Buffers(other.m_Buffers)
{
    for (const auto& source : other.m_TexEnvs)
    {
        TexEnvEntry entry;
        entry.texEnv = ORVEL_NEW(TexEnv, kMemShader)();
        entry.texEnv->CopyFrom(*source.second.texEnv);
        entry.texEnv->SetSheet(this);
        EnsureTexEnvVectors(source.first, entry);
        if (source.second.scaleOffset != nullptr)
            std::memcpy(entry.scaleOffset, source.second.scaleOffset, 4 * sizeof(float));
        if (source.second.texelSize != nullptr)
            std::memcpy(entry.texelSize, source.second.texelSize, 4 * sizeof(float));
        entry.texEnv->SetScaleOffsetVector(source.second.texEnv->GetScaleOffsetVector() != nullptr ? entry.scaleOffset
                                                                                                  : nullptr);
        m_TexEnvs.emplace(source.first, entry);
    }
}

PropertySheet::~PropertySheet()
{
    for (auto& entry : m_TexEnvs)
        ORVEL_DELETE(entry.second.texEnv, kMemShader); // detaches from its texture
}

void PropertySheet::Release(MemLabelId label)
{
    if (DropReference())
        ORVEL_DELETE(this, label);
}

uint64_t PropertySheet::NextPropertySheetVersion()
{
    static std::atomic<uint64_t> s_Counter{0};
    return s_Counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

void PropertySheet::SetFloat(int id, float value)
{
    m_Floats[id] = value;
    MarkChanged();
}

void PropertySheet::SetVector(int id, const Vector4f& value)
{
    m_Vectors[id] = value;
    MarkChanged();
}

void PropertySheet::SetVectorComponent(int id, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    Vector4f& vector = m_Vectors.try_emplace(id, kZeroVector).first->second;
    (&vector.x)[component] = value;
    MarkChanged();
}

void PropertySheet::SetFloatArray(int id, int count, const float* values)
{
    if (count < 0 || (count > 0 && values == nullptr))
        return;
    auto found = m_FloatArrays.find(id);
    if (found == m_FloatArrays.end() || found->second.count < count)
    {
        const size_t offset = m_FloatStorage.Size();
        if (int64_t(offset) + count > INT32_MAX || !m_FloatStorage.Reserve(offset + size_t(count)) ||
            !m_FloatStorage.ResizeUninitialized(offset + size_t(count)))
        {
            ErrorString("Property sheet float array storage is full");
            return;
        }
        if (found == m_FloatArrays.end())
            found = m_FloatArrays.emplace(id, FloatArrayEntry{int32_t(offset), count}).first;
        found->second.offset = int32_t(offset);
    }
    found->second.count = count;
    MarkChanged();
    if (count > 0)
        std::memcpy(m_FloatStorage.Data() + found->second.offset, values, size_t(count) * sizeof(float));
}

float* PropertySheet::CompanionVector(int id, const char* suffix, const Vector4f& initial,
                                      uint32_t& builtinGeneration)
{
    std::string name = NameOf(id);
    name += suffix;
    int builtin = -1;
    if (BuiltinShaderParams::FindVector(name.c_str(), builtin))
    {
        float* vector = GetBuiltinVector(builtin);
        if (vector != nullptr)
            builtinGeneration = GetApiGfxDevice().GetGeneration();
        return vector;
    }
    const int companion = FastPropertyName(name.c_str()).index;
    return &m_Vectors.try_emplace(companion, initial).first->second.x;
}

void PropertySheet::EnsureTexEnvVectors(int id, TexEnvEntry& entry)
{
    // The global sheet outlives devices: a companion in a gone device's store is looked up again in the current
    // one (the sheet's own companions come back unchanged).
    if (entry.builtinGeneration != 0 &&
        (!IsGfxDeviceCreated() || GetApiGfxDevice().GetGeneration() != entry.builtinGeneration))
    {
        const bool envWritesScaleOffset =
            entry.texEnv != nullptr && entry.texEnv->GetScaleOffsetVector() == entry.scaleOffset;
        entry.scaleOffset = nullptr;
        entry.texelSize = nullptr;
        entry.builtinGeneration = 0;
        entry.scaleOffset = CompanionVector(id, "_ST", Vector4f(1, 1, 0, 0), entry.builtinGeneration);
        entry.texelSize = CompanionVector(id, "_TexelSize", Vector4f(1, 1, 1, 1), entry.builtinGeneration);
        if (envWritesScaleOffset)
            entry.texEnv->SetScaleOffsetVector(entry.scaleOffset);
        return;
    }
    if (entry.scaleOffset == nullptr)
        entry.scaleOffset = CompanionVector(id, "_ST", Vector4f(1, 1, 0, 0), entry.builtinGeneration);
    if (entry.texelSize == nullptr)
        entry.texelSize = CompanionVector(id, "_TexelSize", Vector4f(1, 1, 1, 1), entry.builtinGeneration);
}

TexEnvEntry& PropertySheet::GetOrCreateEntry(int id)
{
    // Every caller changes the entry or hands it out to be changed.
    MarkChanged();
    auto found = m_TexEnvs.find(id);
    if (found == m_TexEnvs.end())
    {
        TexEnvEntry entry;
        entry.texEnv = ORVEL_NEW(TexEnv, kMemShader)();
        entry.texEnv->SetSheet(this);
        found = m_TexEnvs.emplace(id, entry).first;
    }
    EnsureTexEnvVectors(id, found->second);
    return found->second;
}

TexEnv& PropertySheet::GetOrCreateTexEnv(int id) { return *GetOrCreateEntry(id).texEnv; }

void PropertySheet::WriteScaleOffset(const TexEnvEntry& entry)
{
    if (entry.scaleOffset == nullptr)
        return;
    const TexEnv& env = *entry.texEnv;
    entry.scaleOffset[0] = env.GetScaleX() * env.GetUVScaleX();
    entry.scaleOffset[1] = env.GetScaleY() * env.GetUVScaleY();
    entry.scaleOffset[2] = env.GetOffsetX();
    entry.scaleOffset[3] = env.GetOffsetY();
}

TexEnv* PropertySheet::SetTexture(int id, Texture* texture)
{
    TexEnvEntry& entry = GetOrCreateEntry(id);
    TexEnv& env = *entry.texEnv;
    if (texture != nullptr)
    {
        env.AssignTexture(texture->GetTextureID(), texture->GetDimension(), texture, entry.scaleOffset);
        if (entry.texelSize != nullptr)
        {
            entry.texelSize[0] = texture->GetTexelSizeX();
            entry.texelSize[1] = texture->GetTexelSizeY();
            entry.texelSize[2] = float(texture->GetDataWidth());
            entry.texelSize[3] = float(texture->GetDataHeight());
        }
        const int declared = env.GetDeclaredDimension();
        const int actual = texture->GetDimension();
        if (declared != kTexEnvDimAny && declared != actual)
        {
            char message[256];
            std::snprintf(message, sizeof(message),
                          "Error assigning %s texture to %s texture property '%s': Dimensions must match",
                          TextureDimensionName(actual), TextureDimensionName(declared), NameOf(id));
            ErrorString(message);
        }
    }
    else
    {
        env.AssignTexture(0, kTexEnvDimNone, nullptr, entry.scaleOffset);
        if (entry.texelSize != nullptr)
            for (int i = 0; i < 4; ++i)
                entry.texelSize[i] = 1.0f;
    }
    WriteScaleOffset(entry);
    return &env;
}

TexEnv* PropertySheet::SetTextureWithScaleOffset(int id, Texture* texture, float scaleX, float scaleY, float offsetX,
                                                 float offsetY)
{
    TexEnv& env = GetOrCreateTexEnv(id);
    env.SetScale(scaleX, scaleY);
    env.SetOffset(offsetX, offsetY);
    return SetTexture(id, texture);
}

TexEnv* PropertySheet::SetTextureWithSize(int id, TextureID texture, int width, int height, float texelSizeX,
                                          float texelSizeY, float uvScaleX, float uvScaleY)
{
    TexEnvEntry& entry = GetOrCreateEntry(id);
    TexEnv& env = *entry.texEnv;
    env.AssignTexture(texture, kTexEnvDim2D, nullptr, entry.scaleOffset);
    env.DetachFromTexture();
    env.m_UVScale[0] = uvScaleX;
    env.m_UVScale[1] = uvScaleY;
    if (entry.texelSize != nullptr)
    {
        entry.texelSize[0] = texelSizeX;
        entry.texelSize[1] = texelSizeY;
        entry.texelSize[2] = float(width);
        entry.texelSize[3] = float(height);
    }
    WriteScaleOffset(entry);
    return &env;
}

void PropertySheet::SetTextureScale(int id, float x, float y)
{
    TexEnvEntry& entry = GetOrCreateEntry(id);
    entry.texEnv->SetScale(x, y);
    if (entry.scaleOffset != nullptr)
    {
        entry.scaleOffset[0] = entry.texEnv->GetScaleX() * entry.texEnv->GetUVScaleX();
        entry.scaleOffset[1] = entry.texEnv->GetScaleY() * entry.texEnv->GetUVScaleY();
    }
}

void PropertySheet::SetTextureOffset(int id, float x, float y)
{
    TexEnvEntry& entry = GetOrCreateEntry(id);
    entry.texEnv->SetOffset(x, y);
    if (entry.scaleOffset != nullptr)
    {
        entry.scaleOffset[2] = x;
        entry.scaleOffset[3] = y;
    }
}

void PropertySheet::SetTextureScaleOffsetComponent(int id, int index, float value)
{
    if (index < 0 || index > 3)
        return;
    TexEnvEntry& entry = GetOrCreateEntry(id);
    entry.texEnv->SetScaleOffsetComponent(index, value);
    if (entry.scaleOffset != nullptr)
    {
        const float uvScale[2] = {entry.texEnv->GetUVScaleX(), entry.texEnv->GetUVScaleY()};
        entry.scaleOffset[index] = index < 2 ? value * uvScale[index] : value;
    }
}

float* PropertySheet::FindOrInsertFloat(int id)
{
    // The caller writes through the pointer.
    MarkChanged();
    return &m_Floats.try_emplace(id, 0.0f).first->second;
}

const float* PropertySheet::GetFloatPointer(int id) const
{
    auto found = m_Floats.find(id);
    return found != m_Floats.end() ? &found->second : kZeroFloat;
}

const Vector4f* PropertySheet::GetVectorPointer(int id) const
{
    auto found = m_Vectors.find(id);
    return found != m_Vectors.end() ? &found->second : &kZeroVector;
}

const uint64_t* PropertySheet::GetBufferPointer(int id) const
{
    auto found = m_Buffers.find(id);
    return found != m_Buffers.end() ? &found->second : &kZeroBuffer;
}

const float* PropertySheet::GetFloatArray(int id, int& count) const
{
    auto found = m_FloatArrays.find(id);
    if (found == m_FloatArrays.end())
    {
        count = 0;
        return nullptr;
    }
    count = found->second.count;
    return m_FloatStorage.Data() + found->second.offset;
}

TexEnv* PropertySheet::FindTexEnvPointer(int id) const
{
    auto found = m_TexEnvs.find(id);
    return found != m_TexEnvs.end() ? found->second.texEnv : nullptr;
}

const TexEnvEntry* PropertySheet::FindTexEnv(int id) const
{
    auto found = m_TexEnvs.find(id);
    return found != m_TexEnvs.end() ? &found->second : nullptr;
}

bool PropertySheet::HasProperty(int id) const
{
    return m_Floats.count(id) != 0 || m_Vectors.count(id) != 0 || m_FloatArrays.count(id) != 0 ||
           m_TexEnvs.count(id) != 0 || m_Buffers.count(id) != 0;
}

size_t PropertySheet::GetMemoryUsage() const
{
    return sizeof(*this) + 8 * (m_Floats.size() + m_ColorIds.size()) + 20 * m_Vectors.size() +
           12 * (m_FloatArrays.size() + m_Buffers.size()) + 28 * m_TexEnvs.size() + m_FloatStorage.Size();
}
} // namespace Vitrail
