#pragma once
// ChatPanel: the chat panel. Declared with the route the message pump takes to it.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"

class ChatPanel : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ChatPanel)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ChatPanel>);

    void Ctor();
    // The panel, made on first use and kept while its object lives; never null.
    static ChatPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(OnMessage13, void(int32_t seat, System::Object* name, System::Object* text));
};
