#include "Game/Shell/ChatPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(ChatPanel, PanelBase, "Assembly-CSharp.dll", "", "ChatPanel")
{
}

void ChatPanel::Ctor()
{
    PanelBase::Ctor();
}

ChatPanel* ChatPanel::get_Instance()
{
    return LoadedPanel<ChatPanel>(instance, kPrefabName);
}

void ChatPanel::OnMessage13(int32_t /*seat*/, System::Object* /*name*/, System::Object* /*text*/)
{
    HandlerCalls::Record("ChatPanel.OnMessage13");
}

void ChatPanel::Show()
{
    SetVisible(true);
}
