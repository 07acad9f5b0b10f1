#pragma once
// The test image: a small engine script API ("OrvelEngine.dll") and game scripts
// ("Assembly-CSharp.dll"), declared as script code would, for the bridge tests.
#include <atomic>
#include <cstdint>
#include <string>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"

namespace OrvelEngine
{
// The script-side engine object: instance ID and cached native pointer right after the header.
class Object : public System::Object
{
    ORVEL_CLASS(Object)
public:
    ORVEL_DECLARE_FIELD_WITH(m_InstanceID, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_CachedPtr, (.Private()), void*);
};

class Component : public Object
{
    ORVEL_CLASS(Component)
};

class Behaviour : public Component
{
    ORVEL_CLASS(Behaviour)
public:
    bool get_enabled() { return true; }
    ORVEL_EXPOSE(get_enabled);
};

class MonoBehaviour : public Behaviour
{
    ORVEL_CLASS(MonoBehaviour)
};

class ScriptableObject : public Object
{
    ORVEL_CLASS(ScriptableObject)
};

class Transform : public Component
{
    ORVEL_CLASS(Transform)
};

// Named like an engine class but not an engine object class: it must not count.
class GameObject : public System::Object
{
    ORVEL_CLASS(GameObject)
};

class OrvelException : public System::Exception
{
    ORVEL_CLASS(OrvelException)
public:
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    using System::Exception::Ctor;
};

class HideInInspector : public System::Attribute
{
    ORVEL_CLASS(HideInInspector)
};

struct Vector3
{
    ORVEL_STRUCT(Vector3)
    ORVEL_DECLARE_FIELD(x, float);
    ORVEL_DECLARE_FIELD(y, float);
    ORVEL_DECLARE_FIELD(z, float);
};

// What the bridge calls for stack traces; each call can be made to throw.
class StackTraceUtility : public System::Object
{
    ORVEL_CLASS(StackTraceUtility)
public:
    static std::atomic<bool> s_ExtractThrows;
    static std::atomic<bool> s_ExtractLogs;
    static std::atomic<bool> s_PostprocessThrows;
    static std::atomic<bool> s_ExceptionStringThrows;
    static std::atomic<int> s_SetProjectFolderCalls;
    static std::string s_ProjectFolder;

    static managed::Ref<System::String> ExtractStackTrace();
    ORVEL_EXPOSE(ExtractStackTrace);
    static managed::Ref<System::String> PostprocessStacktrace(System::String* text, bool strip);
    ORVEL_EXPOSE(PostprocessStacktrace);
    static void SetProjectFolder(System::String* folder);
    ORVEL_EXPOSE(SetProjectFolder);
    static void ExtractStringFromExceptionInternal(System::Object* exception, managed::Ref<System::String>& message,
                                                   managed::Ref<System::String>& stackTrace);
    ORVEL_EXPOSE(ExtractStringFromExceptionInternal);
};

class UnhandledExceptionHandler : public System::Object
{
    ORVEL_CLASS(UnhandledExceptionHandler)
public:
    static std::atomic<int> s_Registered;
    static void RegisterUECatcher() { s_Registered.fetch_add(1); }
    ORVEL_EXPOSE(RegisterUECatcher);
};

class AttributeHelperEngine : public System::Object
{
    ORVEL_CLASS(AttributeHelperEngine)
public:
    static managed::Ref<managed::Array<System::Type>> GetRequiredComponents(System::Type* klass);
    ORVEL_EXPOSE(GetRequiredComponents);
};
} // namespace OrvelEngine

namespace OrvelEngine::Audio
{
class AudioSource : public OrvelEngine::Behaviour
{
    ORVEL_CLASS(AudioSource)
};
} // namespace OrvelEngine::Audio

namespace Game
{
class Player : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Player)
public:
    ORVEL_DECLARE_FIELD(m_Last, int32_t);
    static std::atomic<int> s_ConstructorThrows;

    void Ctor();
    int32_t Add(int32_t a, int32_t b) { return a + b; }
    ORVEL_EXPOSE(Add);
    int32_t TakeOne(int32_t a)
    {
        m_Last = a;
        return a;
    }
    ORVEL_EXPOSE(TakeOne);
    bool IsReady(bool flag, float threshold) { return flag && threshold > 0.5f; }
    ORVEL_EXPOSE(IsReady);
    float Length(OrvelEngine::Vector3* v) { return v->x + v->y + v->z; }
    ORVEL_EXPOSE(Length);
    int32_t Count(System::String* text) { return text != nullptr ? text->get_Length() : -1; }
    ORVEL_EXPOSE(Count);
    void Throw();
    ORVEL_EXPOSE(Throw);
    static int32_t Twice(int32_t value) { return value * 2; }
    ORVEL_EXPOSE(Twice);
    int32_t CallNative(int32_t value);
    ORVEL_EXPOSE(CallNative);
    int32_t CallMissingNative();
    ORVEL_EXPOSE(CallMissingNative);
};

// Its own name is an engine class name, but it is a script behaviour.
class Transform : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Transform)
public:
    void Update() {}
    ORVEL_EXPOSE(Update);
};

class Settings : public OrvelEngine::ScriptableObject
{
    ORVEL_CLASS(Settings)
};

// A script-side view of a native record: its first field points back to the record.
class TrackedState : public System::Object
{
    ORVEL_CLASS(TrackedState)
public:
    ORVEL_DECLARE_FIELD(m_Record, void*);
};

class Node : public System::Object
{
    ORVEL_CLASS(Node)
public:
    ORVEL_DECLARE_FIELD(m_Next, managed::Ref<Node>);
    static std::atomic<int> s_Alive;
    void Ctor() { s_Alive.fetch_add(1); }
    ~Node() { s_Alive.fetch_sub(1); }
};

// A behaviour holding engine objects in an instance field and a static field.
class Holder : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Holder)
public:
    ORVEL_DECLARE_FIELD(m_Held, managed::Ref<OrvelEngine::Object>);
    ORVEL_DECLARE_STATIC_FIELD(s_Held, managed::Ref<OrvelEngine::Object>);
};
} // namespace Game
