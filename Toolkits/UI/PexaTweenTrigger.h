#pragma once
// PexaTweenTrigger: plays the tweens of a target object. This form keeps the target and its group and plays the
// target's tweens of that group when game code asks; the pointer-event triggers are not part of it.
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaTweenTrigger : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaTweenTrigger)
public:
    // Null means the trigger's own object.
    ORVEL_DECLARE_FIELD(targetObject, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(groupId, int32_t);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Play, void(bool forward));
    // The object whose tweens play.
    ORVEL_DECLARE_METHOD(get_Target, managed::Ref<OrvelEngine::GameObject>());
};
