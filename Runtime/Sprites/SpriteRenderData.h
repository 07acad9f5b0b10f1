#pragma once
// What a sprite is drawn from: its texture, a mesh in local units with 16-bit triangle indices, the used
// rectangle of the texture and the transform from local units back to texture pixels, from which the
// vertex UVs are derived after load.
#include <vector>

#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Sprites/SpriteStoredVectors.h"

class Texture2D;

struct SpriteVertex
{
    static const char* GetTypeString() { return "SpriteVertex"; }
    static constexpr bool kMightContainPPtr = false;
    Vector3f pos;
    Vector2f uv;  // derived, not stored

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        TransferSpriteVector<StoredSpriteVector3>(transfer, pos, "pos");
    }
};

// A stored vertex takes 12 bytes: counts are checked against that before the array is sized.
template <>
struct SerializeTraits<SpriteVertex>
{
    static const char* GetTypeString() { return SpriteVertex::GetTypeString(); }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 12;
    template <class TransferFunction>
    static void Transfer(SpriteVertex& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

enum : UInt32
{
    kSpritePackedBit = 1u << 0,
    kSpritePackedRectangleBit = 1u << 1,
    kSpriteDeriveUVsBit = 1u << 7,
};

struct SpriteRenderData
{
    static const char* GetTypeString() { return "SpriteRenderData"; }
    PPtr<Texture2D> texture;
    std::vector<SpriteVertex> vertices;
    std::vector<UInt16> indices;
    Rectf textureRect;
    Vector2f textureRectOffset;
    UInt32 settingsRaw = 0;
    Vector4f uvTransform{1.0f, 0.0f, 1.0f, 0.0f};
    bool uvsStale = true;  // not stored

    // After load: derives the vertex UVs from uvTransform and the texture's size when bit 7 asks for it.
    void UpdateUVs();
    // Tightly packed sprites give out no texture rectangle.
    bool IsTightlyPacked() const { return (settingsRaw & 3u) == kSpritePackedBit; }
    // Every index below the vertex count and whole triangles; otherwise the mesh is dropped (true when it was).
    bool DropInvalidMesh();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(texture, "texture");
        transfer.Transfer(vertices, "vertices");
        transfer.Transfer(indices, "indices");
        transfer.Align();
        transfer.Transfer(textureRect, "textureRect");
        TransferSpriteVector<StoredSpriteVector2>(transfer, textureRectOffset, "textureRectOffset");
        transfer.Transfer(settingsRaw, "settingsRaw");
        TransferSpriteVector<StoredSpriteVector4>(transfer, uvTransform, "uvTransform");
    }
};
