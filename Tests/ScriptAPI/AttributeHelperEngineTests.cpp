// The attribute queries the engine makes when a script is added (required components, the single-instance
// class, the edit-mode marker) and the reflection calls by name it falls back on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Reflection.h"
#include "ScriptAPI/AttributeHelperEngine.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/SetupCoroutine.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace attributetest
{
using OrvelEngine::RequiredComponentsAttribute;

class RequireOne : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RequireOne)
};
class RequireBase : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RequireBase)
};
class RequireDerived : public RequireBase
{
    ORVEL_CLASS(RequireDerived)
};
class RequireTwice : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RequireTwice)
};
class SingleBase : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SingleBase)
};
class SingleMiddle : public SingleBase
{
    ORVEL_CLASS(SingleMiddle)
};
class SingleLeaf : public SingleMiddle
{
    ORVEL_CLASS(SingleLeaf)
};
class EditBase : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(EditBase)
};
class EditLeaf : public EditBase
{
    ORVEL_CLASS(EditLeaf)
};

template <typename A, typename B = void, typename C = void>
void RequireTypes(System::Object* attribute)
{
    auto typeOf = [](auto* tag) -> System::Type* {
        using T = std::remove_pointer_t<decltype(tag)>;
        if constexpr (std::is_void_v<T>)
            return nullptr;
        else
            return managed::TypeOfClass<T>();
    };
    static_cast<RequiredComponentsAttribute*>(attribute)->Ctor(typeOf(static_cast<A*>(nullptr)), typeOf(static_cast<B*>(nullptr)),
                                                               typeOf(static_cast<C*>(nullptr)));
}

ORVEL_DEFINE_CLASS(RequireOne, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "RequireOne")
{
    c.Attribute<RequiredComponentsAttribute>(&RequireTypes<OrvelEngine::Transform>);
}
ORVEL_DEFINE_CLASS(RequireBase, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "RequireBase")
{
    c.Attribute<RequiredComponentsAttribute>(&RequireTypes<scripttest::FeederScript, void, scripttest::ReceiverScript>);
}
ORVEL_DEFINE_CLASS(RequireDerived, RequireBase, "Assembly-CSharp.dll", "", "RequireDerived")
{
    c.Attribute<RequiredComponentsAttribute>(&RequireTypes<OrvelEngine::Transform>);
}
ORVEL_DEFINE_CLASS(RequireTwice, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "RequireTwice")
{
    c.Attribute<RequiredComponentsAttribute>(&RequireTypes<scripttest::FeederScript>);
    c.Attribute<RequiredComponentsAttribute>(&RequireTypes<void, scripttest::ReceiverScript>);
}
ORVEL_DEFINE_CLASS(SingleBase, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SingleBase")
{
    c.Attribute<OrvelEngine::DisallowMultipleAttribute>();
}
ORVEL_DEFINE_CLASS(SingleMiddle, SingleBase, "Assembly-CSharp.dll", "", "SingleMiddle")
{
    c.Attribute<OrvelEngine::DisallowMultipleAttribute>();
}
ORVEL_DEFINE_CLASS(SingleLeaf, SingleMiddle, "Assembly-CSharp.dll", "", "SingleLeaf") {}
ORVEL_DEFINE_CLASS(EditBase, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "EditBase")
{
    c.Attribute<OrvelEngine::EditModeAttribute>();
}
ORVEL_DEFINE_CLASS(EditLeaf, EditBase, "Assembly-CSharp.dll", "", "EditLeaf") {}
} // namespace attributetest

namespace
{
using managed::Ref;
using OrvelEngine::AttributeHelperEngine;

std::vector<std::string> AttributeHelperRequired(System::Type* type)
{
    std::vector<std::string> names;
    Ref<managed::Array<System::Type>> types = AttributeHelperEngine::GetRequiredComponents(type);
    if (types == nullptr)
        return {"(none)"};
    for (int32_t i = 0; i < types->get_Length(); ++i)
        names.push_back((*types)[i] != nullptr ? (*types)[i]->get_Name()->ToUtf8() : "null");
    return names;
}
} // namespace

