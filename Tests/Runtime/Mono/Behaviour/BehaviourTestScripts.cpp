#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"

#include "Platform/Managed/Exception.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace scripttest
{
using managed::Enumerator;

std::function<void(LifeCycleScript*, const std::string&)> LifeCycleScript::s_Hook;
std::function<void(ReceiverScript*)> ReceiverScript::s_OnPing;
int32_t WaiterScript::s_Yields = 0;

ORVEL_DEFINE_CLASS(LifeCycleScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "LifeCycleScript") {}
ORVEL_DEFINE_CLASS(CoroutineStartScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "CoroutineStartScript") {}
ORVEL_DEFINE_CLASS(UpdateCoroutineScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "UpdateCoroutineScript") {}
ORVEL_DEFINE_CLASS(UpdateWithParameterScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "UpdateWithParameterScript")
{
}
ORVEL_DEFINE_CLASS(StartWithParameterScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "StartWithParameterScript")
{
}
ORVEL_DEFINE_CLASS(MessageRuleScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "MessageRuleScript") {}
ORVEL_DEFINE_CLASS(AbstractScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "AbstractScript")
{
    c.Abstract();
}
ORVEL_DEFINE_CLASS(PlainClass, System::Object, "Assembly-CSharp.dll", "", "PlainClass") {}
ORVEL_DEFINE_CLASS(SampleAsset, OrvelEngine::ScriptableObject, "Assembly-CSharp.dll", "", "SampleAsset") {}
ORVEL_DEFINE_CLASS(ReceiverScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "ReceiverScript") {}
ORVEL_DEFINE_CLASS(IFeeder, System::Object, "Assembly-CSharp.dll", "", "IFeeder")
{
    c.Interface();
}
ORVEL_DEFINE_CLASS(FeederScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "FeederScript")
{
    c.Implements(IFeeder::Class());
}
ORVEL_DEFINE_CLASS(DerivedFeederScript, FeederScript, "Assembly-CSharp.dll", "", "DerivedFeederScript") {}
ORVEL_DEFINE_CLASS(RequiringScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "RequiringScript")
{
    c.Attribute<OrvelEngine::RequiredComponentsAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::RequiredComponentsAttribute*>(attribute)->Ctor(
            nullptr, managed::TypeOfClass<FeederScript>(), managed::TypeOfClass<ReceiverScript>());
    });
}
ORVEL_DEFINE_CLASS(WideRequiringScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "WideRequiringScript")
{
    c.Attribute<OrvelEngine::RequiredComponentsAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::RequiredComponentsAttribute*>(attribute)->Ctor(
            managed::TypeOfClass<RequiringScript>(), managed::TypeOfClass<SingleFeederScript>(),
            managed::TypeOfClass<ReceiverScript>());
    });
}
ORVEL_DEFINE_CLASS(SingleFeederScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SingleFeederScript")
{
    c.Attribute<OrvelEngine::DisallowMultipleAttribute>();
}
ORVEL_DEFINE_CLASS(DerivedSingleFeederScript, SingleFeederScript, "Assembly-CSharp.dll", "", "DerivedSingleFeederScript")
{
}
ORVEL_DEFINE_CLASS(WaiterScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "WaiterScript") {}

void LifeCycleScript::Note(const char* what)
{
    managed::Ref<LifeCycleScript> keep(this);  // a hook may destroy this script
    ScriptCalls().push_back(what);
    if (s_Hook)
        s_Hook(this, what);
}
void LifeCycleScript::Awake() { Note("Awake"); }
void LifeCycleScript::OnEnable() { Note("OnEnable"); }
void LifeCycleScript::Start() { Note("Start"); }
void LifeCycleScript::Update() { Note("Update"); }
void LifeCycleScript::OnDisable() { Note("OnDisable"); }
void LifeCycleScript::OnDestroy() { Note("OnDestroy"); }

Enumerator CoroutineStartScript::Start()
{
    ScriptCalls().push_back("Start 1");
    co_yield nullptr;
    ScriptCalls().push_back("Start 2");
    co_yield nullptr;
    ScriptCalls().push_back("Start 3");
}

Enumerator UpdateCoroutineScript::Update()
{
    co_yield nullptr;
}
void UpdateWithParameterScript::Update(int32_t) {}
void StartWithParameterScript::Start(int32_t) {}

void MessageRuleScript::OnBecameVisible(int32_t) {}
void MessageRuleScript::OnLevelWasLoaded(int32_t level) { ScriptCalls().push_back("level " + std::to_string(level)); }
void MessageRuleScript::OnApplicationPause(float) {}
void MessageRuleScript::OnParticleCollision(OrvelEngine::Component*) {}
void MessageRuleScript::OnTriggerEnter(int32_t, int32_t) {}
void MessageRuleScript::OnApplicationQuit() { ScriptCalls().push_back("quit"); }

void ReceiverScript::TakeDouble(double value) { ScriptCalls().push_back("double " + std::to_string(value)); }
void ReceiverScript::TakeInt(int32_t value) { ScriptCalls().push_back("int " + std::to_string(value)); }
void ReceiverScript::TakeTwo(int32_t, int32_t) { ScriptCalls().push_back("two"); }
void ReceiverScript::Ping()
{
    managed::Ref<ReceiverScript> keep(this);
    ScriptCalls().push_back("ping");
    if (s_OnPing)
        s_OnPing(this);
}
void ReceiverScript::Tick() { ScriptCalls().push_back("tick"); }

Enumerator WaiterScript::EveryFrame()
{
    ScriptCalls().push_back("every 1");
    co_yield nullptr;
    ScriptCalls().push_back("every 2");
    co_yield nullptr;
    ScriptCalls().push_back("every 3");
}

Enumerator WaiterScript::WaitSecond()
{
    ScriptCalls().push_back("wait");
    co_yield managed::New<OrvelEngine::WaitForSeconds>(1.0f);
    ScriptCalls().push_back("waited");
}

Enumerator WaiterScript::EndsAtOnce()
{
    ScriptCalls().push_back("ends");
    co_return;
}

Enumerator WaiterScript::WaitsForAnother()
{
    ScriptCalls().push_back("outer");
    co_yield s_Awaited;
    ScriptCalls().push_back("outer resumed");
}

Enumerator WaiterScript::YieldsEndedOnes()
{
    for (int32_t i = 0; i < s_Yields; i++)
        co_yield s_Awaited;
    ScriptCalls().push_back("yielded all");
}
} // namespace scripttest
