#include "Toolkits/Skrimkit/Legacy/skrimSpriteCollection.h"

#include <string>

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Debug.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;

ORVEL_DEFINE_CLASS(skrimSpriteCollection, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "",
                   "skrimSpriteCollection")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Backend/skrimSpriteCollection"_s);
    });
}

void skrimSpriteCollection::Ctor()
{
    entryList = managed::New<List<skrimIndexedItem>>();
    maxTextureWidth = 2048;
    maxTextureHeight = 2048;
    maxAtlasSize = 2048;
    allowMultipleAtlases = true;
    fontSources = Array<OrvelEngine::TextAsset>::New(0);
    legacyTargetHeight = 640;
    legacyTargetOrthoSize = 10.0f;
    sizeSettings = skrimCollectionSize::ForPixelsPerMeter(100.0f);
    globalScale = OrvelEngine::Vector2(1.0f, 1.0f);
    linkedItems = managed::New<List<skrimLinkedItem>>();
    invertedLegacyFlag = 1;
    atlasFormat = 1;
    atlasWrapMode = 1;
    atlasFilterMode = 1;
    physicsDepth = 0.1f;
    physicsLayer = -1;
    premultipliedAlpha = true;
    mipmapBias = 1.0f;
    assetName = System::String::Empty();
}

Ref<Array<OrvelEngine::Object>> skrimSpriteCollection::get_LegacyReferences() { return legacyReferences; }

void skrimSpriteCollection::set_LegacyReferences(Array<OrvelEngine::Object>* value) { legacyReferences = value; }

bool skrimSpriteCollection::get_HasMultipleEntries()
{
    Ref<List<skrimIndexedItem>> entries = entryList;
    return entries != nullptr && entries->get_Count() > 1;
}

void skrimSpriteCollection::Upgrade()
{
    const int32_t oldFormat = formatVersion;
    if (oldFormat == CurrentFormatVersion)
        return;
    Ref<System::String> name = get_name();
    const std::string line = "skrimSpriteCollection: upgrading the build settings of \"" +
                             (name != nullptr ? name->ToUtf8() : std::string()) + "\" from format " +
                             std::to_string(oldFormat);
    OrvelEngine::Debug::Log(System::String::New(line).Get());
    if (oldFormat == 0)
    {
        invertedLegacyFlag = legacyFlag ? 0 : 1;
        upgradedFlag = true;
    }
    // Legacy references move only when both arrays are there with the same length; otherwise both stay.
    Ref<Array<OrvelEngine::Object>> references = legacyReferences;
    Ref<Array<skrimSourceSprite>> sprites = sourceSprites;
    if (oldFormat < 3 && references != nullptr && sprites != nullptr &&
        references->get_Length() == sprites->get_Length())
    {
        for (int32_t i = 0; i < sprites->get_Length(); ++i)
        {
            Ref<skrimSourceSprite> sprite = (*sprites)[i];
            if (sprite != nullptr)
                sprite->sourceReference = (*references)[i];
        }
        legacyReferences = nullptr;
    }
    if (oldFormat <= 3)
        sizeSettings = legacyUseCamera
                           ? skrimCollectionSize::ForPixelsPerMeter(1.0f)
                           : skrimCollectionSize::Explicit(legacyTargetOrthoSize, static_cast<float>(legacyTargetHeight));
    formatVersion = CurrentFormatVersion;
}
} // namespace Skrimkit
