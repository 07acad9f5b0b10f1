#pragma once
// A property sheet: the values shaders read, keyed by property id: floats, vectors, float arrays (matrices),
// textures with their environments and buffers. Texture properties keep two companion vectors up to date,
// "<name>_ST" (scale and offset) and "<name>_TexelSize"; companions named after built-in vectors point into
// the device's built-in store. Sheets are reference counted.
#include <cstdint>
#include <map>
#include <set>

#include "Runtime/GfxDevice/PropertySheetAccess.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Memory/MemoryLabels.h"
#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/GfxDevice/ThreadSharedObject.h"
#include "Runtime/Utilities/DynamicArray.h"

class Texture;
typedef uint32_t TextureID;

namespace Vitrail
{
class TexEnv;


// What owns a sheet (a material): changes of a texture environment's UV scale or mip bias set its flag.
struct PropertySheetOwner
{
    bool propertiesChanged = false;
};

struct TexEnvEntry
{
    TexEnv* texEnv = nullptr;
    float* scaleOffset = nullptr; // the _ST vector
    float* texelSize = nullptr;   // the _TexelSize vector
    // The device whose built-in store a companion points into (0: none does); a later device has its own.
    uint32_t builtinGeneration = 0;
};

class PropertySheet : public ThreadSharedObject
{
public:
    struct FloatArrayEntry
    {
        int32_t offset, count;
    };
    template <class Key, class Value>
    using IdMap = std::map<Key, Value, std::less<Key>, StlAllocator<std::pair<const Key, Value>, kMemShader>>;
    typedef IdMap<int, float> Floats;
    typedef IdMap<int, Vector4f> Vectors;
    typedef IdMap<int, FloatArrayEntry> FloatArrays;
    typedef IdMap<int, TexEnvEntry> TexEnvs;
    typedef IdMap<int, uint64_t> Buffers;
    typedef std::set<int, std::less<int>, StlAllocator<int, kMemShader>> ColorIds;

    PropertySheet();
    // A copy: values, colour ids and buffers, and each texture environment copied with its companions
    // pointing into the copy. The copy has no owner and one reference.
    explicit PropertySheet(const PropertySheet& other);
    ~PropertySheet() override;
    PropertySheet& operator=(const PropertySheet&) = delete;

    // Drops one reference; the last one destroys the sheet and frees it with the label it was made with.
    void Release(MemLabelId label);

    void SetFloat(int id, float value);
    void SetVector(int id, const Vector4f& value);
    void SetVectorComponents(int id, float x, float y, float z, float w) { SetVector(id, Vector4f(x, y, z, w)); }
    // A missing vector is inserted as zeros with the one component set.
    void SetVectorComponent(int id, int component, float value);
    void SetFloatArray(int id, int count, const float* values);
    TexEnv* SetTexture(int id, Texture* texture);
    TexEnv* SetTextureWithScaleOffset(int id, Texture* texture, float scaleX, float scaleY, float offsetX,
                                      float offsetY);
    // A render target known only by its id: counts as 2D.
    TexEnv* SetTextureWithSize(int id, TextureID texture, int width, int height, float texelSizeX, float texelSizeY,
                               float uvScaleX, float uvScaleY);
    void SetTextureScale(int id, float x, float y);
    void SetTextureOffset(int id, float x, float y);
    void SetTextureScaleOffsetComponent(int id, int index, float value);
    void AddColorProperty(int id)
    {
        m_ColorIds.insert(id);
        MarkChanged();
    }
    void SetBuffer(int id, uint64_t handle)
    {
        m_Buffers[id] = handle;
        MarkChanged();
    }

    float* FindOrInsertFloat(int id);
    // The stored value, or a shared zero when the id is absent (recorded draws patch through these pointers).
    const float* GetFloatPointer(int id) const;
    const Vector4f* GetVectorPointer(int id) const;
    const uint64_t* GetBufferPointer(int id) const;
    // A pointer into the array storage and the count, or null (count 0).
    const float* GetFloatArray(int id, int& count) const;
    TexEnv* FindTexEnvPointer(int id) const;
    const TexEnvEntry* FindTexEnv(int id) const;
    // The texture environment of the id, created with the default settings when missing.
    TexEnv& GetOrCreateTexEnv(int id);
    bool IsColorProperty(int id) const { return m_ColorIds.count(id) != 0; }
    bool HasProperty(int id) const;
    size_t GetMemoryUsage() const;

    // Changes with every value, texture, environment or buffer change (and the owner's keyword or shader change):
    // pass application reuses what it resolved from the sheet while the version stays. Versions come from one
    // process-wide counter, so a sheet made where another one was freed never shows that one's version.
    uint64_t GetVersion() const { return m_Version; }
    void MarkChanged() { m_Version = NextPropertySheetVersion(); }
    static uint64_t NextPropertySheetVersion();

    PropertySheetOwner* GetOwner() const { return m_Owner; }
    void SetOwner(PropertySheetOwner* owner) { m_Owner = owner; }

    const Floats& GetFloats() const { return m_Floats; }
    const Vectors& GetVectors() const { return m_Vectors; }
    const FloatArrays& GetFloatArrays() const { return m_FloatArrays; }
    const TexEnvs& GetTexEnvs() const { return m_TexEnvs; }
    const Buffers& GetBuffers() const { return m_Buffers; }

    // Device lookups (per draw: no allocation, no strings). A built-in id reads the device's store when its
    // index lies inside the table it addresses; id -1 and missing ids answer shared defaults. The sheet may
    // be null (only the global sheet and the device are asked then).
    static const float* FindFloat(const PropertySheet* sheet, int id, PropertySource& source);
    static const Vector4f* FindVector(const PropertySheet* sheet, int id, PropertySource& source);
    static const float* FindMatrix(const PropertySheet* sheet, int id, int wantedCount, int& count,
                                   PropertySource& source);
    // Dimension 5 accepts any dimension; found nowhere answers the default environment of the dimension.
    static TexEnv* FindTexEnvForDevice(const PropertySheet* sheet, int id, int dimension, PropertySource& source);
    // -1 and -1 when the id is found nowhere.
    static void GetTexEnvDimensionAndTexGen(const PropertySheet* sheet, int id, int& dimension, int& texGenMode);
    static const uint64_t* FindBuffer(const PropertySheet* sheet, int id, PropertySource& source);

private:
    TexEnvEntry& GetOrCreateEntry(int id);
    void EnsureTexEnvVectors(int id, TexEnvEntry& entry);
    float* CompanionVector(int id, const char* suffix, const Vector4f& initial, uint32_t& builtinGeneration);
    void WriteScaleOffset(const TexEnvEntry& entry);

    Floats m_Floats;
    Vectors m_Vectors;
    FloatArrays m_FloatArrays;
    DynamicArray<float> m_FloatStorage;
    TexEnvs m_TexEnvs;
    ColorIds m_ColorIds;
    Buffers m_Buffers;
    PropertySheetOwner* m_Owner = nullptr;
    uint64_t m_Version = NextPropertySheetVersion();
};
} // namespace Vitrail
