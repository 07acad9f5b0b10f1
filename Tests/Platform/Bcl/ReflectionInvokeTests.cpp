// Type.InvokeMember with the default binder (argument forms, conversions, static and instance flags,
// the missing method, the wrapped exception) and Type.GetCustomAttributes with and without inherit.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Bcl/Reflection/CustomAttributes.h"
#include "Platform/Bcl/Reflection/TypeInvokeMember.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Reflection.h"
#include "Tests/Platform/Bcl/Raised.h"

namespace reflectiontest
{
class Mark : public System::Attribute
{
    ORVEL_CLASS(Mark)
public:
    ORVEL_DECLARE_FIELD(m_Value, int32_t);
};
class OtherMark : public System::Attribute
{
    ORVEL_CLASS(OtherMark)
};
class DerivedMark : public Mark
{
    ORVEL_CLASS(DerivedMark)
};

class Target : public System::Object
{
    ORVEL_CLASS(Target)
public:
    ORVEL_DECLARE_FIELD(m_Last, managed::Ref<System::String>);
    void Note(const std::string& text) { m_Last = System::String::New(text); }

    void Ping() { Note("Ping"); }
    ORVEL_EXPOSE(Ping);
    void TakeInt(int32_t value) { Note("int " + std::to_string(value)); }
    ORVEL_EXPOSE(TakeInt);
    void TakeDouble(double value) { Note("double " + std::to_string(value)); }
    ORVEL_EXPOSE(TakeDouble);
    void TakeText(System::String* text) { Note(text != nullptr ? "text " + text->ToUtf8() : "text null"); }
    ORVEL_EXPOSE(TakeText);
    void Pick(int32_t value) { Note("Pick int " + std::to_string(value)); }
    ORVEL_EXPOSE_AS(Pick, void (Target::*)(int32_t));
    void Pick(System::String* text) { Note("Pick text " + text->ToUtf8()); }
    ORVEL_EXPOSE_AS(Pick, void (Target::*)(System::String*));
    int32_t Twice(int32_t value) { return value * 2; }
    ORVEL_EXPOSE(Twice);
    void Fail() { managed::RaiseInvalidOperation("broken"); }
    ORVEL_EXPOSE(Fail);
    static int32_t Square(int32_t value) { return value * value; }
    ORVEL_EXPOSE(Square);
};

class Marked : public System::Object
{
    ORVEL_CLASS(Marked)
};
class MarkedChild : public Marked
{
    ORVEL_CLASS(MarkedChild)
};

ORVEL_DEFINE_CLASS(Mark, System::Attribute, "BclTests.dll", "ReflectionTest", "Mark") {}
ORVEL_DEFINE_CLASS(OtherMark, System::Attribute, "BclTests.dll", "ReflectionTest", "OtherMark") {}
ORVEL_DEFINE_CLASS(DerivedMark, Mark, "BclTests.dll", "ReflectionTest", "DerivedMark") {}
ORVEL_DEFINE_CLASS(Target, System::Object, "BclTests.dll", "ReflectionTest", "Target") {}
ORVEL_DEFINE_CLASS(Marked, System::Object, "BclTests.dll", "ReflectionTest", "Marked")
{
    c.Attribute<Mark>([](System::Object* a) { static_cast<Mark*>(a)->m_Value = 1; });
    c.Attribute<OtherMark>();
    c.Attribute<DerivedMark>([](System::Object* a) { static_cast<Mark*>(a)->m_Value = 2; });
}
ORVEL_DEFINE_CLASS(MarkedChild, Marked, "BclTests.dll", "ReflectionTest", "MarkedChild")
{
    c.Attribute<Mark>([](System::Object* a) { static_cast<Mark*>(a)->m_Value = 3; });
}
} // namespace reflectiontest

