#pragma once
// Shared by the tween kit's tests: the script component fixture with the registry emptied around
// each test, a receiver script that records the messages it gets, and table builders.
#include <initializer_list>
#include <string>
#include <utility>

#include "Platform/Managed/Boxing.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Toolkits/HashTween/HashTween.h"

namespace tweentest
{
// Records each message in scripttest::ScriptCalls() (messages without an argument reach methods
// without parameters); `DestroyOwner` destroys its object and `StopOwner` stops the owner's tweens.
class TweenReceiver : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(TweenReceiver)
public:
    ORVEL_DECLARE_METHOD(OnTweenStart, void());
    ORVEL_DECLARE_METHOD(OnTweenUpdate, void());
    ORVEL_DECLARE_METHOD(OnTweenDone, void());
    ORVEL_DECLARE_METHOD(DestroyOwner, void());
    ORVEL_DECLARE_METHOD(StopOwner, void());
};

class HashTweenTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override;
    void TearDown() override;

    static managed::Ref<OrvelEngine::GameObject> NewObject(const char* name);
    // A table of lower-case keys from the kit's texts.
    static managed::Ref<HashTweenKit::HashTween::Hashtable> Table(
        std::initializer_list<std::pair<std::string_view, managed::Ref<System::Object>>> entries);
    using Entries = std::initializer_list<std::pair<std::string_view, managed::Ref<System::Object>>>;
    // The operations' table forms over a table made of the entries.
    static void MoveTo(OrvelEngine::GameObject* target, Entries entries);
    static void MoveBy(OrvelEngine::GameObject* target, Entries entries);
    static void ScaleTo(OrvelEngine::GameObject* target, Entries entries);
    static void Launch(OrvelEngine::GameObject* target, Entries entries);
    static managed::Ref<managed::Array<HashTweenKit::HashTween>> TweensOf(OrvelEngine::GameObject* target);
    static int CallCount(const std::string& call);
};

// Interned: lives for the whole run.
System::Object* Text(std::string_view text);
template <typename T>
managed::Ref<System::Object> Boxed(T value)
{
    return managed::Box(value);
}
} // namespace tweentest
