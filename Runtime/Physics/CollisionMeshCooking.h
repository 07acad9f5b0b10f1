#pragma once
// Collision meshes: a mesh's positions welded and its triangles in 16 bits, cooked into a growable memory
// stream, and kit meshes made from those streams. Extraction and cooking keep no static state: meshes cook on
// the loading thread while the main thread cooks others.
#include <cstdint>
#include <vector>

#include "Platform/Physics/PhysicsTypes.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Memory/StlAllocator.h"

class Mesh;

// An in-memory kit stream. Reads stop at what was written: a read beyond it copies nothing (a fixed-size read
// gives 0). A store that would pass 4 GiB is refused and logged.
class MemoryStream : public physics::Stream
{
public:
    explicit MemoryStream(uint32_t initialCapacity = 0);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    uint8_t readByte() const override;
    uint16_t readWord() const override;
    uint32_t readDword() const override;
    float readFloat() const override;
    double readDouble() const override;
    void readBuffer(void* buffer, uint32_t size) const override;
    physics::Stream& storeByte(uint8_t value) override;
    physics::Stream& storeWord(uint16_t value) override;
    physics::Stream& storeDword(uint32_t value) override;
    physics::Stream& storeFloat(float value) override;
    physics::Stream& storeDouble(double value) override;
    physics::Stream& storeBuffer(const void* buffer, uint32_t size) override;
    uint64_t bytesLeft() const override { return m_Length - m_ReadPosition; }

    uint32_t GetLength() const { return m_Length; }
    uint32_t GetCapacity() const { return m_Capacity; }
    const uint8_t* GetData() const { return m_Buffer; }
    void SetReadPosition(uint32_t position) const { m_ReadPosition = position < m_Length ? position : m_Length; }

private:
    template <class T>
    T ReadValue() const;

    bool m_OwnsBuffer;
    mutable uint32_t m_ReadPosition;
    uint32_t m_Length;
    uint32_t m_Capacity;
    uint8_t* m_Buffer;
};

template <class T>
using CollisionTempVector = std::vector<T, StlAllocator<T, kMemTempAlloc>>;

// The mesh's positions welded by exact equality (first appearance order), its triangles (strips converted)
// rewritten through the weld, and the weld's remap of every mesh vertex. False with one error for an
// unreadable mesh, a submesh that is not triangles or a strip, an index beyond the vertices or more than
// 65,536 vertices; false silently for a mesh without vertices.
bool ExtractCollisionData(const Mesh& mesh, CollisionTempVector<Vector3f>& positions,
                          CollisionTempVector<uint16_t>& indices, CollisionTempVector<uint16_t>& remap);

// transformKind: the Transform's type word; non-zero transforms the positions by the matrix, bit 2 (odd
// negative scale) flips the triangles (triangle meshes only).
bool CookMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, uint32_t transformKind,
              MemoryStream& stream);
// A kit triangle or convex mesh, or null.
void* CreateKitMeshFromMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, uint32_t transformKind);
// A new stream with the mesh cooked untransformed; empty when cooking failed. The caller deletes it.
MemoryStream* CookMeshToStream(const Mesh& mesh, bool convex);
// A kit mesh from a cooked stream (read from its read position), or null; the stream is left to the caller.
void* CreateKitMeshFromStream(bool convex, const MemoryStream& stream);
