#pragma once
// One item of a static sprite batch as the batching tools stored it: its kind, its place relative to its
// parent entry, the sprite it shows and the few settings of its kind.
#include <cstdint>

#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteMeshBuilder.h"

namespace Skrimkit
{
enum class skrimBatchEntryKind : int32_t
{
    Empty = 0,
    Sprite = 1,
    TiledSprite = 2,
    SlicedSprite = 3,
    ClippedSprite = 4,
    TextMesh = 5,
};
ORVEL_DECLARE_ENUM(skrimBatchEntryKind);

// Bits of skrimBatchEntry::entryFlags.
enum class skrimBatchEntryFlags : int32_t
{
    None = 0,
    BoxCollider = 1,
    BorderOnly = 2,
};
ORVEL_DECLARE_ENUM(skrimBatchEntryFlags);

class skrimBatchEntry : public System::Object
{
    ORVEL_CLASS(skrimBatchEntry)
public:
    ORVEL_DECLARE_FIELD(kind, skrimBatchEntryKind);
    ORVEL_DECLARE_FIELD(entryName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(parentIndex, int32_t);
    ORVEL_DECLARE_FIELD(spriteId, int32_t);
    ORVEL_DECLARE_FIELD(textSettingsIndex, int32_t);
    ORVEL_DECLARE_FIELD(collection, managed::Ref<skrimSpriteCollectionData>);
    ORVEL_DECLARE_FIELD(localRotation, OrvelEngine::Quaternion);
    ORVEL_DECLARE_FIELD(localPosition, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(localScale, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(color, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(meshScale, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(drawLayer, int32_t);
    ORVEL_DECLARE_FIELD(cornerLow, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(cornerHigh, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(dimensions, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(boxDepth, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(text, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(entryFlags, int32_t);
    ORVEL_DECLARE_FIELD(anchor, skrimSpriteAnchor);
    ORVEL_DECLARE_FIELD(toBatch, OrvelEngine::Matrix4x4);
    ORVEL_DECLARE_FIELD_WITH(cachedBoxCenter, (.NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(cachedBoxExtents, (.NotSerialized()), OrvelEngine::Vector3);

    void Ctor();

    // The clip corners of a clipped entry and the borders of a sliced one share the two corner fields.
    ORVEL_DECLARE_METHOD(get_ClipBottomLeft, OrvelEngine::Vector2());
    ORVEL_DECLARE_METHOD(set_ClipBottomLeft, void(OrvelEngine::Vector2 value));
    ORVEL_DECLARE_METHOD(get_ClipTopRight, OrvelEngine::Vector2());
    ORVEL_DECLARE_METHOD(set_ClipTopRight, void(OrvelEngine::Vector2 value));
    ORVEL_DECLARE_METHOD(get_BorderBottomLeft, OrvelEngine::Vector2());
    ORVEL_DECLARE_METHOD(set_BorderBottomLeft, void(OrvelEngine::Vector2 value));
    ORVEL_DECLARE_METHOD(get_BorderTopRight, OrvelEngine::Vector2());
    ORVEL_DECLARE_METHOD(set_BorderTopRight, void(OrvelEngine::Vector2 value));
    ORVEL_DECLARE_METHOD(get_BoxOffsetZ, float());
    ORVEL_DECLARE_METHOD(set_BoxOffsetZ, void(float value));
    ORVEL_DECLARE_METHOD(get_BoxHalfDepth, float());
    ORVEL_DECLARE_METHOD(set_BoxHalfDepth, void(float value));

    ORVEL_DECLARE_METHOD(get_IsDrawn, bool());
    ORVEL_DECLARE_METHOD(CheckFlag, bool(int32_t mask));
    ORVEL_DECLARE_METHOD(SetFlag, void(int32_t mask, bool on));
    // The record at spriteId of the collection's active variant; null without collection or with id -1.
    ORVEL_DECLARE_METHOD(GetDefinition, managed::Ref<skrimSpriteInfo>());
};
} // namespace Skrimkit
