#pragma once
// RoomEntryPanel: two buttons and a caption. One asks the server for a room of the kind and with the gun chosen in
// the lobby, the other loads the practice level without asking; both show the waiting panel, which a short
// routine hides again after five seconds unless another wait took its place.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/UILabel.h"

// The routine both buttons start: a five-second wait, then the hide; later steps end at once. Its state is 0 before
// the first step, 1 while it waits and -1 once finished or disposed.
class RoomEntryWaitRoutine : public System::Object
{
    ORVEL_CLASS(RoomEntryWaitRoutine)
public:
    static constexpr float kWaitSeconds = 5.0f;
    ORVEL_DECLARE_FIELD_WITH(m_State, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Current, (.Private()), managed::Ref<System::Object>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(MoveNext, bool());
    ORVEL_DECLARE_METHOD(get_Current, managed::Ref<System::Object>());
    ORVEL_DECLARE_METHOD(Reset, void());
    ORVEL_DECLARE_METHOD(Dispose, void());
};

class RoomEntryPanel : public PanelBase
{
    ORVEL_CLASS(RoomEntryPanel)
public:
    static constexpr char kPrefabName[] = "RoomEntryPanel";
    static constexpr char kEnterButtonName[] = "Enter";
    static constexpr char kLevelButtonName[] = "Practice";
    static constexpr char kCaptionName[] = "Caption";
    static constexpr char kLevelName[] = "Practice";
    static constexpr int32_t kCaptionText = 1574;
    static constexpr int32_t kWaitReason = 11;
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<RoomEntryPanel>);
    ORVEL_DECLARE_FIELD_WITH(enterButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(levelButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(captionLabel, (.NotSerialized()), managed::Ref<UILabel>);

    void Ctor();
    static managed::NullChecked<RoomEntryPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(Show, void());
    ORVEL_OVERRIDE(OnInit, void());
    ORVEL_DECLARE_METHOD(OnEnterRoomClicked, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnLoadLevelClicked, void(OrvelEngine::GameObject* button));

private:
    void StartWaitRoutine();
};
