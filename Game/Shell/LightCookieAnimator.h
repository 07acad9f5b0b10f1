#pragma once
// LightCookieAnimator: swings the cookie of the object's light back and forth through a list of textures,
// one step every Interval seconds (0, 1, ..., n-1, n-2, ..., 0, 1, ...). It needs at least two frames.
#include <cstdint>
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Texture.h"

class LightCookieAnimator : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(LightCookieAnimator)
public:
    static constexpr const char* kStepMethod = "NextFrame";

    ORVEL_DECLARE_FIELD(Interval, float);
    ORVEL_DECLARE_FIELD(Frames, managed::Ref<System::Collections::Generic::List<OrvelEngine::Texture>>);
    ORVEL_DECLARE_FIELD_WITH(Light, (.NotSerialized()), managed::Ref<OrvelEngine::Light>);
    ORVEL_DECLARE_FIELD(Index, int32_t);
    ORVEL_DECLARE_FIELD(Reverse, bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(NextFrame, void());
};
