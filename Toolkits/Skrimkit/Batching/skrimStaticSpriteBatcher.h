#pragma once
// Replaces a group of sprites and text meshes that never move relative to each other by one mesh on its own
// object: one sub-mesh per run of entries sharing a material, and one combined collider (a 3D mesh collider,
// or 2D edge colliders). The stored entries are rebuilt into meshes when the component wakes.
#include <cstdint>

#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Physics/Collider2D.h"
#include "Toolkits/Skrimkit/Batching/skrimBatchEntry.h"
#include "Toolkits/Skrimkit/Text/skrimTextMeshSettings.h"

namespace Skrimkit
{
// Bits of skrimStaticSpriteBatcher::batchFlags.
enum class skrimBatcherFlags : int32_t
{
    None = 0,
    GenerateCollider = 1,
    FlattenDepth = 2,
};
ORVEL_DECLARE_ENUM(skrimBatcherFlags);

class skrimStaticSpriteBatcher : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimStaticSpriteBatcher)
public:
    static constexpr int32_t CurrentFormatVersion = 3;
    // 16-bit mesh indices address no more vertices than this.
    static constexpr int32_t MaxBatchVertices = 65535;

    ORVEL_DECLARE_FIELD(formatVersion, int32_t);
    ORVEL_DECLARE_FIELD(entries, managed::Ref<managed::Array<skrimBatchEntry>>);
    ORVEL_DECLARE_FIELD(textSettings, managed::Ref<managed::Array<skrimTextMeshSettings>>);
    ORVEL_DECLARE_FIELD(legacyCollection, managed::Ref<skrimSpriteCollectionData>);
    ORVEL_DECLARE_FIELD(batchFlags, int32_t);
    ORVEL_DECLARE_FIELD_WITH(batchMesh, (.NotSerialized()), managed::Ref<OrvelEngine::Mesh>);
    ORVEL_DECLARE_FIELD_WITH(colliderMesh, (.NotSerialized()), managed::Ref<OrvelEngine::Mesh>);
    ORVEL_DECLARE_FIELD(batchScale, OrvelEngine::Vector3);

    void Ctor();

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_DECLARE_METHOD(Build, void());
    ORVEL_DECLARE_METHOD(CheckFlag, bool(int32_t mask));
    ORVEL_DECLARE_METHOD(SetFlag, void(int32_t mask, bool on));
    ORVEL_DECLARE_METHOD(UsesCollection, bool(skrimSpriteCollectionData* other));
    ORVEL_DECLARE_METHOD(UpgradeData, bool());
    ORVEL_DECLARE_METHOD(UpdateMatrices, void());
    ORVEL_DECLARE_METHOD(SortEntries, void());
    ORVEL_DECLARE_METHOD(BuildRenderMesh, void());
    ORVEL_DECLARE_METHOD(BuildPhysics, void());

    // The material an entry draws with: null for empty entries and entries without a definition.
    managed::Ref<OrvelEngine::Material> MaterialFor(skrimBatchEntry* entry);
    // The entry's matrix into the batch, scaled by batchScale.
    OrvelEngine::Matrix4x4 BatchMatrix(skrimBatchEntry* entry);
    // Entries before the first empty one (the drawn prefix sorting leaves).
    int32_t DrawnCount();

private:
    void BuildMeshCollider(OrvelEngine::MeshCollider* meshCollider, bool flatten, int32_t vertexCount, int32_t indexCount);
    void BuildEdgeColliders(managed::Array<OrvelEngine::Component>* existing, int32_t count);
};
} // namespace Skrimkit
