#pragma once
// Plain callbacks for the event camera's messages: one handler field per message, invoked with the sink's own
// game object and the message's argument. Game code gets the object's one sink through For.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector2.h"

class PexaEventSink : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaEventSink)
public:
    using GameObject = OrvelEngine::GameObject;
    using Handler = managed::Delegate<void(GameObject*)>;
    using FlagHandler = managed::Delegate<void(GameObject*, bool)>;
    using AmountHandler = managed::Delegate<void(GameObject*, float)>;
    using DeltaHandler = managed::Delegate<void(GameObject*, OrvelEngine::Vector2)>;
    using ObjectHandler = managed::Delegate<void(GameObject*, GameObject*)>;
    // The engine's key code numbers.
    using KeyHandler = managed::Delegate<void(GameObject*, int32_t)>;

    ORVEL_DECLARE_FIELD(parameter, managed::Ref<System::Object>);
    ORVEL_DECLARE_FIELD(onSubmit, managed::Ref<Handler>);
    ORVEL_DECLARE_FIELD(onClick, managed::Ref<Handler>);
    ORVEL_DECLARE_FIELD(onDoubleClick, managed::Ref<Handler>);
    ORVEL_DECLARE_FIELD(onHover, managed::Ref<FlagHandler>);
    ORVEL_DECLARE_FIELD(onPress, managed::Ref<FlagHandler>);
    ORVEL_DECLARE_FIELD(onSelect, managed::Ref<FlagHandler>);
    ORVEL_DECLARE_FIELD(onScroll, managed::Ref<AmountHandler>);
    ORVEL_DECLARE_FIELD(onDrag, managed::Ref<DeltaHandler>);
    ORVEL_DECLARE_FIELD(onDrop, managed::Ref<ObjectHandler>);
    ORVEL_DECLARE_FIELD(onKey, managed::Ref<KeyHandler>);

    void Ctor() {}
    // The sink already on the object, else a new one: handlers of different callers accumulate on one sink.
    ORVEL_DECLARE_STATIC_METHOD(For, managed::Ref<PexaEventSink>(GameObject* go));

    ORVEL_DECLARE_METHOD(OnSubmit, void());
    ORVEL_DECLARE_METHOD(OnClick, void());
    ORVEL_DECLARE_METHOD(OnDoubleClick, void());
    ORVEL_DECLARE_METHOD(OnHover, void(bool isOver));
    ORVEL_DECLARE_METHOD(OnPress, void(bool isPressed));
    ORVEL_DECLARE_METHOD(OnSelect, void(bool selected));
    ORVEL_DECLARE_METHOD(OnScroll, void(float delta));
    ORVEL_DECLARE_METHOD(OnDrag, void(OrvelEngine::Vector2 delta));
    ORVEL_DECLARE_METHOD(OnDrop, void(GameObject* go));
    ORVEL_DECLARE_METHOD(OnKey, void(int32_t key));
};
