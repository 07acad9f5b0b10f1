#pragma once
// A sprite collection's stored build settings, from which the offline builder makes the collection: atlas
// limits, per-sprite source settings, collider outlines and related assets. The run time only constructs it
// with its defaults, upgrades older stored data to the current format (4) and answers about its entries;
// every other setting is kept as stored, never interpreted.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/TextAsset.h"
#include "Toolkits/Skrimkit/Legacy/skrimBuildSettingsRecords.h"
#include "Toolkits/Skrimkit/Sprites/skrimCollectionSize.h"

namespace Skrimkit
{
class skrimSpriteCollection : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimSpriteCollection)
public:
    static constexpr int32_t CurrentFormatVersion = 4;
    template <typename T>
    using List = System::Collections::Generic::List<T>;

    ORVEL_DECLARE_FIELD(legacyReferences, managed::Ref<managed::Array<OrvelEngine::Object>>);
    ORVEL_DECLARE_FIELD(entryList, managed::Ref<List<skrimIndexedItem>>);
    ORVEL_DECLARE_FIELD(maxTextureWidth, int32_t);
    ORVEL_DECLARE_FIELD(maxTextureHeight, int32_t);
    ORVEL_DECLARE_FIELD(maxAtlasSize, int32_t);
    ORVEL_DECLARE_FIELD(allowMultipleAtlases, bool);
    ORVEL_DECLARE_FIELD(sourceSprites, managed::Ref<managed::Array<skrimSourceSprite>>);
    ORVEL_DECLARE_FIELD(fontSources, managed::Ref<managed::Array<OrvelEngine::TextAsset>>);
    ORVEL_DECLARE_FIELD(legacyUseCamera, bool);
    ORVEL_DECLARE_FIELD(legacyTargetHeight, int32_t);
    ORVEL_DECLARE_FIELD(legacyTargetOrthoSize, float);
    ORVEL_DECLARE_FIELD(sizeSettings, managed::Ref<skrimCollectionSize>);
    ORVEL_DECLARE_FIELD(globalScale, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(linkedItems, managed::Ref<List<skrimLinkedItem>>);
    ORVEL_DECLARE_FIELD(legacyFlag, bool);
    ORVEL_DECLARE_FIELD(invertedLegacyFlag, int32_t);
    ORVEL_DECLARE_FIELD(atlasFormat, int32_t);
    ORVEL_DECLARE_FIELD(atlasWrapMode, int32_t);
    ORVEL_DECLARE_FIELD(atlasFilterMode, int32_t);
    ORVEL_DECLARE_FIELD(upgradedFlag, bool);
    ORVEL_DECLARE_FIELD(physicsDepth, float);
    ORVEL_DECLARE_FIELD(physicsLayer, int32_t);
    ORVEL_DECLARE_FIELD(premultipliedAlpha, bool);
    ORVEL_DECLARE_FIELD(mipmapBias, float);
    ORVEL_DECLARE_FIELD(formatVersion, int32_t);
    ORVEL_DECLARE_FIELD(assetName, managed::Ref<System::String>);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_LegacyReferences, managed::Ref<managed::Array<OrvelEngine::Object>>());
    ORVEL_DECLARE_METHOD(set_LegacyReferences, void(managed::Array<OrvelEngine::Object>* value));
    ORVEL_DECLARE_METHOD(get_HasMultipleEntries, bool());
    // From an older format to 4, with one log line naming the object and the old format; nothing at 4.
    ORVEL_DECLARE_METHOD(Upgrade, void());
};
} // namespace Skrimkit