namespace
{
using managed::Ref;
using reflectiontest::Target;
using namespace System::Reflection;

// Qualified: a test batched beside this one may bring the script binder's names of the same flags into scope.
namespace reflection = System::Reflection;
constexpr int32_t kReflectionInvokeInstance =
    reflection::kBindingInvokeMethod | reflection::kBindingNonPublic | reflection::kBindingPublic | reflection::kBindingInstance;
constexpr int32_t kReflectionInvokeStatic =
    reflection::kBindingInvokeMethod | reflection::kBindingNonPublic | reflection::kBindingPublic | reflection::kBindingStatic;

Ref<managed::Array<System::Object>> ReflectionInvokeOne(Ref<System::Object> argument)
{
    Ref<managed::Array<System::Object>> arguments = managed::Array<System::Object>::New(1);
    (*arguments)[0] = argument;
    return arguments;
}

Ref<System::Object> ReflectionInvokeText(const char* text)
{
    return Ref<System::Object>(System::String::New(text));
}
} // namespace

TEST(ReflectionInvokeMember, ArgumentsBindAsTheyAreOrByTheClassLibrarysConversions)
{
    struct Case
    {
        const char* method;
        Ref<System::Object> argument;
        bool withArguments;
        const char* noted;   // what the method noted, or nothing
        const char* raised;  // "Class: message", or "" when the call went through
    };
    const Case cases[] = {
        {"Ping", nullptr, false, "Ping", ""},
        {"TakeInt", managed::Box(int32_t(7)), true, "int 7", ""},
        {"TakeInt", ReflectionInvokeText(" 41 "), true, "int 41", ""},
        {"TakeInt", managed::Box(2.5), true, "int 2", ""},  // rounded to even
        {"TakeInt", ReflectionInvokeText("four"), true, nullptr, "FormatException"},
        {"TakeDouble", managed::Box(int32_t(3)), true, "double 3.000000", ""},  // widened
        {"TakeDouble", ReflectionInvokeText("1.5"), true, "double 1.500000", ""},
        {"TakeText", nullptr, true, "text null", ""},
        {"TakeText", managed::Box(int32_t(3)), true, nullptr,
         "ArgumentException: Object of type 'System.Int32' cannot be converted to type 'System.String'."},
        {"Pick", ReflectionInvokeText("5"), true, "Pick text 5", ""},  // the overload that takes it as it is
        {"Pick", managed::Box(int32_t(5)), true, "Pick int 5", ""},
        {"Ping", managed::Box(int32_t(1)), true, nullptr, "MissingMethodException: Method 'ReflectionTest.Target.Ping' not found."},
        {"Nothing", nullptr, false, nullptr, "MissingMethodException: Method 'ReflectionTest.Target.Nothing' not found."},
        {"Square", managed::Box(int32_t(3)), true, nullptr,
         "MissingMethodException: Method 'ReflectionTest.Target.Square' not found."},  // static, asked on an instance
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.method);
        Ref<Target> target = managed::New<Target>();
        Ref<managed::Array<System::Object>> arguments = c.withArguments ? ReflectionInvokeOne(c.argument) : nullptr;
        const std::string raised = RaisedText([&] {
            managed::InvokeMember(managed::TypeOfClass<Target>(), System::String::New(c.method).Borrow(),
                                  kReflectionInvokeInstance, target, arguments);
        });
        EXPECT_EQ(raised.substr(0, std::string(c.raised).empty() ? std::string::npos : std::string(c.raised).size()),
                  c.raised);
        EXPECT_EQ(target->m_Last != nullptr ? target->m_Last->ToUtf8() : std::string(), c.noted ? c.noted : "");
    }
}

