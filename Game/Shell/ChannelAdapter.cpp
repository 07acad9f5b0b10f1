#include "Game/Shell/ChannelAdapter.h"

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Net/GameRequest.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/ChannelManager.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Bcl/Text/StringOps.h"

using managed::Array;
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(ChannelAdapter, System::Object, "Assembly-CSharp.dll", "", "ChannelAdapter")
{
}

void ChannelAdapter::Ctor()
{
    pending = managed::New<PendingTable>();
}

Ref<String> ChannelAdapter::AddPending_Impl(String* value)
{
    Ref<String> key = AppRoot::NewRequestKey();
    if (pending->ContainsKey(key.Get()))
        key = AppRoot::NewRequestKey();
    if (pending->get_Count() == 0)
        resendTimer = 0.0f;
    while (pending->ContainsKey(key.Get()))
        key = AppRoot::NewRequestKey();
    pending->set_Item(key.Get(), value);
    return key;
}

Ref<String> ChannelAdapter::Describe_Impl()
{
    return String::Empty();
}

void ChannelAdapter::Reset_Impl()
{
    kind = 0;
    pending->Clear();
    resendTimer = 0.0f;
}

void ChannelAdapter::Tick_Impl() {}
void ChannelAdapter::OnCallback1_Impl(String* /*text*/) {}
void ChannelAdapter::OnCallback2_Impl(String* /*text*/) {}
void ChannelAdapter::OnCallback3_Impl(String* /*text*/) {}
void ChannelAdapter::OnCallback4_Impl(String* /*text*/) {}
void ChannelAdapter::OnCallback5_Impl(String* /*text*/) {}
void ChannelAdapter::OnCallback6_Impl(String* /*text*/) {}
void ChannelAdapter::OnCallback7_Impl(String* /*text*/) {}
void ChannelAdapter::OnCallback8_Impl(String* /*text*/) {}
void ChannelAdapter::OnCallback9_Impl(int32_t /*requestId*/, int32_t /*state*/, int32_t /*platform*/,
                                      System::Collections::Hashtable* /*result*/)
{
}
void ChannelAdapter::OnCallback10_Impl(String* /*text*/) {}
void ChannelAdapter::OnCallback11_Impl(String* /*text*/) {}
void ChannelAdapter::OnCallback12_Impl(String* /*text*/) {}
void ChannelAdapter::OnCallback13_Impl(String* /*text*/) {}

void ChannelAdapter::RemovePending(String* key)
{
    pending->Remove(key);
    if (pending->get_Count() == 0)
        resendTimer = 0.0f;
}

Ref<Array<String>> ChannelAdapter::Fields(String* text)
{
    Ref<Array<char16_t>> comma = Array<char16_t>::New(1);
    (*comma)[0] = u',';
    return bcl::Split(managed::NullCheck(text), comma.Get());
}

int32_t ChannelAdapter::Code(Array<String>* fields)
{
    return bcl::ParseInt32((*managed::NullCheck(fields))[0].Get());
}

void ChannelAdapter::ShowWaiting(int32_t reason, float seconds)
{
    managed::NullCheck(WaitingPanel::get_Instance())->Show(reason, seconds);
}

void ChannelAdapter::HideWaiting()
{
    managed::NullCheck(WaitingPanel::get_Instance())->Hide(WaitingPanel::kAnyReason);
}

void ChannelAdapter::ShowTextId(int32_t textId)
{
    Ref<String> text = GameUtil::GetText(textId);
    managed::NullCheck(MessageBox::get_Instance())->ShowText(text.Get(), false);
}

void ChannelAdapter::SendLogin(String* credential, int32_t value)
{
    ShowWaiting(0, 5.0f);
    GameRequest::get_Instance()->SendResultAck(credential, value);
}

int32_t ChannelAdapter::SceneState()
{
    return GameState::get_Instance()->get_SceneState();
}

void ChannelAdapter::SetMode(int32_t mode)
{
    ChannelManager::get_Instance()->set_Mode(mode);
}
