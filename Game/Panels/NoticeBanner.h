#pragma once
// NoticeBanner: a small notice panel with one line of text. It starts with a fixed text and its close mark
// hidden; the game remembers that a banner has been shown once.
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/GameObject.h"

class UILabel;

class NoticeBanner : public PanelBase
{
    ORVEL_CLASS(NoticeBanner)
public:
    ORVEL_DECLARE_FIELD_WITH(label, (.Private()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(badge, (.Private()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(closeMark, (.Private()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(backdrop, (.Private()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<NoticeBanner>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(shownOnce, (.Private()), bool);

    void Ctor() { PanelBase::Ctor(); }
    // The loaded banner of the current level (null when the level has none).
    static managed::NullChecked<NoticeBanner> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    static bool get_ShownOnce() { return shownOnce; }
    ORVEL_EXPOSE(get_ShownOnce);

    ORVEL_OVERRIDE(OnInit, void());
    ORVEL_DECLARE_METHOD(HideFirstChild, void());
    ORVEL_DECLARE_METHOD(SetText, void(System::String* text));
    ORVEL_DECLARE_METHOD(Show, void());
};
