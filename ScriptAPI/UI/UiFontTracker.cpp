#include "ScriptAPI/UI/UiFontTracker.h"

#include "ScriptAPI/UI/UiText.h"

namespace OrvelEngine::UI
{
using managed::Ref;

ORVEL_DEFINE_CLASS(UiFontTracker, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiFontTracker")
{
    c.Abstract().Sealed();
}

UiFontTracker::TextsByFont* UiFontTracker::Texts()
{
    if (textsByFont == nullptr)
        textsByFont = managed::New<TextsByFont>();
    return textsByFont.Get();
}

bool UiFontTracker::ListOf(UiText* text, Ref<Font>& font, Ref<TextList>& list)
{
    font = managed::NullCheck(text)->get_Font();
    if (!OrvelEngine::Object::op_Implicit(font.Get()))
        return false;
    Texts()->TryGetValue(font.Get(), list);
    return true;
}

void UiFontTracker::TrackText(UiText* text)
{
    Ref<Font> font;
    Ref<TextList> list;
    if (!ListOf(text, font, list))
        return;
    Ref<TextsByFont> texts(Texts());
    if (list == nullptr)
    {
        if (texts->get_Count() == 0 && rebuildHandler == nullptr)
        {
            rebuildHandler = Font::TextureRebuiltHandler::Create<&UiFontTracker::RebuildForFont>();
            Font::add_textureRebuilt(rebuildHandler.Get());
        }
        list = managed::New<TextList>();
        texts->Add(font.Get(), list);
    }
    if (!list->Contains(text))
        list->Add(text);
}

void UiFontTracker::UntrackText(UiText* text)
{
    Ref<Font> font;
    Ref<TextList> list;
    if (!ListOf(text, font, list) || list == nullptr)
        return;
    Ref<TextsByFont> texts(Texts());
    list->Remove(text);
    if (list->get_Count() > 0)
        return;
    texts->Remove(font.Get());
    if (texts->get_Count() == 0 && rebuildHandler != nullptr)
    {
        Ref<Font::TextureRebuiltHandler> handler = rebuildHandler;
        rebuildHandler = nullptr;
        Font::remove_textureRebuilt(handler.Get());
    }
}

void UiFontTracker::RebuildForFont(Font* font)
{
    Ref<TextsByFont> texts(Texts());
    Ref<TextList> list;
    if (font == nullptr || !texts->TryGetValue(font, list))
        return;
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        Ref<UiText> text = list->get_Item(i);
        text->FontTextureRebuilt();
    }
}

int32_t UiFontTracker::TrackedCount(Font* font)
{
    Ref<TextList> list;
    if (textsByFont == nullptr || font == nullptr || !textsByFont->TryGetValue(font, list))
        return 0;
    return list->get_Count();
}
} // namespace OrvelEngine::UI
