#pragma once
// The toolkit's older self-contained button, kept for stored scenes: it watches touches and the mouse itself,
// casts rays at its own collider, swaps its sprite between up, down and pressed images, plays sounds, may scale
// its object while held, sends a message to a target and raises four events. All timing is real time. One press
// is tracked at a time.
#include <cstdint>

#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Audio/AudioClip.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/Collider.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"

namespace Skrimkit
{
class skrimButton;
using skrimButtonHandler = managed::Delegate<void(skrimButton*)>;

class skrimButton : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimButton)
public:
    ORVEL_DECLARE_FIELD(viewCamera, managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD(downSpriteName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(upSpriteName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(pressedSpriteName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(downSpriteId, int32_t);
    ORVEL_DECLARE_FIELD(upSpriteId, int32_t);
    ORVEL_DECLARE_FIELD(pressedSpriteId, int32_t);
    ORVEL_DECLARE_FIELD(downSound, managed::Ref<OrvelEngine::AudioClip>);
    ORVEL_DECLARE_FIELD(upSound, managed::Ref<OrvelEngine::AudioClip>);
    ORVEL_DECLARE_FIELD(pressedSound, managed::Ref<OrvelEngine::AudioClip>);
    ORVEL_DECLARE_FIELD(messageTarget, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(messageName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(targetSprite, managed::Ref<skrimBaseSprite>);
    ORVEL_DECLARE_FIELD(isHeld, bool);
    ORVEL_DECLARE_FIELD(pressScale, float);
    ORVEL_DECLARE_FIELD(scaleDuration, float);
    ORVEL_DECLARE_FIELD(pressedHoldTime, float);
    ORVEL_DECLARE_FIELD(clicked, managed::Event<void(skrimButton*)>);
    ORVEL_DECLARE_FIELD(heldEachFrame, managed::Event<void(skrimButton*)>);
    ORVEL_DECLARE_FIELD(wentDown, managed::Event<void(skrimButton*)>);
    ORVEL_DECLARE_FIELD(wentUp, managed::Event<void(skrimButton*)>);
    ORVEL_DECLARE_FIELD_WITH(baseScale, (.NotSerialized().Private()), OrvelEngine::Vector3);
    // Set once a missing camera, sprite or collider was reported: the button then stays idle.
    ORVEL_DECLARE_FIELD_WITH(reportedBroken, (.NotSerialized().Private()), bool);

    void Ctor();

    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(Update, void());
    // Each id is the sprite's id of its name, −1 for an empty or missing name.
    ORVEL_DECLARE_METHOD(UpdateSpriteIds, void());

private:
    managed::Enumerator PressRoutine(int32_t fingerId);
    managed::Enumerator ScaleBetween(float from, float to);
    managed::Enumerator WaitRealSeconds(float seconds);
    // The ray through the screen point hits this button's collider, and (when checked) nothing on the default
    // raycast layers lies in front of that hit.
    bool HitsButton(OrvelEngine::Vector2 point, bool checkInFront);
    bool StartsPressAt(OrvelEngine::Vector2 point);
    // False, once logged, when the camera, the sprite or the collider is missing.
    bool PartsPresent();
    void Show(int32_t spriteId);
    void Play(OrvelEngine::AudioClip* clip);
};
} // namespace Skrimkit