TEST(ReflectionInvokeMember, ResultsStaticMethodsAndWhatTheMethodRaises)
{
    Ref<Target> target = managed::New<Target>();
    Ref<System::Object> twice = managed::InvokeMember(managed::TypeOfClass<Target>(), System::String::New("Twice").Borrow(),
                                                      kReflectionInvokeInstance, target,
                                                      ReflectionInvokeOne(managed::Box(int32_t(21))).Borrow());
    EXPECT_EQ(managed::Unbox<int32_t>(twice), 42);
    Ref<System::Object> square = managed::InvokeMember(managed::TypeOfClass<Target>(), System::String::New("Square").Borrow(),
                                                       kReflectionInvokeStatic, nullptr,
                                                       ReflectionInvokeOne(managed::Box(int32_t(5))).Borrow());
    EXPECT_EQ(managed::Unbox<int32_t>(square), 25);

    try
    {
        managed::InvokeMember(managed::TypeOfClass<Target>(), System::String::New("Fail").Borrow(), kReflectionInvokeInstance,
                              target, nullptr);
        ADD_FAILURE() << "nothing raised";
    }
    catch (const managed::ManagedException& e)
    {
        EXPECT_EQ(e.Object()->GetClass(), TargetInvocationException::Class());
        ASSERT_NE(e.Object()->m_InnerException, nullptr);
        EXPECT_EQ(e.Object()->m_InnerException->GetClass(), System::InvalidOperationException::Class());
        EXPECT_EQ(e.Object()->m_InnerException->get_Message()->ToUtf8(), "broken");
    }
    EXPECT_EQ(RaisedText([&] {
                  managed::InvokeMember(managed::TypeOfClass<Target>(), nullptr, kReflectionInvokeInstance, target, nullptr);
              }).substr(0, 21),
              "ArgumentNullException");
}

TEST(ReflectionCustomAttributes, OwnAttributesInOrderThenTheBasesWithInherit)
{
    using reflectiontest::Mark;
    auto values = [](System::Type* type, System::Type* attributeType, bool inherit) {
        std::string text;
        Ref<managed::Array<System::Object>> found = managed::GetCustomAttributes(type, attributeType, inherit);
        for (int32_t i = 0; i < found->get_Length(); ++i)
            text += std::to_string(managed::Cast<Mark>((*found)[i])->m_Value) + " ";
        return text;
    };
    System::Type* mark = managed::TypeOfClass<Mark>();
    EXPECT_EQ(values(managed::TypeOfClass<reflectiontest::Marked>(), mark, false), "1 2 ");  // derived marks count
    EXPECT_EQ(values(managed::TypeOfClass<reflectiontest::MarkedChild>(), mark, false), "3 ");
    EXPECT_EQ(values(managed::TypeOfClass<reflectiontest::MarkedChild>(), mark, true), "3 1 2 ");
    EXPECT_EQ(managed::GetCustomAttributes(managed::TypeOfClass<reflectiontest::MarkedChild>(),
                                           managed::TypeOfClass<reflectiontest::OtherMark>(), true)
                  ->get_Length(),
              1);
    // Each call makes new instances.
    Ref<managed::Array<System::Object>> first = managed::GetCustomAttributes(managed::TypeOfClass<reflectiontest::Marked>(), mark, false);
    Ref<managed::Array<System::Object>> second = managed::GetCustomAttributes(managed::TypeOfClass<reflectiontest::Marked>(), mark, false);
    EXPECT_NE((*first)[0].Get(), (*second)[0].Get());
    EXPECT_EQ(RaisedText([&] { managed::GetCustomAttributes(nullptr, mark, false); }).substr(0, 22), "NullReferenceException");

    // IsDefined answers as GetCustomAttributes finds, derived marks and inherit included.
    System::Type* other = managed::TypeOfClass<reflectiontest::OtherMark>();
    EXPECT_TRUE(managed::IsDefined(managed::TypeOfClass<reflectiontest::Marked>(), mark, false));
    EXPECT_FALSE(managed::IsDefined(managed::TypeOfClass<reflectiontest::Target>(), mark, true));
    EXPECT_EQ(managed::IsDefined(managed::TypeOfClass<reflectiontest::MarkedChild>(), other, false),
              managed::GetCustomAttributes(managed::TypeOfClass<reflectiontest::MarkedChild>(), other, false)->get_Length() != 0);
    EXPECT_TRUE(managed::IsDefined(managed::TypeOfClass<reflectiontest::MarkedChild>(), other, true));
    EXPECT_EQ(RaisedText([&] { managed::IsDefined(nullptr, mark, false); }).substr(0, 22), "NullReferenceException");
}
