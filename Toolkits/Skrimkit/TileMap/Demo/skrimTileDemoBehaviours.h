#pragma once
// The tile map samples' small components: a switch that turns another behaviour off at start, a camera that
// follows a target and zooms out as it speeds up, and a jumper driven by the arrow keys or touches that counts
// the objects it touches.
#include <cstdint>

#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Physics/Collider2D.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Camera/skrimCamera.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"

namespace Skrimkit
{
class skrimTileDemoBehaviourSwitch : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimTileDemoBehaviourSwitch)
public:
    ORVEL_DECLARE_FIELD(targetBehaviour, managed::Ref<OrvelEngine::Behaviour>);

    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(SwitchOff, void());
    ORVEL_DECLARE_METHOD(SwitchOn, void());
};

class skrimTileDemoFollowCamera : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimTileDemoFollowCamera)
public:
    ORVEL_DECLARE_FIELD(toolkitCamera, managed::Ref<skrimCamera>);
    ORVEL_DECLARE_FIELD(followTarget, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(followSpeed, float);
    ORVEL_DECLARE_FIELD(minZoomSpeed, float);
    ORVEL_DECLARE_FIELD(maxZoomSpeed, float);
    ORVEL_DECLARE_FIELD(maxZoomFactor, float);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    // The zoom the camera heads for at the target speed.
    float ZoomGoal(float speed);
};

class skrimTileDemoJumper : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimTileDemoJumper)
public:
    ORVEL_DECLARE_FIELD(scoreText, managed::Ref<skrimTextMesh>);
    ORVEL_DECLARE_FIELD(instructionText, managed::Ref<skrimTextMesh>);
    ORVEL_DECLARE_FIELD(textOffset, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(jumpCooldown, float);
    ORVEL_DECLARE_FIELD(jumpForce, float);
    ORVEL_DECLARE_FIELD(jumpTorque, float);
    ORVEL_DECLARE_FIELD(jumperSprite, managed::Ref<skrimBaseSprite>);
    ORVEL_DECLARE_FIELD(started, bool);
    ORVEL_DECLARE_FIELD(score, int32_t);
    ORVEL_DECLARE_FIELD(cooldownTimer, float);
    ORVEL_DECLARE_FIELD(jumpDirection, float);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_CanJump, bool());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(FixedUpdate, void());
    ORVEL_DECLARE_METHOD(OnTriggerEnter, void(OrvelEngine::Collider* other));
    ORVEL_DECLARE_METHOD(OnTriggerEnter2D, void(OrvelEngine::Collider2D* other));

    // The fixed texts and sprite names.
    static System::String* InstructionText();
    static System::String* KeysText();
    static System::String* TouchText();
    static System::String* PlayingText();
    static System::String* ReadySprite();
    static System::String* CoolingSprite();

private:
    void Collect(OrvelEngine::GameObject* touched);
};
} // namespace Skrimkit
