#include <gtest/gtest.h>

#include <string>

#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/EnumNames.h"
#include "Platform/Managed/Reflection.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Type.h"
#include "Tests/Platform/Bcl/Raised.h"

using managed::Box;
using managed::Ref;
using managed::Unbox;
using System::String;

namespace ReflectionScripts
{
enum class ReflectionMood : int32_t
{
    Calm = 0,
    Happy = 1,
    Angry = 2,
};
ORVEL_DECLARE_ENUM(ReflectionMood);
ORVEL_DEFINE_ENUM(ReflectionMood, "Assembly-CSharp.dll", "ReflectionScripts", "Mood");
ORVEL_ENUM_NAMES(ReflectionMood, Calm, Happy, Angry);

enum class Layers : uint8_t
{
    None = 0,
    Water = 1,
    Land = 2,
    Surface = 3,
    Air = 4,
};
ORVEL_DECLARE_ENUM(Layers);
ORVEL_DEFINE_ENUM(Layers, "Assembly-CSharp.dll", "ReflectionScripts", "Layers");
ORVEL_ENUM_FLAG_NAMES(Layers, None, Water, Land, Surface, Air);

class Gadget : public System::Object
{
    ORVEL_CLASS(Gadget)
public:
    ORVEL_DECLARE_FIELD(m_Count, int32_t);
    ORVEL_DECLARE_FIELD(m_Label, managed::Ref<String>);
    ORVEL_DECLARE_FIELD(m_Mood, ReflectionMood);
    ORVEL_DECLARE_STATIC_FIELD(s_Made, int32_t);

    void Ctor() { ++s_Made; }
    void Ctor(int32_t count)
    {
        m_Count = count;
        ++s_Made;
    }
    ORVEL_EXPOSE_CONSTRUCTOR(int32_t);
    int32_t get_Count() { return m_Count; }
    ORVEL_EXPOSE(get_Count);
    void set_Count(int32_t value) { m_Count = value; }
    ORVEL_EXPOSE(set_Count);
    int32_t Twice(int32_t value) { return value * 2; }
    ORVEL_EXPOSE(Twice);
    void Fail() { managed::RaiseInvalidOperation("gadget failed"); }
    ORVEL_EXPOSE(Fail);
    int32_t Pick(int32_t value) { return value; }
    ORVEL_EXPOSE_AS(Pick, int32_t (Gadget::*)(int32_t));
    int32_t Pick(String* value) { return value ? value->get_Length() : 0; }
    ORVEL_EXPOSE_AS(Pick, int32_t (Gadget::*)(String*));
};
ORVEL_DEFINE_CLASS(Gadget, System::Object, "Assembly-CSharp.dll", "ReflectionScripts", "Gadget")
{
}
} // namespace ReflectionScripts

using ReflectionScripts::Gadget;
using ReflectionScripts::Layers;
using ReflectionScripts::ReflectionMood;

TEST(ManagedEnumNames, ToStringAndParseAsTheClassLibraryDoes)
{
    struct Shown
    {
        Layers value;
        const char* text;
    } layers[] = {
        {Layers::None, "None"},
        {Layers::Surface, "Surface"},  // an exact constant first
        {static_cast<Layers>(5), "Water, Air"},
        {static_cast<Layers>(7), "Surface, Air"},
        {static_cast<Layers>(8), "8"},
    };
    for (const Shown& c : layers)
        EXPECT_EQ(managed::EnumName(c.value)->ToUtf8(), c.text);
    EXPECT_EQ(managed::EnumName(ReflectionMood::Angry)->ToUtf8(), "Angry");
    EXPECT_EQ(managed::EnumName(static_cast<ReflectionMood>(3))->ToUtf8(), "3");  // no bits for a plain enum
    EXPECT_EQ(Box(ReflectionMood::Happy)->ToString()->ToUtf8(), "Happy");
    EXPECT_EQ(bcl::Format(String::New("{0} {0:D} {1}").Borrow(), ReflectionMood::Angry, static_cast<Layers>(6))->ToUtf8(),
              "Angry 2 Land, Air");

    struct Parsed
    {
        const char* text;
        bool ignoreCase;
        int64_t value;
    } parsed[] = {
        {"Angry", false, 2}, {"angry", true, 2}, {"  Happy ", false, 1}, {"2", false, 2}, {"-1", false, -1},
    };
    for (const Parsed& c : parsed)
        EXPECT_EQ(static_cast<int64_t>(managed::ParseEnum<ReflectionMood>(String::New(c.text).Borrow(), c.ignoreCase)), c.value) << c.text;
    EXPECT_EQ(managed::ParseEnum<Layers>(String::New("Water, Air").Borrow()), static_cast<Layers>(5));
    EXPECT_TRUE(managed::EnumIsDefined(managed::ClassOf<ReflectionMood>(), 1));
    EXPECT_FALSE(managed::EnumIsDefined(managed::ClassOf<ReflectionMood>(), 7));

    EXPECT_EQ(RaisedText([] { managed::ParseEnum<ReflectionMood>(String::New("angry").Borrow()); }),
              "ArgumentException: Requested value 'angry' was not found.");
    EXPECT_EQ(RaisedText([] { managed::ParseEnum<ReflectionMood>(String::New(" ").Borrow()); }),
              "ArgumentException: Must specify valid information for parsing in the string.");
    EXPECT_EQ(RaisedText([] { managed::ParseEnum<ReflectionMood>(nullptr); }),
              "ArgumentNullException: Value cannot be null.\nParameter name: value");
    EXPECT_EQ(RaisedText([] { managed::ParseEnum<Layers>(String::New("300").Borrow()); }).rfind("OverflowException", 0), 0u);
    int64_t value = 0;
    EXPECT_FALSE(managed::EnumTryParse(managed::ClassOf<ReflectionMood>(), String::New("Sad").Borrow(), false, value));
}

