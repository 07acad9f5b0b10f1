#pragma once
// RoomPage: the lobby's endless carousel of rooms, on the grid of room entries. The entry at the centre is drawn
// full size and white, its neighbours smaller and grey, rooms above the player's level darker; a finished drag
// selects the centred room or shows its required-level sign, and the enter button asks the server for a seat.
#include <cstdint>
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaGrid;
class PexaSprite;
class PexaWidget;

class RoomPage : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RoomPage)
public:
    // Entries are named the prefix and the room index; the index is read back after the prefix.
    static constexpr char kEntryPrefix[] = "RoomBtn";
    static constexpr char kTemplateName[] = "RoomTemplate";
    static constexpr char kEnterButtonName[] = "EnterButton";
    static constexpr char kExtraControlName[] = "ExtraControl";
    static constexpr char kLevelSignName[] = "LevelSign";
    static constexpr float kEntryStep = 420.0f;
    static constexpr int32_t kEnterWaitReason = 10;
    static constexpr float kEnterWaitSeconds = 5.0f;
    static constexpr char kHideWaitRoutine[] = "HideWaitLater";

    ORVEL_DECLARE_FIELD_WITH(widgets, (.NotSerialized()), managed::Ref<System::Collections::Generic::List<PexaWidget>>);
    ORVEL_DECLARE_FIELD_WITH(grid, (.NotSerialized()), managed::Ref<PexaGrid>);
    ORVEL_DECLARE_FIELD_WITH(step, (.NotSerialized()), OrvelEngine::Vector4);
    ORVEL_DECLARE_FIELD_WITH(enterButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(extraControl, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(levelSign, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(entries, (.NotSerialized()), managed::Ref<managed::Array<OrvelEngine::Transform>>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(EnterRoom, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(HideWaitLater, managed::Enumerator());
    ORVEL_DECLARE_METHOD(HideControls, void(OrvelEngine::GameObject* entry));
    ORVEL_DECLARE_METHOD(OnDragFinished, void());
    ORVEL_DECLARE_METHOD(UpdateColours, void());
    // The entry's scale for its world x: full size at the centre, 0.8 from 1.25 units out.
    static float ScaleAt(float worldX);
    ORVEL_EXPOSE(ScaleAt);
};
