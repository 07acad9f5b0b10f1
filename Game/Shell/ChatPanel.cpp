#include "Game/Shell/ChatPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Data/LoadedOnce.h"

ORVEL_DEFINE_CLASS(ChatPanel, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "ChatPanel")
{
}

void ChatPanel::Ctor()
{
}

ChatPanel* ChatPanel::get_Instance()
{
    return LoadedOnce<ChatPanel>(instance, "ChatPanel");
}

void ChatPanel::OnMessage13(int32_t /*seat*/, System::Object* /*name*/, System::Object* /*text*/)
{
    HandlerCalls::Record("ChatPanel.OnMessage13");
}
