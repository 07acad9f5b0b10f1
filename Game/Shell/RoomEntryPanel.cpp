#include "Game/Shell/RoomEntryPanel.h"

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/MonoSingleton.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Net/GameRequest.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Managed/Exception.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/UI/PexaEventSink.h"

using managed::Ref;
using OrvelEngine::GameObject;

ORVEL_DEFINE_CLASS(RoomEntryWaitRoutine, System::Object, "Assembly-CSharp.dll", "", "RoomEntryWaitRoutine")
{
    c.Sealed();
    c.Implements(System::Collections::IEnumerator::Class());
    c.Implements(System::IDisposable::Class());
}

ORVEL_DEFINE_CLASS(RoomEntryPanel, PanelBase, "Assembly-CSharp.dll", "", "RoomEntryPanel")
{
}

namespace
{
constexpr int32_t kRoomEntrySound = 13;

Ref<GameObject> RoomEntryChild(RoomEntryPanel* panel, const char* name)
{
    Ref<OrvelEngine::Transform> child = panel->get_transform()->Find(System::String::New(name).Borrow());
    return managed::NullCheck(child.Get())->get_gameObject();
}

void RoomEntrySound()
{
    if (Ref<SoundManager> sounds = MonoSingleton<SoundManager>::Instance)
        sounds->PlayEffect(kRoomEntrySound, 1.0f);
}
} // namespace

bool RoomEntryWaitRoutine::MoveNext()
{
    switch (m_State)
    {
    case 0:
        m_Current = managed::New<OrvelEngine::WaitForSeconds>(kWaitSeconds);
        m_State = 1;
        return true;
    case 1:
        m_State = -1;
        m_Current = nullptr;
        if (WaitingPanel* waiting = WaitingPanel::get_Instance())
            waiting->Hide(RoomEntryPanel::kWaitReason);
        return false;
    default:
        return false;
    }
}

managed::Ref<System::Object> RoomEntryWaitRoutine::get_Current()
{
    return m_Current;
}

void RoomEntryWaitRoutine::Reset()
{
    managed::RaiseNotSupported(nullptr);
}

void RoomEntryWaitRoutine::Dispose()
{
    m_State = -1;
}

void RoomEntryPanel::Ctor()
{
    PanelBase::Ctor();
}

managed::NullChecked<RoomEntryPanel> RoomEntryPanel::get_Instance()
{
    return LoadedPanel<RoomEntryPanel>(instance, kPrefabName);
}

void RoomEntryPanel::Show()
{
    SetVisible(true);
}

void RoomEntryPanel::OnInit_Impl()
{
    enterButton = RoomEntryChild(this, kEnterButtonName);
    PexaEventSink::For(enterButton)->onClick = PexaEventSink::Handler::Create<&RoomEntryPanel::OnEnterRoomClicked>(this);
    levelButton = RoomEntryChild(this, kLevelButtonName);
    PexaEventSink::For(levelButton)->onClick = PexaEventSink::Handler::Create<&RoomEntryPanel::OnLoadLevelClicked>(this);
    captionLabel = RoomEntryChild(this, kCaptionName)->GetComponent<UILabel>();
    managed::NullCheck(captionLabel.Get())->set_text(GameUtil::GetText(kCaptionText).Borrow());
}

void RoomEntryPanel::StartWaitRoutine()
{
    Ref<RoomEntryWaitRoutine> routine = managed::New<RoomEntryWaitRoutine>();
    StartCoroutine_Auto(reinterpret_cast<System::Collections::IEnumerator*>(routine.Get()));
}

void RoomEntryPanel::OnEnterRoomClicked(GameObject* /*button*/)
{
    Ref<RoomEntryPanel> keep(this);
    WaitingPanel::get_Instance()->Show(kWaitReason, 0.0f);
    Ref<GameState> game = GameState::get_Instance();
    GameRequest::get_Instance()->SendEnterRoom(game->get_SelectedRoomKind(), game->get_SelectedGunId());
    RoomEntrySound();
    StartWaitRoutine();
}

void RoomEntryPanel::OnLoadLevelClicked(GameObject* /*button*/)
{
    Ref<RoomEntryPanel> keep(this);
    WaitingPanel::get_Instance()->Show(kWaitReason, 0.0f);
    SceneRoot::get_Instance()->LoadLevel(System::String::New(kLevelName).Borrow());
    RoomEntrySound();
    StartWaitRoutine();
}
