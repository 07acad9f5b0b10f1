#pragma once
// The toolkit's font asset in its least form: a bitmap font (glyph data drawn from one texture, alone or
// as one sprite of an atlas) or a wrapper of an engine font, either with symbols. Every query first
// follows the replacement chain to its last font. The label issue completes it.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Text/Font.h"
#include "ScriptAPI/Text/FontStyle.h"
#include "Toolkits/UI/Text/PexaFontData.h"

class PexaAtlas;

class UIFont : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UIFont)
public:
    ORVEL_DECLARE_FIELD(material, managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD(textureRectValue, OrvelEngine::Rect);
    ORVEL_DECLARE_FIELD(fontDataValue, managed::Ref<PexaFontData>);
    ORVEL_DECLARE_FIELD(atlasValue, managed::Ref<PexaAtlas>);
    ORVEL_DECLARE_FIELD(replacementFont, managed::Ref<UIFont>);
    ORVEL_DECLARE_FIELD(symbolList, managed::Ref<System::Collections::Generic::List<PexaSymbol>>);
    ORVEL_DECLARE_FIELD(engineFontValue, managed::Ref<OrvelEngine::Font>);
    ORVEL_DECLARE_FIELD(engineFontSize, int32_t);
    ORVEL_DECLARE_FIELD(engineFontStyle, int32_t);
    ORVEL_DECLARE_FIELD_WITH(cachedSprite, (.Private().NotSerialized()), managed::Ref<PexaAtlasSprite>);
    ORVEL_DECLARE_FIELD_WITH(loopReported, (.Private().NotSerialized()), bool);

    void Ctor();
    // The last font of the replacement chain; a chain that comes back on itself ends before the repeat.
    UIFont* EndFont();

    managed::Ref<UIFont> get_replacement() { return replacementFont; }
    ORVEL_EXPOSE(get_replacement);
    ORVEL_DECLARE_METHOD(set_replacement, void(UIFont* value));
    ORVEL_DECLARE_METHOD(get_defaultSize, int32_t());
    ORVEL_DECLARE_METHOD(set_defaultSize, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_isDynamic, bool());
    ORVEL_DECLARE_METHOD(get_engineFont, managed::Ref<OrvelEngine::Font>());
    ORVEL_DECLARE_METHOD(set_engineFont, void(OrvelEngine::Font* value));
    ORVEL_DECLARE_METHOD(get_fontStyle, OrvelEngine::FontStyle());
    ORVEL_DECLARE_METHOD(set_fontStyle, void(OrvelEngine::FontStyle value));
    ORVEL_DECLARE_METHOD(get_atlas, managed::Ref<PexaAtlas>());
    ORVEL_DECLARE_METHOD(set_atlas, void(PexaAtlas* value));
    ORVEL_DECLARE_METHOD(get_fontData, managed::Ref<PexaFontData>());
    ORVEL_DECLARE_METHOD(set_fontData, void(PexaFontData* value));
    ORVEL_DECLARE_METHOD(get_symbols, managed::Ref<System::Collections::Generic::List<PexaSymbol>>());
    ORVEL_DECLARE_METHOD(get_hasSymbols, bool());
    ORVEL_DECLARE_METHOD(MatchSymbol, managed::Ref<PexaSymbol>(System::String* text, int32_t offset, int32_t length));
    ORVEL_DECLARE_METHOD(get_textureRect, OrvelEngine::Rect());
    ORVEL_DECLARE_METHOD(get_textureWidth, int32_t());
    ORVEL_DECLARE_METHOD(get_textureHeight, int32_t());
    ORVEL_DECLARE_METHOD(MarkSymbolsChanged, void());

    // Every loaded font (inactive ones included) whose atlas is related to the given one sets its atlas to
    // none and back, so it looks its sprite and symbols up again.
    static void ResetAtlasOfRelatedFonts(PexaAtlas* atlas);

private:
    void RefreshTextureRect();
};
