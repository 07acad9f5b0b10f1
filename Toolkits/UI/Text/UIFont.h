#pragma once
// The toolkit's font asset: a bitmap font (a glyph table drawn from one texture, alone or as one sprite of
// an atlas) or a wrapper of an engine font, either with symbols. A font may name a substitute: queries are
// then answered by the last font of the substitute chain.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Text/Font.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Texture2D.h"
#include "Toolkits/UI/Text/PexaFontData.h"

class PexaAtlas;

class UIFont : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UIFont)
public:
    using SymbolList = System::Collections::Generic::List<PexaSymbol>;

    ORVEL_DECLARE_FIELD(material, managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD(textureRect, OrvelEngine::Rect);
    ORVEL_DECLARE_FIELD(glyphTable, managed::Ref<PexaFontData>);
    ORVEL_DECLARE_FIELD(atlas, managed::Ref<PexaAtlas>);
    ORVEL_DECLARE_FIELD(substitute, managed::Ref<UIFont>);
    ORVEL_DECLARE_FIELD(symbolList, managed::Ref<SymbolList>);
    ORVEL_DECLARE_FIELD(engineFont, managed::Ref<OrvelEngine::Font>);
    ORVEL_DECLARE_FIELD(engineFontSize, int32_t);
    ORVEL_DECLARE_FIELD(engineFontStyle, int32_t);
    ORVEL_DECLARE_FIELD_WITH(cachedSprite, (.Private().NotSerialized()), managed::Ref<PexaAtlasSprite>);
    ORVEL_DECLARE_FIELD_WITH(pmaState, (.Private().NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(packedState, (.Private().NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(loopReported, (.Private().NotSerialized()), bool);

    // Shader-name marker of fonts whose colour channels hold separate glyph pages.
    static constexpr const char* kPackedMarker = "Packed";

    void Ctor();
    // The last font of the substitute chain; a stored chain that comes back on itself ends before the repeat.
    UIFont* EndFont();

    ORVEL_DECLARE_METHOD(get_glyphTable, managed::Ref<PexaFontData>());
    ORVEL_DECLARE_METHOD(set_glyphTable, void(PexaFontData* value));
    ORVEL_DECLARE_METHOD(get_textureWidth, int32_t());
    ORVEL_DECLARE_METHOD(get_textureHeight, int32_t());
    ORVEL_DECLARE_METHOD(get_HasSymbols, bool());
    ORVEL_DECLARE_METHOD(get_symbolList, managed::Ref<SymbolList>());
    ORVEL_DECLARE_METHOD(get_atlas, managed::Ref<PexaAtlas>());
    ORVEL_DECLARE_METHOD(set_atlas, void(PexaAtlas* value));
    ORVEL_DECLARE_METHOD(get_textureRect, OrvelEngine::Rect());
    ORVEL_DECLARE_METHOD(set_textureRect, void(OrvelEngine::Rect value));
    ORVEL_DECLARE_METHOD(get_material, managed::Ref<OrvelEngine::Material>());
    ORVEL_DECLARE_METHOD(set_material, void(OrvelEngine::Material* value));
    ORVEL_DECLARE_METHOD(get_IsPremultiplied, bool());
    ORVEL_DECLARE_METHOD(get_IsPackedChannels, bool());
    ORVEL_DECLARE_METHOD(get_fontTexture, managed::Ref<OrvelEngine::Texture2D>());
    ORVEL_DECLARE_METHOD(get_spriteName, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_spriteName, void(System::String* value));
    ORVEL_DECLARE_METHOD(get_HasData, bool());
    ORVEL_DECLARE_METHOD(get_defaultSize, int32_t());
    ORVEL_DECLARE_METHOD(set_defaultSize, void(int32_t value));
    // Obsolete alias of defaultSize.
    ORVEL_DECLARE_METHOD(get_legacySize, int32_t());
    ORVEL_DECLARE_METHOD(set_legacySize, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_UsesEngineFont, bool());
    ORVEL_DECLARE_METHOD(get_atlasSprite, managed::Ref<PexaAtlasSprite>());
    managed::Ref<UIFont> get_substitute() { return substitute; }
    ORVEL_EXPOSE(get_substitute);
    ORVEL_DECLARE_METHOD(set_substitute, void(UIFont* value));
    ORVEL_DECLARE_METHOD(get_engineFont, managed::Ref<OrvelEngine::Font>());
    ORVEL_DECLARE_METHOD(set_engineFont, void(OrvelEngine::Font* value));
    ORVEL_DECLARE_METHOD(get_engineFontStyle, int32_t());
    ORVEL_DECLARE_METHOD(set_engineFontStyle, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_engineFontTexture, managed::Ref<OrvelEngine::Texture>());

    ORVEL_DECLARE_METHOD(CropGlyphs, void());
    ORVEL_DECLARE_METHOD(RefreshTextureRect, void());
    ORVEL_DECLARE_METHOD(NotifyChanged, void());
    ORVEL_DECLARE_METHOD(LeadsTo, bool(UIFont* font));
    ORVEL_DECLARE_STATIC_METHOD(AreRelated, bool(UIFont* a, UIFont* b));

    ORVEL_DECLARE_METHOD(FindSymbol, managed::Ref<PexaSymbol>(System::String* sequence, bool create));
    ORVEL_DECLARE_METHOD(SymbolAt, managed::Ref<PexaSymbol>(System::String* text, int32_t offset, int32_t length));
    ORVEL_DECLARE_METHOD(DefineSymbol, void(System::String* sequence, System::String* spriteName));
    ORVEL_DECLARE_METHOD(DropSymbol, void(System::String* sequence));
    ORVEL_DECLARE_METHOD(ChangeSymbolSequence, void(System::String* before, System::String* after));
    ORVEL_DECLARE_METHOD(ReferencesSprite, bool(System::String* name));

    // Every loaded font (inactive ones included) whose atlas is related to the given one sets its atlas to
    // none and back, so it looks its sprite and symbols up again.
    static void ResetAtlasOfRelatedFonts(PexaAtlas* atlas);

private:
    void MarkSymbolsStale();
    bool ShaderNameHas(const char* marker);
};
