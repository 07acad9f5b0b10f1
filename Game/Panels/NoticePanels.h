#pragma once
// Two small notices of the panel family: TextNoticePanel, one label other code fills, shows and hides (its showing
// skips the visibility hooks), and TwoButtonNoticePanel, two close buttons and two buttons without an action; and
// PlainItemView, a list item that only keeps the values it is given.
#include <cstdint>

#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"

class UILabel;

class TextNoticePanel : public PanelBase
{
    ORVEL_CLASS(TextNoticePanel)
public:
    static constexpr char kPrefabName[] = "TextNoticePanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<TextNoticePanel>);
    ORVEL_DECLARE_FIELD_WITH(noticeLabel, (.NotSerialized()), managed::Ref<UILabel>);

    void Ctor();
    static managed::NullChecked<TextNoticePanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    ORVEL_DECLARE_METHOD(SetText, void(System::String* text));
    ORVEL_DECLARE_METHOD(GetText, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(IsShown, bool());
    ORVEL_DECLARE_METHOD(Show, void());
    ORVEL_DECLARE_METHOD(HideIfShown, void());
};

class TwoButtonNoticePanel : public PanelBase
{
    ORVEL_CLASS(TwoButtonNoticePanel)
public:
    static constexpr char kPrefabName[] = "TwoButtonNoticePanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<TwoButtonNoticePanel>);

    void Ctor();
    static managed::NullChecked<TwoButtonNoticePanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    ORVEL_DECLARE_METHOD(Show, void());
    ORVEL_DECLARE_METHOD(Hide, void());
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnFirstClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnSecondClick, void(OrvelEngine::GameObject* button));
};

class PlainItemView : public PanelBase
{
    ORVEL_CLASS(PlainItemView)
public:
    ORVEL_DECLARE_FIELD_WITH(owner, (.NotSerialized()), managed::Ref<System::Object>);
    ORVEL_DECLARE_FIELD_WITH(value, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(itemId, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(index, (.NotSerialized()), int32_t);

    void Ctor();
    ORVEL_OVERRIDE(ShowItem, void(int32_t extra, int32_t index, int32_t itemId, OrvelEngine::GameObject* slot, PanelBase* owner));
};
