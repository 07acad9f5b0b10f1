#pragma once
// OrvelEngine.SendMouseEvents: the mouse position and its first button turned into messages to the
// game objects under it, one hit test per frame and hit kind over every camera. It lives with the
// physics classes because its hits are ray casts. Kinds: 0 GUI layer elements, 1 colliders, 2 2D
// colliders; the GUI layer's hit test and the 2D physics are not built, so kinds 0 and 2 find
// nothing yet.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"

namespace OrvelEngine
{
class SendMouseEvents : public System::Object
{
    ORVEL_CLASS(SendMouseEvents)
public:
    // What one hit kind saw: a game object and the camera that saw it.
    struct HitInfo
    {
        ORVEL_STRUCT(HitInfo)
        ORVEL_DECLARE_FIELD(target, managed::Ref<GameObject>);
        ORVEL_DECLARE_FIELD(camera, managed::Ref<Camera>);

        // No argument, no receiver required.
        void SendMessage(System::String* name);
        ORVEL_EXPOSE(SendMessage);
        // Both the target and the camera exist by the engine's equality.
        static bool op_Implicit(HitInfo exists);
        ORVEL_EXPOSE(op_Implicit);
        static bool Compare(HitInfo lhs, HitInfo rhs);
        ORVEL_EXPOSE(Compare);
    };

    static constexpr int32_t kHitKinds = 3;
    ORVEL_DECLARE_STATIC_FIELD_WITH(m_LastHit, (.Private()), managed::Ref<managed::Array<HitInfo>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(m_MouseDownHit, (.Private()), managed::Ref<managed::Array<HitInfo>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(m_CurrentHit, (.Private()), managed::Ref<managed::Array<HitInfo>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(m_Cameras, (.Private()), managed::Ref<managed::Array<Camera>>);

    // Called by the player loop once a frame with the GUI's mouse-used flag and 1 (cameras that
    // render into a texture see nothing).
    ORVEL_DECLARE_STATIC_METHOD(DoSendMouseEvents, void(int32_t mouseUsed, int32_t skipRTCameras));
    ORVEL_DECLARE_STATIC_METHOD(SendEvents, void(int32_t kind, HitInfo hit));

private:
    static void EnsureState();
    static void HitTest(Camera* camera, Vector3 position);
};
} // namespace OrvelEngine
