#include "Tests/Runtime/Mono/TestScripts.h"

#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/ScriptFrames.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "Runtime/Utilities/Log.h"

namespace OrvelEngine::Audio
{
ORVEL_DEFINE_CLASS(AudioReverbZone, OrvelEngine::Behaviour, "OrvelEngine.dll", "OrvelEngine.Audio", "AudioReverbZone") {}
} // namespace OrvelEngine::Audio

namespace Game
{
std::atomic<int> Player::s_ConstructorThrows{0};

// Requires its transform and itself (the third slot stays null).
ORVEL_DEFINE_CLASS(Player, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "Player")
{
    c.Attribute<OrvelEngine::RequiredComponentsAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::RequiredComponentsAttribute*>(attribute)->Ctor(
            managed::TypeOfClass<OrvelEngine::Transform>(), managed::TypeOfClass<Player>());
    });
}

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

void Player::LogLine(System::String* message, int32_t mode)
{
    LogMessage(managed::NullCheck(message)->ToUtf8().c_str(), 0, "Source.cpp", 12, static_cast<uint32_t>(mode));
}

ORVEL_DEFINE_CLASS(TraceFaults, System::Object, "Assembly-CSharp.dll", "Game", "TraceFaults") {}

managed::Ref<System::String> TraceFaults::ExtractThrows()
{
    managed::RaiseInvalidOperation("no trace");
}

managed::Ref<System::String> TraceFaults::ExtractLogs()
{
    LogMessage("logged while extracting", 0, "", 1, LogModeError);
    return System::String::New("Game.Player:Update ()");
}

managed::Ref<System::String> TraceFaults::PostprocessThrows(System::String*, bool)
{
    managed::RaiseInvalidOperation("no postprocessing");
}

void TraceFaults::DescribeThrows(System::Object*, managed::Ref<System::String>&, managed::Ref<System::String>&)
{
    managed::RaiseInvalidOperation("cannot describe");
}

ORVEL_DEFINE_CLASS(Transform, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "Transform") {}
ORVEL_DEFINE_CLASS(Settings, OrvelEngine::ScriptableObject, "Assembly-CSharp.dll", "Game", "Settings") {}

ORVEL_DEFINE_CLASS(TrackedState, System::Object, "Assembly-CSharp.dll", "Game", "TrackedState") {}

std::atomic<int> Node::s_Alive{0};
ORVEL_DEFINE_CLASS(Node, System::Object, "Assembly-CSharp.dll", "Game", "Node") {}

ORVEL_DEFINE_CLASS(Holder, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "Holder") {}
} // namespace Game
