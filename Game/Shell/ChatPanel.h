#pragma once
// ChatPanel: the chat panel. Declared with the route the message pump takes to it.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class ChatPanel : public PanelBase
{
    ORVEL_CLASS(ChatPanel)
public:
    static constexpr char kPrefabName[] = "ChatPanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ChatPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static ChatPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(OnMessage13, void(int32_t seat, System::Object* name, System::Object* text));
    // Declared for the table (state only): the panel is made visible; its input and list come with the panel.
    ORVEL_DECLARE_METHOD(Show, void());
};
