#pragma once
// OrvelEngine.UI.UiFontTracker: which canvas texts use which font, so that a rebuild of a dynamic font's glyph
// texture refreshes their geometry. It listens to Font.textureRebuilt only while some font has tracked texts.
// Texts are kept under the font they had when tracked: a text is untracked before its font changes.
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Text/Font.h"
#include "ScriptAPI/UI/UiText.h"

namespace OrvelEngine::UI
{
class UiFontTracker : public System::Object
{
    ORVEL_CLASS(UiFontTracker)
public:
    using TextList = System::Collections::Generic::List<UiText>;
    using TextsByFont = System::Collections::Generic::Dictionary<Font, TextList>;

    ORVEL_DECLARE_STATIC_FIELD_WITH(textsByFont, (.Private()), managed::Ref<TextsByFont>);
    // The one handler added and removed, so that removing finds it.
    ORVEL_DECLARE_STATIC_FIELD_WITH(rebuildHandler, (.Private()), managed::Ref<Font::TextureRebuiltHandler>);

    // Nothing for a text without a font; a text already in its font's list is not added again.
    ORVEL_DECLARE_STATIC_METHOD(TrackText, void(UiText* text));
    ORVEL_DECLARE_STATIC_METHOD(UntrackText, void(UiText* text));
    // Calls FontTextureRebuilt on each text of the font, the count read again at every step.
    ORVEL_DECLARE_STATIC_METHOD(RebuildForFont, void(Font* font));
    // Whether the tracker listens to the font event now, and the font's tracked texts (0 when none).
    static bool IsSubscribed() { return rebuildHandler != nullptr; }
    static int32_t TrackedCount(Font* font);

private:
    static TextsByFont* Texts();
    // False for a text without a font; else the text's font and its list (none while it has no texts).
    static bool ListOf(UiText* text, managed::Ref<Font>& font, managed::Ref<TextList>& list);
};
} // namespace OrvelEngine::UI