TEST(AttributeHelperEngine, RequiredComponentsKeepTheSlotsOfALoneAttributeElseDropNulls)
{
    using namespace attributetest;
    using Names = std::vector<std::string>;
    EXPECT_EQ(AttributeHelperRequired(managed::TypeOfClass<RequireOne>()), (Names{"Transform", "null", "null"}));
    EXPECT_EQ(AttributeHelperRequired(managed::TypeOfClass<RequireBase>()),
              (Names{"FeederScript", "null", "ReceiverScript"}));
    EXPECT_EQ(AttributeHelperRequired(managed::TypeOfClass<RequireDerived>()),
              (Names{"Transform", "FeederScript", "ReceiverScript"}));
    EXPECT_EQ(AttributeHelperRequired(managed::TypeOfClass<RequireTwice>()), (Names{"FeederScript", "ReceiverScript"}));
    EXPECT_EQ(AttributeHelperRequired(managed::TypeOfClass<scripttest::FeederScript>()), (Names{"(none)"}));
    EXPECT_EQ(AttributeHelperRequired(nullptr), (Names{"(none)"}));
}

TEST(AttributeHelperEngine, TheMostBasicSingleInstanceClassAndTheEditModeMarker)
{
    using namespace attributetest;
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(managed::TypeOfClass<SingleLeaf>()),
              managed::TypeOfClass<SingleBase>());
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(managed::TypeOfClass<SingleMiddle>()),
              managed::TypeOfClass<SingleBase>());
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(managed::TypeOfClass<EditLeaf>()), nullptr);
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(managed::TypeOfClass<EditLeaf>()));
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(managed::TypeOfClass<EditBase>()));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(managed::TypeOfClass<SingleLeaf>()));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(managed::TypeOfClass<OrvelEngine::MonoBehaviour>()));
}

TEST(SetupCoroutine, CallsByNameWithOneValueOrNone)
{
    scripttest::ScriptCalls().clear();
    Ref<scripttest::ReceiverScript> receiver = managed::New<scripttest::ReceiverScript>();
    Ref<System::String> ping = System::String::New("Ping");
    Ref<System::String> takeInt = System::String::New("TakeInt");
    OrvelEngine::SetupCoroutine::InvokeMember(receiver, ping, nullptr);  // null: no arguments
    OrvelEngine::SetupCoroutine::InvokeMember(receiver, takeInt, System::String::New("12").Borrow());
    EXPECT_EQ(scripttest::ScriptCalls(), (std::vector<std::string>{"ping", "int 12"}));
    // A value the method cannot take, a method that needs one, no object: raised to the caller.
    EXPECT_EQ(bindingtest::RaisedText(
                  [&] { OrvelEngine::SetupCoroutine::InvokeMember(receiver, takeInt, System::String::New("x").Borrow()); })
                  .substr(0, 23),
              "System.FormatException:");
    EXPECT_EQ(bindingtest::RaisedText([&] { OrvelEngine::SetupCoroutine::InvokeMember(receiver, takeInt, nullptr); }),
              "System.MissingMethodException: Method 'ReceiverScript.TakeInt' not found.");
    EXPECT_EQ(bindingtest::RaisedText([&] { OrvelEngine::SetupCoroutine::InvokeMember(nullptr, ping, nullptr); }).substr(0, 30),
              "System.NullReferenceException:");
    // Statics by the class: an instance method is not one.
    EXPECT_EQ(bindingtest::RaisedText([&] {
                  OrvelEngine::SetupCoroutine::InvokeStatic(managed::TypeOfClass<scripttest::ReceiverScript>(), ping, nullptr);
              }),
              "System.MissingMethodException: Method 'ReceiverScript.Ping' not found.");
    EXPECT_EQ(scripttest::ScriptCalls().size(), 2u);
}
