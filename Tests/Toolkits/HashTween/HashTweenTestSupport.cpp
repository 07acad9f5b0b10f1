#include "Tests/Toolkits/HashTween/HashTweenTestSupport.h"

#include <algorithm>

#include "Platform/Managed/String.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace tweentest
{
using HashTweenKit::HashTween;
using managed::Ref;

ORVEL_DEFINE_CLASS(TweenReceiver, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "TweenReceiver") {}

namespace
{
void SupportRecord(const char* message)
{
    scripttest::ScriptCalls().push_back(message);
}
} // namespace

void TweenReceiver::OnTweenStart()
{
    SupportRecord("start");
}

void TweenReceiver::OnTweenUpdate()
{
    SupportRecord("update");
}

void TweenReceiver::OnTweenDone()
{
    SupportRecord("done");
}

void TweenReceiver::DestroyOwner()
{
    Ref<TweenReceiver> keep(this);
    SupportRecord("destroy");
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    OrvelEngine::Object::Destroy(owner);
}

void TweenReceiver::StopOwner()
{
    Ref<TweenReceiver> keep(this);
    SupportRecord("stop");
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    HashTween::Stop(owner);
}

void HashTweenTest::SetUp()
{
    ScriptComponentTest::SetUp();
    HashTween::tweens = nullptr;
}

void HashTweenTest::TearDown()
{
    HashTween::tweens = nullptr;
    ScriptComponentTest::TearDown();
}

Ref<OrvelEngine::GameObject> HashTweenTest::NewObject(const char* name)
{
    Orvel::GameObject* native = NewGameObject(name, true);
    return Ref<OrvelEngine::GameObject>(reinterpret_cast<OrvelEngine::GameObject*>(ScriptingWrapperFor(native)));
}

Ref<HashTween::Hashtable> HashTweenTest::Table(
    std::initializer_list<std::pair<std::string_view, Ref<System::Object>>> entries)
{
    Ref<HashTween::Hashtable> table = managed::New<HashTween::Hashtable>();
    for (const auto& [key, value] : entries)
        table->set_Item(HashTweenKit::TweenText(key), value.Get());
    return table;
}

void HashTweenTest::MoveTo(OrvelEngine::GameObject* target, Entries entries)
{
    Ref<HashTween::Hashtable> table = Table(entries);
    HashTween::MoveTo(target, table);
}

void HashTweenTest::MoveBy(OrvelEngine::GameObject* target, Entries entries)
{
    Ref<HashTween::Hashtable> table = Table(entries);
    HashTween::MoveBy(target, table);
}

void HashTweenTest::ScaleTo(OrvelEngine::GameObject* target, Entries entries)
{
    Ref<HashTween::Hashtable> table = Table(entries);
    HashTween::ScaleTo(target, table);
}

void HashTweenTest::Launch(OrvelEngine::GameObject* target, Entries entries)
{
    Ref<HashTween::Hashtable> table = Table(entries);
    HashTween::Launch(target, table);
}

Ref<managed::Array<HashTween>> HashTweenTest::TweensOf(OrvelEngine::GameObject* target)
{
    Ref<managed::Array<OrvelEngine::Component>> components =
        target->GetComponents(managed::TypeOfClass<HashTween>());
    Ref<managed::Array<HashTween>> tweens = managed::Array<HashTween>::New(components->get_Length());
    for (int32_t i = 0; i < components->get_Length(); ++i)
        (*tweens)[i] = managed::Cast<HashTween>((*components)[i].Get());
    return tweens;
}

int HashTweenTest::CallCount(const std::string& call)
{
    const auto& calls = scripttest::ScriptCalls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

System::Object* Text(std::string_view text)
{
    return HashTweenKit::TweenText(text);
}
} // namespace tweentest
