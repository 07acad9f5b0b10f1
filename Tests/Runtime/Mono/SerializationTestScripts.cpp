#include "Tests/Runtime/Mono/SerializationTestScripts.h"

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "Platform/Managed/Exception.h"

namespace OrvelEngine
{
namespace
{
// The script API's RectOffset makes and frees its native record through two internal calls; this program has
// no GUI bindings, so it gives them here.
void TestRectOffsetInit(ScriptingObjectPtr self)
{
    reinterpret_cast<RectOffset*>(self)->m_Ptr = new ::RectOffset();
}
void TestRectOffsetCleanup(ScriptingObjectPtr self)
{
    auto* offset = reinterpret_cast<RectOffset*>(self);
    delete static_cast<::RectOffset*>(offset->m_Ptr);
    offset->m_Ptr = nullptr;
}
void RegisterTestRectOffsetBindings()
{
    RegisterInternalCall("OrvelEngine.RectOffset::Init", &TestRectOffsetInit);
    RegisterInternalCall("OrvelEngine.RectOffset::Cleanup", &TestRectOffsetCleanup);
}
const bool s_TestRectOffsetBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterTestRectOffsetBindings);
    return true;
}();
} // namespace

std::atomic<int> GUIStyle::s_AfterDeserializeCalls{0};
ORVEL_DEFINE_CLASS(GUIStyle, System::Object, "OrvelEngine.dll", "OrvelEngine", "GUIStyle") {}
void GUIStyle::Ctor()
{
    m_Ptr = new ::GUIStyle();
}
GUIStyle::~GUIStyle()
{
    delete static_cast<::GUIStyle*>(m_Ptr);
}

ORVEL_DEFINE_CLASS(ISerializationCallbackReceiver, System::Object, "OrvelEngine.dll", "OrvelEngine",
                   "ISerializationCallbackReceiver")
{
    c.Interface();
}
} // namespace OrvelEngine

namespace Game
{
ORVEL_DEFINE_ENUM(Mood, "Assembly-CSharp.dll", "Game", "Mood");
ORVEL_DEFINE_ENUM(SmallMood, "Assembly-CSharp.dll", "Game", "SmallMood");
ORVEL_DEFINE_ENUM(LongMood, "Assembly-CSharp.dll", "Game", "LongMood");

ORVEL_DEFINE_STRUCT(Inner, "Assembly-CSharp.dll", "Game", "Inner")
{
    c.Serializable();
}

std::atomic<int> Payload::s_Constructed{0};
ORVEL_DEFINE_CLASS(Payload, System::Object, "Assembly-CSharp.dll", "Game", "Payload")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(Empty, System::Object, "Assembly-CSharp.dll", "Game", "Empty")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(EveryKind, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "EveryKind") {}

ORVEL_DEFINE_CLASS(RuleCase, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "RuleCase") {}

ORVEL_DEFINE_CLASS(PrivateByDefault, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "PrivateByDefault")
{
    c.Attribute<OrvelEngine::SerializePrivateVariables>();
}

ORVEL_DEFINE_CLASS(Chain, System::Object, "Assembly-CSharp.dll", "Game", "Chain")
{
    c.Serializable();
}
ORVEL_DEFINE_CLASS(ChainHolder, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "ChainHolder") {}

std::atomic<int> CallbackBase::s_Before{0};
std::atomic<int> CallbackBase::s_After{0};
std::atomic<bool> CallbackBase::s_Throw{false};
void CallbackBase::OnBeforeSerialize()
{
    s_Before.fetch_add(1);
    if (s_Throw)
        managed::RaiseInvalidOperation("not ready");
}
ORVEL_DEFINE_CLASS(CallbackBase, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "CallbackBase")
{
    c.Implements(OrvelEngine::ISerializationCallbackReceiver::Class());
}
ORVEL_DEFINE_CLASS(CallbackDerived, CallbackBase, "Assembly-CSharp.dll", "Game", "CallbackDerived") {}

ORVEL_DEFINE_CLASS(Small, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "Small") {}

ORVEL_DEFINE_CLASS(Arrays, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "Arrays") {}

ORVEL_DEFINE_CLASS(Linked, System::Object, "Assembly-CSharp.dll", "Game", "Linked")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(References, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "References") {}
} // namespace Game
