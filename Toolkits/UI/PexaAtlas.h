#pragma once
// A texture packed with named sprites, kept on a prefab: its material, sprite records and pixel size.
// An atlas may forward to a replacement atlas; every query except the relation tests follows that chain
// to its end, so users keep referring to the first atlas. Records saved in the older float layout are
// upgraded the first time the list is read.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Texture.h"
#include "Toolkits/UI/PexaAtlasSprite.h"
#include "Toolkits/UI/PexaList.h"

class PexaAtlas : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaAtlas)
public:
    template <typename T>
    using List = System::Collections::Generic::List<T>;

    // A sprite in the older layout: rectangles as floats (pixels or texture coordinates), padding as
    // fractions of the sprite's size.
    class LegacySprite : public System::Object
    {
        ORVEL_CLASS(LegacySprite)
    public:
        ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
        ORVEL_DECLARE_FIELD(outer, OrvelEngine::Rect);
        ORVEL_DECLARE_FIELD(inner, OrvelEngine::Rect);
        ORVEL_DECLARE_FIELD(rotated, bool);
        ORVEL_DECLARE_FIELD(paddingLeft, float);
        ORVEL_DECLARE_FIELD(paddingRight, float);
        ORVEL_DECLARE_FIELD(paddingTop, float);
        ORVEL_DECLARE_FIELD(paddingBottom, float);

        void Ctor();
        bool get_hasPadding() const
        {
            return paddingLeft != 0.0f || paddingRight != 0.0f || paddingTop != 0.0f || paddingBottom != 0.0f;
        }
        ORVEL_EXPOSE(get_hasPadding);
    };

    ORVEL_DECLARE_FIELD(material, managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD(spriteList, managed::Ref<List<PexaAtlasSprite>>);
    ORVEL_DECLARE_FIELD(pixelSize, float);
    ORVEL_DECLARE_FIELD(replacementAtlas, managed::Ref<PexaAtlas>);
    ORVEL_DECLARE_FIELD(coordinateMode, int32_t);
    ORVEL_DECLARE_FIELD(legacySprites, managed::Ref<List<LegacySprite>>);
    ORVEL_DECLARE_FIELD_WITH(premultipliedCache, (.Private().NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(loopReported, (.Private().NotSerialized()), bool);

    // Shaders whose name holds this text expect premultiplied colours.
    static constexpr const char* kPremultipliedMarker = "Premultiplied";
    static constexpr const char* kLegacyDefaultName = "Unnamed";

    void Ctor();
    ORVEL_DECLARE_METHOD(get_atlasMaterial, managed::Ref<OrvelEngine::Material>());
    ORVEL_DECLARE_METHOD(set_atlasMaterial, void(OrvelEngine::Material* value));
    ORVEL_DECLARE_METHOD(get_premultipliedAlpha, bool());
    ORVEL_DECLARE_METHOD(get_sprites, managed::Ref<List<PexaAtlasSprite>>());
    ORVEL_DECLARE_METHOD(set_sprites, void(List<PexaAtlasSprite>* value));
    ORVEL_DECLARE_METHOD(get_texture, managed::Ref<OrvelEngine::Texture>());
    ORVEL_DECLARE_METHOD(get_pixelScale, float());
    ORVEL_DECLARE_METHOD(set_pixelScale, void(float value));
    managed::Ref<PexaAtlas> get_replacement() { return replacementAtlas; }
    ORVEL_EXPOSE(get_replacement);
    ORVEL_DECLARE_METHOD(set_replacement, void(PexaAtlas* value));
    ORVEL_DECLARE_METHOD(GetSprite, managed::Ref<PexaAtlasSprite>(System::String* name));
    ORVEL_DECLARE_METHOD(SortAlphabetically, void());
    managed::Ref<PexaList<System::String>> SpriteNames();
    ORVEL_EXPOSE_AS(SpriteNames, managed::Ref<PexaList<System::String>> (PexaAtlas::*)());
    managed::Ref<PexaList<System::String>> SpriteNames(System::String* match);
    ORVEL_EXPOSE_AS(SpriteNames, managed::Ref<PexaList<System::String>> (PexaAtlas::*)(System::String*));
    ORVEL_DECLARE_METHOD(References, bool(PexaAtlas* atlas));
    ORVEL_DECLARE_STATIC_METHOD(CheckIfRelated, bool(PexaAtlas* a, PexaAtlas* b));
    ORVEL_DECLARE_METHOD(NotifyChanged, void());
    ORVEL_DECLARE_METHOD(Upgrade, bool());

    // The last atlas of the replacement chain; a chain that comes back on itself ends at the last atlas
    // before the repeat (reported once).
    PexaAtlas* EndAtlas();
};
