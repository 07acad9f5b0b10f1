// The device-facing property lookups: a material's sheet, then the global sheet, with built-in ids read from
// the device's store. The device reaches them through its property-sheet slots, filled here. They run per
// draw: no allocation and no string work.
#include <algorithm>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"

namespace Vitrail
{
namespace
{
const float kLookupZeroFloat[4] = {0, 0, 0, 0};
const Vector4f kLookupZeroVector(0, 0, 0, 0);
const float kIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const uint64_t kLookupZeroBuffer = 0;

bool IsBuiltinId(int id) { return id != -1 && uint32_t(id) > 0x3FFFFFFFu; }
int BuiltinIndexOf(int id) { return int(uint32_t(id) & 0x3FFFFFFFu); }

bool Matches(const TexEnv* env, int dimension)
{
    return env != nullptr && env->GetTextureId() != 0 &&
           (dimension == kTexEnvDimAny || env->GetTextureDimension() == dimension);
}

const float* AcceptedArray(const PropertySheet* sheet, int id, int wantedCount, int& count)
{
    if (sheet == nullptr)
        return nullptr;
    int stored = 0;
    const float* values = sheet->GetFloatArray(id, stored);
    if (values == nullptr || (wantedCount <= 16 && stored < wantedCount))
        return nullptr;
    count = std::min(stored, wantedCount);
    return values;
}

// The value of an ordinary id in the sheet, then in the global sheet; null when neither holds it.
template <class Map>
const typename Map::mapped_type* FindInSheets(const Map* own, const Map* global, int id, PropertySource& source)
{
    if (own != nullptr)
    {
        auto found = own->find(id);
        if (found != own->end())
        {
            source = kPropertySourceSheet;
            return &found->second;
        }
    }
    if (global != nullptr)
    {
        auto found = global->find(id);
        if (found != global->end())
        {
            source = kPropertySourceGlobal;
            return &found->second;
        }
    }
    return nullptr;
}

// Id -1 and built-in ids, which the sheets never answer: the shared zero or the device's built-in vector.
// Any built-in id reads the vector store at its index; an index past that table is found nowhere.
const float* FindUnsetOrBuiltin(int id, PropertySource& source)
{
    if (id == -1)
    {
        source = kPropertySourceUnset;
        return kLookupZeroFloat;
    }
    if (!IsBuiltinId(id))
        return nullptr;
    const float* builtin = GetBuiltinVector(BuiltinIndexOf(id));
    source = builtin != nullptr ? kPropertySourceBuiltin : kPropertySourceMissing;
    return builtin != nullptr ? builtin : kLookupZeroFloat;
}
} // namespace

const float* PropertySheet::FindFloat(const PropertySheet* sheet, int id, PropertySource& source)
{
    if (const float* special = FindUnsetOrBuiltin(id, source))
        return special;
    const PropertySheet* global = GetGlobalProperties();
    if (const float* found = FindInSheets(sheet != nullptr ? &sheet->m_Floats : nullptr,
                                          global != nullptr ? &global->m_Floats : nullptr, id, source))
        return found;
    source = kPropertySourceMissing;
    return kLookupZeroFloat;
}

const Vector4f* PropertySheet::FindVector(const PropertySheet* sheet, int id, PropertySource& source)
{
    if (const float* special = FindUnsetOrBuiltin(id, source))
        return special == kLookupZeroFloat ? &kLookupZeroVector : reinterpret_cast<const Vector4f*>(special);
    const PropertySheet* global = GetGlobalProperties();
    if (const Vector4f* found = FindInSheets(sheet != nullptr ? &sheet->m_Vectors : nullptr,
                                             global != nullptr ? &global->m_Vectors : nullptr, id, source))
        return found;
    source = kPropertySourceMissing;
    return &kLookupZeroVector;
}

const float* PropertySheet::FindMatrix(const PropertySheet* sheet, int id, int wantedCount, int& count,
                                       PropertySource& source)
{
    const int defaultCount = std::max(0, std::min(wantedCount, 16));
    if (id == -1)
    {
        source = kPropertySourceUnset;
        count = defaultCount;
        return kIdentityMatrix;
    }
    if (IsBuiltinId(id))
    {
        // Only an index inside the matrix table reads the device: vector and texture ids index further.
        if (const float* builtin = GetBuiltinMatrix(BuiltinIndexOf(id)))
        {
            source = kPropertySourceBuiltin;
            count = defaultCount;
            return builtin;
        }
    }
    else
    {
        if (const float* values = AcceptedArray(sheet, id, wantedCount, count))
        {
            source = kPropertySourceSheet;
            return values;
        }
        if (const float* values = AcceptedArray(GetGlobalProperties(), id, wantedCount, count))
        {
            source = kPropertySourceGlobal;
            return values;
        }
    }
    source = kPropertySourceMissing;
    count = defaultCount;
    return kIdentityMatrix;
}

TexEnv* PropertySheet::FindTexEnvForDevice(const PropertySheet* sheet, int id, int dimension, PropertySource& source)
{
    const PropertySheet* global = GetGlobalProperties();
    if (IsBuiltinId(id))
    {
        TexEnv* builtin = GetBuiltinTexEnv(BuiltinIndexOf(id));
        if (Matches(builtin, dimension))
        {
            source = kPropertySourceBuiltin;
            return builtin;
        }
    }
    if (TexEnv* own = sheet != nullptr ? sheet->FindTexEnvPointer(id) : nullptr)
    {
        if (Matches(own, dimension))
        {
            source = kPropertySourceSheet;
            return own;
        }
        const int fallback = own->GetDefaultTexture();
        if (!IsBuiltinId(fallback))
        {
            TexEnv* fromGlobal = global != nullptr ? global->FindTexEnvPointer(fallback) : nullptr;
            if (Matches(fromGlobal, dimension))
            {
                source = kPropertySourceGlobal;
                return fromGlobal;
            }
        }
        else
        {
            TexEnv* builtin = GetBuiltinTexEnv(BuiltinIndexOf(fallback));
            if (Matches(builtin, dimension))
            {
                source = kPropertySourceBuiltin;
                return builtin;
            }
        }
    }
    if (TexEnv* fromGlobal = global != nullptr ? global->FindTexEnvPointer(id) : nullptr)
    {
        if (Matches(fromGlobal, dimension))
        {
            source = kPropertySourceGlobal;
            return fromGlobal;
        }
    }
    source = kPropertySourceMissing;
    return &GetDefaultTexEnv(dimension);
}

void PropertySheet::GetTexEnvDimensionAndTexGen(const PropertySheet* sheet, int id, int& dimension, int& texGenMode)
{
    const TexEnv* env = nullptr;
    if (IsBuiltinId(id))
        env = GetBuiltinTexEnv(BuiltinIndexOf(id));
    else
    {
        env = sheet != nullptr ? sheet->FindTexEnvPointer(id) : nullptr;
        if (env == nullptr)
            if (const PropertySheet* global = GetGlobalProperties())
                env = global->FindTexEnvPointer(id);
    }
    dimension = env != nullptr ? env->GetTextureDimension() : -1;
    texGenMode = env != nullptr ? env->GetTexGenMode() : -1;
}

const uint64_t* PropertySheet::FindBuffer(const PropertySheet* sheet, int id, PropertySource& source)
{
    if (id == -1)
    {
        source = kPropertySourceUnset;
        return &kLookupZeroBuffer;
    }
    const PropertySheet* sheets[2] = {sheet, GetGlobalProperties()};
    for (int i = 0; i < 2; ++i)
    {
        if (sheets[i] == nullptr)
            continue;
        auto found = sheets[i]->m_Buffers.find(id);
        if (found != sheets[i]->m_Buffers.end() && found->second != 0)
        {
            source = i == 0 ? kPropertySourceSheet : kPropertySourceGlobal;
            return &found->second;
        }
    }
    source = kPropertySourceMissing;
    return &kLookupZeroBuffer;
}

namespace
{
const TexEnv* PrepareTextureStateForDevice(const PropertySheet* sheet, int textureId, int dimension,
                                           TextureStateRecord& out, PropertySource& source)
{
    TexEnv* env = PropertySheet::FindTexEnvForDevice(sheet, textureId, dimension, source);
    env->PrepareTextureState(textureId, -1, sheet, out);
    return source == kPropertySourceMissing ? nullptr : env;
}

void PrepareEnvironmentTexture(const TexEnv* env, int textureId, TextureStateRecord& out)
{
    out = TextureStateRecord();
    // Preparing may settle the environment's default texture; the environment is the sheet's, not the list's.
    const_cast<TexEnv*>(env)->PrepareTexture(textureId, out);
}

// The device reads sheets through these from the first draw on.
const PropertySheetLookups kDeviceLookups = {&PropertySheet::FindFloat, &PropertySheet::FindVector,
                                             &PropertySheet::FindMatrix, &PropertySheet::FindBuffer,
                                             &PrepareTextureStateForDevice, &PrepareEnvironmentTexture};
const bool s_DeviceLookupsInstalled = [] {
    SetPropertySheetLookups(&kDeviceLookups);
    return true;
}();
} // namespace
} // namespace Vitrail
