// Method lookup through the default binder, types by qualified name, generic classes closed at run
// time over a shared body, and one reflection object per method.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Managed/GenericClosing.h"
#include "Platform/Managed/MethodBinder.h"
#include "Platform/Managed/Reflection.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/TypeLookup.h"
#include "Tests/Platform/Bcl/Raised.h"

namespace BinderScripts
{
class Animal : public System::Object
{
    ORVEL_CLASS(Animal)
};
class Cat : public Animal
{
    ORVEL_CLASS(Cat)
};

class Keeper : public System::Object
{
    ORVEL_CLASS(Keeper)
public:
    void Feed(Animal*) {}
    ORVEL_EXPOSE_AS(Feed, void (Keeper::*)(Animal*));
    void Feed(Cat*) {}
    ORVEL_EXPOSE_AS(Feed, void (Keeper::*)(Cat*));
    void Weigh(double) {}
    ORVEL_EXPOSE(Weigh);
    void Count(int64_t) {}
    ORVEL_EXPOSE_AS(Count, void (Keeper::*)(int64_t));
    void Count(double) {}
    ORVEL_EXPOSE_AS(Count, void (Keeper::*)(double));
    void Tag(System::Object*) {}
    ORVEL_EXPOSE(Tag);
    static void Open() {}
    ORVEL_EXPOSE(Open);
    void Same(Animal*, Cat*) {}
    ORVEL_EXPOSE_AS(Same, void (Keeper::*)(Animal*, Cat*));
    void Same(Cat*, Animal*) {}
    ORVEL_EXPOSE_AS(Same, void (Keeper::*)(Cat*, Animal*));
};

ORVEL_DEFINE_CLASS(Animal, System::Object, "Assembly-CSharp.dll", "BinderScripts", "Animal") {}
ORVEL_DEFINE_CLASS(Cat, Animal, "Assembly-CSharp.dll", "BinderScripts", "Cat") {}
ORVEL_DEFINE_CLASS(Keeper, System::Object, "Assembly-CSharp.dll", "BinderScripts", "Keeper") {}
} // namespace BinderScripts

namespace
{
using managed::ClassRecord;
using managed::MethodRecord;
using BinderScripts::Animal;
using BinderScripts::Cat;
using BinderScripts::Keeper;

constexpr uint32_t kBinderInstanceAnyAccess = 52;

const MethodRecord* KeeperMethod(const char* name, const ClassRecord* parameter)
{
    for (const MethodRecord* method : Keeper::Class()->methods)
    {
        if (method->name == name && method->parameters.size() == 1 && method->parameters[0]->klass == parameter)
            return method;
    }
    return nullptr;
}

TEST(MethodBinder, PicksTheExactThenTheMostSpecificAcceptingMethod)
{
    struct Case
    {
        const char* name;
        std::vector<const ClassRecord*> types;
        const MethodRecord* expected;
    } cases[] = {
        {"Feed", {Cat::Class()}, KeeperMethod("Feed", Cat::Class())},
        {"Feed", {Animal::Class()}, KeeperMethod("Feed", Animal::Class())},
        {"Feed", {System::String::Class()}, nullptr},
        {"Weigh", {managed::ClassOf<int32_t>()}, KeeperMethod("Weigh", managed::ClassOf<double>())},  // widened
        {"Weigh", {managed::ClassOf<bool>()}, nullptr},
        {"Count", {managed::ClassOf<int32_t>()}, KeeperMethod("Count", managed::ClassOf<int64_t>())},
        {"Tag", {managed::ClassOf<float>()}, KeeperMethod("Tag", System::Object::Class())},  // boxed into object
        {"Open", {}, nullptr},  // static: not an instance method
        {"Missing", {}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(managed::FindMethodWithBinder(Keeper::Class(), c.name, kBinderInstanceAnyAccess, c.types), c.expected)
            << c.name;
    EXPECT_NE(managed::FindMethodWithBinder(Keeper::Class(), "Open", managed::kBindingStatic | managed::kBindingPublic, {}),
              nullptr);
    EXPECT_EQ(RaisedText([] {
                  managed::FindMethodWithBinder(Keeper::Class(), "Same", kBinderInstanceAnyAccess,
                                                {Cat::Class(), Cat::Class()});
              }),
              "AmbiguousMatchException: Ambiguous match found.");
}

TEST(MethodBinder, GivesOneReflectionObjectPerMethod)
{
    const MethodRecord* feed = KeeperMethod("Feed", Cat::Class());
    EXPECT_EQ(managed::MethodInfoOf(feed), managed::MethodInfoOf(feed));
    managed::Ref<System::String> name = System::String::New("Weigh");
    EXPECT_EQ(managed::GetMethod(managed::GetTypeObject(Keeper::Class()), name).Get(),
              managed::MethodInfoOf(KeeperMethod("Weigh", managed::ClassOf<double>())));
}

TEST(TypeLookup, FindsTypesByFullOrAssemblyQualifiedName)
{
    const managed::ImageRecord* game = Keeper::Class()->image;
    struct Case
    {
        const char* name;
        const ClassRecord* expected;
    } cases[] = {
        {"BinderScripts.Keeper", Keeper::Class()},  // the calling image
        {"System.Int32", managed::ClassOf<int32_t>()},  // then the core library
        {"BinderScripts.Keeper, Assembly-CSharp", Keeper::Class()},
        {"BinderScripts.Keeper, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", Keeper::Class()},
        {"System.String, mscorlib", System::String::Class()},
        {"BinderScripts.Cat[]", Cat::Class()->GetArrayClass()},
        {"BinderScripts.Keeper, mscorlib", nullptr},
        {"BinderScripts.Keeper, Assembly-CSharp, Version", nullptr},
        {"BinderScripts.Keeper, ", nullptr},
        {"List`1[[System.Int32]]", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(managed::FindTypeByName(c.name, game), c.expected) << c.name;
    EXPECT_EQ(managed::FindTypeByName("BinderScripts.Keeper", managed::GetCorlibImage()), nullptr);
}
} // namespace
