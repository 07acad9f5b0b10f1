#include "Game/Sample/SampleRoomEntry.h"

#include <string>

#include "Game/Data/GameState.h"
#include "Game/Net/DeploymentSettings.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Shell/RoomEntryPanel.h"
#include "Game/Shell/RoomPage.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaEventSink.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(SampleRoomEntry, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleRoomEntry") {}

namespace
{
void RoomEntryLog(const std::string& line)
{
    OrvelEngine::Debug::Log(System::String::New("SampleRoomEntry: " + line).Borrow());
}

// Taps the named object (or its named child) as a person would; false when the level has no such object.
bool TapObject(const char* name, const char* child = nullptr)
{
    Ref<OrvelEngine::GameObject> target = OrvelEngine::GameObject::Find(System::String::New(name).Borrow());
    if (OrvelEngine::Object::op_Implicit(target.Get()) && child != nullptr)
    {
        Ref<OrvelEngine::Transform> found = target->get_transform()->Find(System::String::New(child).Borrow());
        target = OrvelEngine::Object::op_Implicit(found.Get()) ? found->get_gameObject() : nullptr;
    }
    if (!OrvelEngine::Object::op_Implicit(target.Get()))
        return false;
    PexaEventSink::For(target)->OnClick();
    return true;
}
} // namespace

void SampleRoomEntry::Update()
{
    // Counting stops once the tap is done, so it goes once.
    if (m_Updates > m_AfterUpdates || GameState::get_Instance()->get_SceneState() != kLobbySceneState)
        return;
    if (++m_Updates <= m_AfterUpdates)
        return;
    Ref<System::String> level = NativeBridge::GetDeploymentSetting(System::String::New(DeploymentSettings::kLobbyLevel.name).Borrow());
    const std::string wanted = level != nullptr ? level->ToUtf8() : "";
    // The lobby itself: the person at the screen picks the room.
    if (wanted == SceneRoot::kLobbyLevel)
        return;
    if (!wanted.empty())
    {
        RoomEntryLog("loading the level " + wanted);
        if (wanted != RoomEntryPanel::kLevelName || !TapObject(RoomEntryPanel::kPrefabName, RoomEntryPanel::kLevelButtonName))
            SceneRoot::get_Instance()->LoadLevel(level);
        return;
    }
    const uint8_t kind = GameState::get_Instance()->get_SelectedRoomKind();
    const uint8_t gun = GameState::get_Instance()->get_SelectedGunId();
    // The page keeps its enter button also while a tap on a room has put it away.
    Ref<RoomPage> page = OrvelEngine::Object::FindObjectOfType<RoomPage>();
    const bool tapped = OrvelEngine::Object::op_Implicit(page.Get()) && OrvelEngine::Object::op_Implicit(page->enterButton.Get());
    if (tapped)
        PexaEventSink::For(page->enterButton)->OnClick();
    RoomEntryLog("asked for a room of kind " + std::to_string(kind) + " with gun " + std::to_string(gun) +
                 (tapped ? "" : " (no enter button)"));
}
