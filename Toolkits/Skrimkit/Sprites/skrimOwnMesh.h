#pragma once
// What the sprite kinds that compute their own mesh (clipped, sliced, tiled) share: a mesh that is never
// saved, handed to the object's mesh filter, and the depth of the box collider their geometry fits.
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Physics/Collider.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteMeshBuilder.h"

namespace Skrimkit::ownmesh
{
// Meshes made at run time are never saved.
constexpr int32_t kHideFlags = 4;

managed::Ref<OrvelEngine::Mesh> NewMesh();
// Gives the mesh to the object's mesh filter, when it has one.
void Attach(OrvelEngine::Component* owner, OrvelEngine::Mesh* mesh);
// Adds the mesh filter and mesh renderer a sprite draws through when the object lacks them.
void EnsureMeshHolders(OrvelEngine::Component* onObject);
// The box's centre z and half depth, or 0 and 0.5 without a box.
void BoxDepth(OrvelEngine::BoxCollider* box, float& offsetZ, float& halfDepth);
// The mesh's recalculated bounds with the sorting order in their centre's z.
void ApplySortedBounds(OrvelEngine::Mesh* mesh, int32_t sortingOrder);
// An array of n entries when the record carries any (normals or tangents), else an empty one.
template <typename T>
managed::Ref<managed::Array<T>> OptionalArray(managed::Array<T>* recordValues, int32_t n)
{
    const bool any = recordValues != nullptr && recordValues->get_Length() > 0;
    return managed::Array<T>::New(any ? n : 0);
}
// Fits the box collider of the record's physics kind (when the sprite holds one) to the box its geometry gave.
void FitBox(skrimBaseSprite* sprite, OrvelEngine::Vector3 centre, OrvelEngine::Vector3 extents);
// Gives the renderer the record's material copy when it shows another.
void ApplyRecordMaterial(OrvelEngine::Renderer* renderer, skrimSpriteInfo* record);
// Anchor fractions of the nine anchors (0, 0.5, 1 per axis), zero outside them.
OrvelEngine::Vector2 AnchorFraction(skrimSpriteAnchor anchor);
// Resizes a panel of dims pixels so that its local bounds grow by dMin at the lower corner and dMax at the upper
// one, keeping what its anchor means: moves the object and returns the new dimensions.
OrvelEngine::Vector2 ReshapeDimensions(skrimBaseSprite* sprite, skrimSpriteInfo* record, OrvelEngine::Vector2 dims,
                                       skrimSpriteAnchor anchor, OrvelEngine::Vector3 dMin, OrvelEngine::Vector3 dMax);
} // namespace Skrimkit::ownmesh
