#pragma once
// The records of a sprite collection's stored build settings. Only the offline builder reads what they mean;
// the run time keeps them comparable and copyable: "copy" copies every stored field (arrays and lists into new
// ones of copied elements), "equal" compares every stored field element by element.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Object.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteInfo.h"

namespace Skrimkit
{
// A hand-drawn collider outline: closed (connected) or open.
class skrimColliderIsland : public System::Object
{
    ORVEL_CLASS(skrimColliderIsland)
public:
    ORVEL_DECLARE_FIELD(connected, bool);
    ORVEL_DECLARE_FIELD(points, managed::Ref<managed::Array<OrvelEngine::Vector2>>);

    void Ctor();
    // At least 3 points when connected, 2 when open.
    ORVEL_DECLARE_METHOD(IsValid, bool());
    ORVEL_DECLARE_METHOD(CopyFrom, void(skrimColliderIsland* source));
    ORVEL_DECLARE_METHOD(CompareTo, bool(skrimColliderIsland* other));
};

class skrimSourceSpriteItem : public System::Object
{
    ORVEL_CLASS(skrimSourceSpriteItem)
public:
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(kind, int32_t);
    ORVEL_DECLARE_FIELD(position, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(size, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(order, int32_t);

    void Ctor();
    ORVEL_DECLARE_METHOD(CopyFrom, void(skrimSourceSpriteItem* source));
    ORVEL_DECLARE_METHOD(CompareTo, bool(skrimSourceSpriteItem* other));
};

// One sprite's source settings.
class skrimSourceSprite : public System::Object
{
    ORVEL_CLASS(skrimSourceSprite)
public:
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(disableTrimming, bool);
    ORVEL_DECLARE_FIELD(additive, bool);
    ORVEL_DECLARE_FIELD(scale, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(sourceReference, managed::Ref<OrvelEngine::Object>);
    ORVEL_DECLARE_FIELD(previewReference, managed::Ref<OrvelEngine::Object>); // neither copied nor compared
    ORVEL_DECLARE_FIELD(anchor, int32_t);
    ORVEL_DECLARE_FIELD(padding, int32_t);
    ORVEL_DECLARE_FIELD(anchorX, float);
    ORVEL_DECLARE_FIELD(anchorY, float);
    ORVEL_DECLARE_FIELD(overrideMesh, managed::Ref<OrvelEngine::Object>);
    ORVEL_DECLARE_FIELD(dice, bool);
    ORVEL_DECLARE_FIELD(customGeometry, bool);
    ORVEL_DECLARE_FIELD(islands, managed::Ref<managed::Array<skrimColliderIsland>>);
    ORVEL_DECLARE_FIELD(extractRegion, bool);
    ORVEL_DECLARE_FIELD(diceUnitX, int32_t);
    ORVEL_DECLARE_FIELD(diceUnitY, int32_t);
    ORVEL_DECLARE_FIELD(diceFilter, int32_t);
    ORVEL_DECLARE_FIELD(regionX, int32_t);
    ORVEL_DECLARE_FIELD(regionY, int32_t);
    ORVEL_DECLARE_FIELD(regionW, int32_t);
    ORVEL_DECLARE_FIELD(regionH, int32_t);
    ORVEL_DECLARE_FIELD(colliderType, int32_t);
    ORVEL_DECLARE_FIELD(colliderConvex, bool);
    ORVEL_DECLARE_FIELD(colliderSmoothSpheres, bool);
    ORVEL_DECLARE_FIELD(colliderCapMin, int32_t);
    ORVEL_DECLARE_FIELD(colliderCapMax, int32_t);
    ORVEL_DECLARE_FIELD(physicsKind, int32_t);
    ORVEL_DECLARE_FIELD(fixedPolygon, bool);
    ORVEL_DECLARE_FIELD(boxValue0, int32_t);
    ORVEL_DECLARE_FIELD(boxValue1, int32_t);
    ORVEL_DECLARE_FIELD(boxValue2, int32_t);
    ORVEL_DECLARE_FIELD(boxValue3, int32_t);
    ORVEL_DECLARE_FIELD(boxValue4, int32_t);
    ORVEL_DECLARE_FIELD(boxValue5, int32_t);
    ORVEL_DECLARE_FIELD(items, managed::Ref<System::Collections::Generic::List<skrimSourceSpriteItem>>);
    ORVEL_DECLARE_FIELD(boxMin, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(boxMax, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(islands2, managed::Ref<managed::Array<skrimColliderIsland>>);
    ORVEL_DECLARE_FIELD(polygonMode, int32_t);
    ORVEL_DECLARE_FIELD(generateCollider, bool);
    ORVEL_DECLARE_FIELD(hasAttachPoints, bool);
    ORVEL_DECLARE_FIELD(extraPadding, int32_t);
    ORVEL_DECLARE_FIELD(attachPoints, managed::Ref<System::Collections::Generic::List<skrimAttachPointInfo>>);

    void Ctor();
    ORVEL_DECLARE_METHOD(CopyFrom, void(skrimSourceSprite* source));
    ORVEL_DECLARE_METHOD(Clone, managed::Ref<skrimSourceSprite>());
    ORVEL_DECLARE_METHOD(CompareTo, bool(skrimSourceSprite* other));
};

class skrimSourceScaleItem : public System::Object
{
    ORVEL_CLASS(skrimSourceScaleItem)
public:
    ORVEL_DECLARE_FIELD(platform, int32_t);
    ORVEL_DECLARE_FIELD(scale, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(padding, int32_t);

    void Ctor();
};

class skrimSourceObjectSettings : public System::Object
{
    ORVEL_CLASS(skrimSourceObjectSettings)
public:
    ORVEL_DECLARE_FIELD(source, managed::Ref<OrvelEngine::Object>);
    ORVEL_DECLARE_FIELD(anchor, int32_t);
    ORVEL_DECLARE_FIELD(colliderType, int32_t);
    ORVEL_DECLARE_FIELD(dice, int32_t);
    ORVEL_DECLARE_FIELD(padding, int32_t);
    ORVEL_DECLARE_FIELD(filter, int32_t);
    ORVEL_DECLARE_FIELD(scale, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(previewState, int32_t); // neither copied nor compared
    ORVEL_DECLARE_FIELD(enabled, bool);
    ORVEL_DECLARE_FIELD(value0, int32_t);
    ORVEL_DECLARE_FIELD(value1, int32_t);
    ORVEL_DECLARE_FIELD(value2, int32_t);
    ORVEL_DECLARE_FIELD(value3, int32_t);
    ORVEL_DECLARE_FIELD(value4, int32_t);
    ORVEL_DECLARE_FIELD(value5, int32_t);
    ORVEL_DECLARE_FIELD(value6, int32_t);
    ORVEL_DECLARE_FIELD(value7, int32_t);
    ORVEL_DECLARE_FIELD(value8, int32_t);

    void Ctor();
    ORVEL_DECLARE_METHOD(CopyFrom, void(skrimSourceObjectSettings* source));
    ORVEL_DECLARE_METHOD(CompareTo, bool(skrimSourceObjectSettings* other));
    // The source's name, or "(no source object)".
    ORVEL_DECLARE_METHOD(get_DisplayName, managed::Ref<System::String>());
};

class skrimSourceAssetSet : public System::Object
{
    ORVEL_CLASS(skrimSourceAssetSet)
public:
    ORVEL_DECLARE_FIELD(active, bool);
    ORVEL_DECLARE_FIELD(texture, managed::Ref<OrvelEngine::Object>);
    ORVEL_DECLARE_FIELD(data, managed::Ref<OrvelEngine::Object>);
    ORVEL_DECLARE_FIELD(dupeCaps, bool);
    ORVEL_DECLARE_FIELD(flipTextureY, bool);
    ORVEL_DECLARE_FIELD(charPadX, int32_t);
    ORVEL_DECLARE_FIELD(material, managed::Ref<OrvelEngine::Object>);
    ORVEL_DECLARE_FIELD(output, managed::Ref<OrvelEngine::Object>);
    ORVEL_DECLARE_FIELD(targetHeight, int32_t);
    ORVEL_DECLARE_FIELD(targetOrthoSize, int32_t);
    ORVEL_DECLARE_FIELD(stamp, int64_t);
    ORVEL_DECLARE_FIELD(colourMode, int32_t);

    void Ctor();
    ORVEL_DECLARE_METHOD(CopyFrom, void(skrimSourceAssetSet* source));
    // Active, with all four references.
    ORVEL_DECLARE_METHOD(IsValid, bool());
    // "(missing source)" without the first or second reference; else the first one's name, with " (no
    // material)" after it when the third is missing.
    ORVEL_DECLARE_METHOD(get_DisplayName, managed::Ref<System::String>());
};

class skrimLinkedItem : public System::Object
{
    ORVEL_CLASS(skrimLinkedItem)
public:
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(target, managed::Ref<OrvelEngine::Object>);

    void Ctor();
    ORVEL_DECLARE_METHOD(CopyFrom, void(skrimLinkedItem* source));
    // A name that is not empty and a target.
    ORVEL_DECLARE_METHOD(IsValid, bool());
};

class skrimIndexedItem : public System::Object
{
    ORVEL_CLASS(skrimIndexedItem)
public:
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(target, managed::Ref<OrvelEngine::Object>);
    ORVEL_DECLARE_FIELD(index, int32_t);

    void Ctor();
    ORVEL_DECLARE_METHOD(CopyFrom, void(skrimIndexedItem* source));
    ORVEL_DECLARE_METHOD(CompareTo, bool(skrimIndexedItem* other));
};
} // namespace Skrimkit
