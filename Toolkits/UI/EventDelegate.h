#pragma once
// A callback record of the UI toolkit: either a behaviour and the name of one of its parameterless methods
// (or of a static one of its class), bound lazily, or a parameterless callback held directly. Toolkit events are lists of these, run and edited
// through the static list operations so that every event shares the same rules.
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/SerializationAttributes.h"

class EventDelegate : public System::Object
{
    ORVEL_CLASS(EventDelegate)
public:
    using Callback = managed::Delegate<void()>;
    using List = System::Collections::Generic::List<EventDelegate>;

    // Saved with the event that holds the record (a button's click list in a prefab).
    ORVEL_DECLARE_FIELD_WITH(target, (.Private().template Attribute<OrvelEngine::SerializeField>()),
                             managed::Ref<OrvelEngine::MonoBehaviour>);
    ORVEL_DECLARE_FIELD_WITH(methodName, (.Private().template Attribute<OrvelEngine::SerializeField>()),
                             managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(runOnce, bool);
    ORVEL_DECLARE_FIELD_WITH(cachedCallback, (.Private().NotSerialized()), managed::Ref<Callback>);
    ORVEL_DECLARE_FIELD_WITH(callbackOnly, (.Private().NotSerialized()), bool);
    // The name the cached callback was last found bound under: while the entry's name equals it, the callback
    // needs no reflection. Cleared whenever the cached callback changes.
    ORVEL_DECLARE_FIELD_WITH(cachedName, (.Private().NotSerialized()), managed::Ref<System::String>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(sharedHash, (.Private()), int32_t);

    void Ctor() {}
    void Ctor(Callback* callback) { Set(callback); }
    ORVEL_EXPOSE_CONSTRUCTOR(Callback*);
    void Ctor(OrvelEngine::MonoBehaviour* behaviour, System::String* name) { Set(behaviour, name); }
    ORVEL_EXPOSE_CONSTRUCTOR(OrvelEngine::MonoBehaviour*, System::String*);

    OrvelEngine::MonoBehaviour* get_target() { return target.Get(); }
    ORVEL_EXPOSE(get_target);
    ORVEL_DECLARE_METHOD(set_target, void(OrvelEngine::MonoBehaviour* value));
    System::String* get_methodName() { return methodName.Get(); }
    ORVEL_EXPOSE(get_methodName);
    ORVEL_DECLARE_METHOD(set_methodName, void(System::String* value));
    ORVEL_DECLARE_METHOD(get_isValid, bool());
    ORVEL_DECLARE_METHOD(get_isEnabled, bool());

    void Set(Callback* callback);
    ORVEL_EXPOSE_AS(Set, void (EventDelegate::*)(Callback*));
    void Set(OrvelEngine::MonoBehaviour* behaviour, System::String* name);
    ORVEL_EXPOSE_AS(Set, void (EventDelegate::*)(OrvelEngine::MonoBehaviour*, System::String*));
    // Runs the callback; false when there is nothing to run. A name that binds to no method raises.
    bool Execute();
    ORVEL_EXPOSE_AS(Execute, bool (EventDelegate::*)());
    ORVEL_DECLARE_METHOD(Clear, void());

    bool Equals_Impl(System::Object* other);
    ORVEL_EXPOSE_EQUALS();
    int32_t GetHashCode_Impl();
    ORVEL_EXPOSE_GETHASHCODE();
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();

    ORVEL_DECLARE_STATIC_METHOD(GetMethodName, managed::Ref<System::String>(Callback* callback));
    static bool IsValid(Callback* callback);
    ORVEL_EXPOSE_AS(IsValid, bool (*)(Callback*));
    static bool IsValid(List* list);
    ORVEL_EXPOSE_AS(IsValid, bool (*)(List*));
    // Runs every entry of the list in one pass, tolerating callbacks that edit the list.
    static void Execute(List* list);
    ORVEL_EXPOSE_AS(Execute, void (*)(List*));
    static void Set(List* list, Callback* callback);
    ORVEL_EXPOSE_AS(Set, void (*)(List*, Callback*));
    static void Set(List* list, EventDelegate* entry);
    ORVEL_EXPOSE_AS(Set, void (*)(List*, EventDelegate*));
    static void Add(List* list, Callback* callback) { Add(list, callback, false); }
    ORVEL_EXPOSE_AS(Add, void (*)(List*, Callback*));
    static void Add(List* list, Callback* callback, bool oneShot);
    ORVEL_EXPOSE_AS(Add, void (*)(List*, Callback*, bool));
    static void Add(List* list, EventDelegate* entry) { Add(list, entry, false); }
    ORVEL_EXPOSE_AS(Add, void (*)(List*, EventDelegate*));
    static void Add(List* list, EventDelegate* entry, bool oneShot);
    ORVEL_EXPOSE_AS(Add, void (*)(List*, EventDelegate*, bool));
    ORVEL_DECLARE_STATIC_METHOD(Remove, bool(List* list, Callback* callback));

private:
    Callback* GetCallback();
};
