#pragma once
// Builds sprite collections while the game runs, from an immediate-mode panel: from a whole texture, from one
// region of it, from three named regions, and from a texture packer's data, and shows sprites of the new
// collection. Each press first destroys what the previous one made.
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/TextAsset.h"
#include "ScriptAPI/Texture.h"

namespace Skrimkit
{
class skrimCollectionSize;
class skrimSprite;
class skrimSpriteCollectionData;

class skrimDemoRuntimeSpriteController : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimDemoRuntimeSpriteController)
public:
    ORVEL_DECLARE_FIELD(sourceTexture, managed::Ref<OrvelEngine::Texture>);
    ORVEL_DECLARE_FIELD(packerTexture, managed::Ref<OrvelEngine::Texture>);
    ORVEL_DECLARE_FIELD(packerData, managed::Ref<OrvelEngine::TextAsset>);
    ORVEL_DECLARE_FIELD(placeholderObject, managed::Ref<OrvelEngine::Object>);
    ORVEL_DECLARE_FIELD_WITH(spriteInstance, (.NotSerialized()), managed::Ref<skrimSprite>);
    ORVEL_DECLARE_FIELD_WITH(createdCollection, (.NotSerialized()), managed::Ref<skrimSpriteCollectionData>);

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnGUI, void());
    ORVEL_DECLARE_METHOD(DestroyCreated, void());
    // The buttons' actions, drawn by the panel.
    ORVEL_DECLARE_METHOD(MakeFromRegion, void(skrimCollectionSize* scale, OrvelEngine::Rect region, OrvelEngine::Vector2 anchor));
    ORVEL_DECLARE_METHOD(MakeWhole, void(skrimCollectionSize* scale));
    ORVEL_DECLARE_METHOD(MakeThreeRegions, void(skrimCollectionSize* scale));
    ORVEL_DECLARE_METHOD(MakeFromPacker, void(skrimCollectionSize* scale));
    // The packer section's work on the data file's text.
    ORVEL_DECLARE_METHOD(MakeFromPackerText, void(skrimCollectionSize* scale, System::String* text));

private:
    void TextureSection(skrimCollectionSize* scale);
    void PackerSection(skrimCollectionSize* scale);
    managed::Ref<skrimSprite> NewSpriteObject(const char* name, OrvelEngine::Transform* parent, OrvelEngine::Vector3 localPosition);
};
} // namespace Skrimkit