TEST(ManagedReflection, FieldsPropertiesAndMethodsByName)
{
    System::Type* type = managed::TypeOfClass<Gadget>();
    Ref<Gadget> gadget = managed::New<Gadget>(5);

    Ref<System::Reflection::FieldInfo> count = managed::GetField(type, String::New("m_Count").Borrow());
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(Unbox<int32_t>(count->GetValue(gadget)), 5);
    count->SetValue(gadget, Box(7).Borrow());
    EXPECT_EQ(gadget->m_Count, 7);
    EXPECT_EQ(RaisedText([&] { count->SetValue(gadget, String::New("x").Borrow()); }),
              "ArgumentException: Object of type 'System.String' cannot be converted to type 'System.Int32'.");
    managed::GetField(type, String::New("m_Label").Borrow())->SetValue(gadget, String::New("lamp").Borrow());
    EXPECT_EQ(gadget->m_Label->ToUtf8(), "lamp");
    managed::GetField(type, String::New("m_Mood").Borrow())->SetValue(gadget, Box(ReflectionMood::Angry).Borrow());
    EXPECT_EQ(gadget->m_Mood, ReflectionMood::Angry);
    count->SetValue(gadget, nullptr);  // a null value field takes its default
    EXPECT_EQ(gadget->m_Count, 0);
    int32_t made = Gadget::s_Made;
    EXPECT_EQ(Unbox<int32_t>(managed::GetField(type, String::New("s_Made").Borrow())->GetValue(nullptr)), made);
    EXPECT_EQ(managed::GetField(type, String::New("nothing").Borrow()), nullptr);
    EXPECT_EQ(RaisedText([&] { count->GetValue(nullptr); }),
              "TargetException: Non-static field requires a target.");

    Ref<System::Reflection::FieldInfo> angry = managed::GetField(managed::TypeOfClass<ReflectionMood>(), String::New("Angry").Borrow());
    ASSERT_NE(angry, nullptr);
    EXPECT_TRUE(angry->get_IsLiteral());
    EXPECT_EQ(angry->GetValue(nullptr)->ToString()->ToUtf8(), "Angry");

    Ref<System::Reflection::PropertyInfo> property = managed::GetProperty(type, String::New("Count").Borrow());
    ASSERT_NE(property, nullptr);
    property->SetValue(gadget, Box(11).Borrow(), nullptr);
    EXPECT_EQ(Unbox<int32_t>(property->GetValue(gadget, nullptr)), 11);
    EXPECT_TRUE(property->get_CanWrite());
    EXPECT_EQ(managed::GetProperty(type, String::New("Label").Borrow()), nullptr);

    auto arguments = managed::Array<System::Object>::New(1);
    (*arguments)[0] = Box(21);
    EXPECT_EQ(Unbox<int32_t>(managed::GetMethod(type, String::New("Twice").Borrow())->Invoke(gadget, arguments)), 42);
    EXPECT_EQ(RaisedText([&] { managed::GetMethod(type, String::New("Twice").Borrow())->Invoke(gadget, nullptr); }),
              "TargetParameterCountException: Parameter count mismatch.");
    try
    {
        managed::GetMethod(type, String::New("Fail").Borrow())->Invoke(gadget, nullptr);
        ADD_FAILURE() << "no exception";
    }
    catch (const managed::ManagedException& e)
    {
        EXPECT_EQ(e.Object()->m_Class, System::Reflection::TargetInvocationException::Class());
        ASSERT_NE(e.Object()->m_InnerException, nullptr);
        EXPECT_EQ(e.Object()->m_InnerException->get_Message()->ToUtf8(), "gadget failed");
    }
    EXPECT_EQ(RaisedText([&] { managed::GetMethod(type, String::New("Pick").Borrow()); }),
              "AmbiguousMatchException: Ambiguous match found.");
    EXPECT_EQ(managed::GetMethod(type, String::New("Missing").Borrow()), nullptr);
}

TEST(ManagedReflection, ActivatorCreatesByConstructorRecords)
{
    int32_t before = Gadget::s_Made;
    Ref<System::Object> plain = managed::CreateInstance(managed::TypeOfClass<Gadget>());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_Class, Gadget::Class());
    EXPECT_EQ(Gadget::s_Made, before + 1);  // the parameterless constructor ran

    auto arguments = managed::Array<System::Object>::New(1);
    (*arguments)[0] = Box(3);
    Ref<System::Object> counted = managed::CreateInstance(managed::TypeOfClass<Gadget>(), arguments);
    EXPECT_EQ(reinterpret_cast<Gadget*>(counted.Get())->m_Count, 3);
    EXPECT_EQ(Unbox<int32_t>(managed::CreateInstance(managed::TypeOfClass<int32_t>())), 0);

    auto two = managed::Array<System::Object>::New(2);
    EXPECT_EQ(RaisedText([&] { managed::CreateInstance(managed::TypeOfClass<Gadget>(), two); }),
              "MissingMethodException: Constructor on type 'ReflectionScripts.Gadget' not found.");
    EXPECT_EQ(RaisedText([] { managed::CreateInstance(managed::TypeOfClass<System::Reflection::FieldInfo>()); }),
              "MemberAccessException: Cannot create an abstract class.");
}
