#include "Tests/Runtime/Mono/TestScripts.h"

#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/ScriptFrames.h"
#include "Runtime/Utilities/Log.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Object, System::Object, "OrvelEngine.dll", "OrvelEngine", "Object") {}
ORVEL_DEFINE_CLASS(Component, Object, "OrvelEngine.dll", "OrvelEngine", "Component") {}
ORVEL_DEFINE_CLASS(Behaviour, Component, "OrvelEngine.dll", "OrvelEngine", "Behaviour") {}
ORVEL_DEFINE_CLASS(MonoBehaviour, Behaviour, "OrvelEngine.dll", "OrvelEngine", "MonoBehaviour") {}
ORVEL_DEFINE_CLASS(ScriptableObject, Object, "OrvelEngine.dll", "OrvelEngine", "ScriptableObject") {}
ORVEL_DEFINE_CLASS(Transform, Component, "OrvelEngine.dll", "OrvelEngine", "Transform") {}
ORVEL_DEFINE_CLASS(GameObject, System::Object, "OrvelEngine.dll", "OrvelEngine", "GameObject") {}
ORVEL_DEFINE_CLASS(OrvelException, System::Exception, "OrvelEngine.dll", "OrvelEngine", "OrvelException") {}
ORVEL_DEFINE_CLASS(HideInInspector, System::Attribute, "OrvelEngine.dll", "OrvelEngine", "HideInInspector") {}
ORVEL_DEFINE_STRUCT(Vector3, "OrvelEngine.dll", "OrvelEngine", "Vector3") {}

std::atomic<bool> StackTraceUtility::s_ExtractThrows{false};
std::atomic<bool> StackTraceUtility::s_ExtractLogs{false};
std::atomic<bool> StackTraceUtility::s_PostprocessThrows{false};
std::atomic<bool> StackTraceUtility::s_ExceptionStringThrows{false};
std::atomic<int> StackTraceUtility::s_SetProjectFolderCalls{0};
std::string StackTraceUtility::s_ProjectFolder;

ORVEL_DEFINE_CLASS(StackTraceUtility, System::Object, "OrvelEngine.dll", "OrvelEngine", "StackTraceUtility") {}

managed::Ref<System::String> StackTraceUtility::ExtractStackTrace()
{
    if (s_ExtractThrows)
        managed::RaiseInvalidOperation("no trace");
    if (s_ExtractLogs)
        LogMessage("logged while extracting", 0, "", 1, LogModeError);
    return System::String::New("Game.Player:Update ()");
}

managed::Ref<System::String> StackTraceUtility::PostprocessStacktrace(System::String* text, bool strip)
{
    if (s_PostprocessThrows)
        managed::RaiseInvalidOperation("no postprocessing");
    std::string result = strip ? "stripped " : "kept ";
    result += text != nullptr ? text->ToUtf8() : std::string();
    return System::String::New(result);
}

void StackTraceUtility::SetProjectFolder(System::String* folder)
{
    s_SetProjectFolderCalls.fetch_add(1);
    s_ProjectFolder = folder != nullptr ? folder->ToUtf8() : std::string();
}

void StackTraceUtility::ExtractStringFromExceptionInternal(System::Object* exception,
                                                           managed::Ref<System::String>& message,
                                                           managed::Ref<System::String>& stackTrace)
{
    if (s_ExceptionStringThrows)
        managed::RaiseInvalidOperation("cannot describe");
    auto* e = managed::Cast<System::Exception>(managed::NullCheck(exception));
    std::string text = exception->GetClass()->name;
    managed::Ref<System::String> own = e->get_Message();
    if (own && own->get_Length() > 0)
        text.append(": ").append(own->ToUtf8());
    message = System::String::New(text);
    stackTrace = e->m_StackTrace;
}

std::atomic<int> UnhandledExceptionHandler::s_Registered{0};

ORVEL_DEFINE_CLASS(UnhandledExceptionHandler, System::Object, "OrvelEngine.dll", "OrvelEngine",
                   "UnhandledExceptionHandler")
{
}

ORVEL_DEFINE_CLASS(AttributeHelperEngine, System::Object, "OrvelEngine.dll", "OrvelEngine", "AttributeHelperEngine") {}

managed::Ref<managed::Array<System::Type>> AttributeHelperEngine::GetRequiredComponents(System::Type* klass)
{
    auto types = managed::Array<System::Type>::New(2);
    (*types)[0] = managed::TypeOfClass<Transform>();
    (*types)[1] = klass;
    return types;
}
} // namespace OrvelEngine

namespace OrvelEngine::Audio
{
ORVEL_DEFINE_CLASS(AudioSource, OrvelEngine::Behaviour, "OrvelEngine.dll", "OrvelEngine.Audio", "AudioSource") {}
} // namespace OrvelEngine::Audio

namespace Game
{
std::atomic<int> Player::s_ConstructorThrows{0};

ORVEL_DEFINE_CLASS(Player, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "Player") {}

void Player::Ctor()
{
    m_Last = -1;
    if (s_ConstructorThrows)
        managed::RaiseInvalidOperation("the constructor refused");
}

void Player::Throw()
{
    ORVEL_SCRIPT_FRAME("ThrowInner");
    managed::RaiseInvalidOperation("the player refused");
}

int32_t Player::CallNative(int32_t value)
{
    return ORVEL_ICALL(int32_t (*)(int32_t), "Game.Player::NativeTwice(System.Int32)")(value);
}

int32_t Player::CallMissingNative()
{
    return ORVEL_ICALL(int32_t (*)(), "Game.Player::NotRegistered()")();
}

ORVEL_DEFINE_CLASS(Transform, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "Transform") {}
ORVEL_DEFINE_CLASS(Settings, OrvelEngine::ScriptableObject, "Assembly-CSharp.dll", "Game", "Settings") {}

ORVEL_DEFINE_CLASS(TrackedState, System::Object, "Assembly-CSharp.dll", "Game", "TrackedState") {}

std::atomic<int> Node::s_Alive{0};
ORVEL_DEFINE_CLASS(Node, System::Object, "Assembly-CSharp.dll", "Game", "Node") {}

ORVEL_DEFINE_CLASS(Holder, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "Holder") {}
} // namespace Game
