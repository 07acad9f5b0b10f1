#include <gtest/gtest.h>

#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Runtime.h"
#include "Tests/Platform/Managed/TestClasses.h"

using managed::ClassOf;
using managed::Ref;
using namespace TestScripts;

TEST(ClassRecords, EngineWrapperKeepsInstanceIdAndPointerRightAfterTheHeader)
{
    const managed::ClassRecord* klass = EngineObject::Class();
    ASSERT_EQ(klass->fields.size(), 2u);
    EXPECT_EQ(klass->fields[0]->name, "m_InstanceID");
    EXPECT_EQ(klass->fields[0]->offset, 16);
    EXPECT_EQ(klass->fields[1]->offset, 24);
    EXPECT_EQ(klass->fields[0]->type->GetTypeCode(), managed::kTypeI4);
    EXPECT_EQ(klass->fields[1]->type->klass, managed::core::IntPtr());
    EXPECT_EQ(klass->fullName, "OrvelEngine.Object");
    EXPECT_EQ(klass->instanceSize, 32u);
    // A derived script class's own fields follow the inherited two.
    EXPECT_GE(Behaviour::Class()->fields[0]->offset, 32);
}

TEST(ClassRecords, LookupsByImageAndFullName)
{
    const managed::ImageRecord* corlib = managed::GetCorlibImage();
    ASSERT_NE(corlib, nullptr);
    EXPECT_EQ(corlib->name, "mscorlib.dll");
    EXPECT_EQ(managed::ClassFromImage(corlib, "System", "String"), System::String::Class());
    EXPECT_EQ(managed::ClassFromImage(corlib, "System", "string"), nullptr);
    const managed::ImageRecord* scripts = managed::GetImage("Assembly-CSharp.dll");
    EXPECT_EQ(managed::ClassFromImage(scripts, "TestScripts", "Behaviour"), Behaviour::Class());
    EXPECT_EQ(managed::ClassFromFullName("TestScripts.FastBehaviour"), FastBehaviour::Class());
    // A name built at run time, a view into longer text, one differing only inside, and none at all.
    const std::string built = std::string("TestScripts.") + "FastBehaviour";
    EXPECT_EQ(managed::ClassFromFullName(built.c_str()), FastBehaviour::Class());
    EXPECT_EQ(managed::FindClassByFullName(std::string_view("TestScripts.BehaviourAndMore", 21)), Behaviour::Class());
    EXPECT_EQ(managed::ClassFromFullName("TestScripts.FastBehavXour"), nullptr);
    EXPECT_EQ(managed::ClassFromFullName(nullptr), nullptr);
    EXPECT_EQ(managed::GetImage("Missing.dll"), nullptr);
}

TEST(ClassRecords, FieldsInDeclarationOrderWithAttributes)
{
    const managed::ClassRecord* klass = Behaviour::Class();
    std::vector<std::string> names;
    for (const managed::FieldRecord* field : klass->fields)
        names.push_back(field->name);
    EXPECT_EQ(names, (std::vector<std::string>{"m_Title", "m_Speed", "m_Enabled", "m_Scores", "m_Hidden", "s_Shared"}));
    const managed::FieldRecord* speed = klass->GetField("m_Speed");
    EXPECT_EQ(speed->attributes & managed::kFieldAttrAccessMask, managed::kFieldAttrPrivate);
    EXPECT_TRUE(managed::HasCustomAttribute(speed->customAttributes, MarkerAttribute::Class()));
    EXPECT_EQ(klass->GetField("m_Title")->attributes, managed::kFieldAttrPublic);
    EXPECT_TRUE(klass->GetField("m_Hidden")->attributes & managed::kFieldAttrNotSerialized);
    EXPECT_TRUE(klass->GetField("s_Shared")->attributes & managed::kFieldAttrStatic);
    EXPECT_EQ(klass->GetField("m_Scores")->type->GetTypeCode(), managed::kTypeSZArray);
    EXPECT_EQ(klass->GetField("m_Title")->parent, klass);
    EXPECT_EQ(klass->GetField("nothing"), nullptr);
    // Real offsets: writing through the record lands in the C++ member.
    Ref<Behaviour> behaviour = managed::New<Behaviour>();
    *reinterpret_cast<float*>(reinterpret_cast<unsigned char*>(behaviour.Get()) + speed->offset) = 2.5f;
    EXPECT_EQ(behaviour->m_Speed, 2.5f);
}

TEST(ClassRecords, ClassKindsAndHierarchy)
{
    EXPECT_TRUE(FastBehaviour::Class()->IsSubclassOf(EngineObject::Class()));
    EXPECT_TRUE(FastBehaviour::Class()->IsSubclassOf(FastBehaviour::Class()));
    EXPECT_FALSE(EngineObject::Class()->IsSubclassOf(Behaviour::Class()));
    EXPECT_TRUE(managed::CoroutineEnumerator::Class()->IsSubclassOf(System::Collections::IEnumerator::Class()));
    EXPECT_TRUE(System::Collections::IEnumerator::Class()->isInterface);
    EXPECT_TRUE(ClassOf<Point>()->isValueType);
    EXPECT_EQ(ClassOf<Point>()->typeCode, managed::kTypeValueType);
    EXPECT_TRUE(ClassOf<Mood>()->isEnum);
    EXPECT_EQ(ClassOf<Mood>()->enumUnderlying, managed::core::Byte());
    EXPECT_TRUE(System::Array::Class()->IsAbstract());
    EXPECT_TRUE(Behaviour::Class()->typeAttributes & managed::kTypeAttrSerializable);
    EXPECT_TRUE(Behaviour::Class()->HasAttribute(MarkerAttribute::Class()));
    EXPECT_EQ(System::Object::Class()->typeCode, managed::kTypeObject);
    EXPECT_EQ(managed::GetTypeName(&ClassOf<managed::Array<int32_t>>()->byValue), "System.Int32[]");
    EXPECT_EQ(managed::GetTypeName(&ClassOf<Point>()->byReference), "TestScripts.Point&");
}

TEST(ClassRecords, MethodLookupWithSearchFlags)
{
    const managed::ClassRecord* klass = FastBehaviour::Class();
    EXPECT_EQ(klass->FindMethod("Add", 2, 0)->klass, Behaviour::Class());
    EXPECT_EQ(klass->FindMethod("Add", 1, 0), nullptr);
    EXPECT_EQ(klass->FindMethod("Add", -1, managed::kSearchThisClassOnly), nullptr);
    EXPECT_EQ(klass->FindMethod("Twice", -1, managed::kSearchInstanceOnly), nullptr);
    EXPECT_NE(klass->FindMethod("Twice", -1, managed::kSearchStaticOnly), nullptr);
    EXPECT_EQ(klass->FindMethod("Add", -1, managed::kSearchNoParameters), nullptr);
    const managed::MethodRecord* describe = klass->FindMethod("Describe", 1, 0);
    EXPECT_TRUE(describe->IsInstance());
    EXPECT_EQ(describe->parameters[0]->klass, System::String::Class());
    EXPECT_EQ(describe->returnType->klass, System::String::Class());
    EXPECT_TRUE(managed::HasCustomAttribute(describe->customAttributes, MarkerAttribute::Class()));
    EXPECT_TRUE(klass->FindMethod("Fill", 1, 0)->parameters[0]->byRef);
    EXPECT_NE(klass->FindMethod(".ctor", 0, 0), nullptr);
    EXPECT_EQ(klass->FindMethod("Convert", -1, 0), nullptr);  // open generic definitions never match
    // The same record for a name built at run time or viewed in longer text; none for a near name or none.
    const std::string built = std::string("Des") + "cribe";
    EXPECT_EQ(klass->FindMethod(built.c_str(), 1, 0), describe);
    EXPECT_EQ(klass->FindMethod(std::string_view("Describer", 8), 1, 0), describe);
    EXPECT_EQ(klass->FindMethod("Descrabe", 1, 0), nullptr);
    EXPECT_EQ(klass->FindMethod(static_cast<const char*>(nullptr), 1, 0), nullptr);
}

TEST(ClassRecords, TypeObjectsAndAttributes)
{
    System::Type* type = managed::GetTypeObject(Behaviour::Class());
    EXPECT_EQ(type, managed::GetTypeObject(Behaviour::Class()));
    EXPECT_EQ(managed::ClassFromTypeObject(type), Behaviour::Class());
    EXPECT_EQ(managed::ClassFromTypeObject(nullptr), nullptr);
    EXPECT_EQ(type->get_FullName()->ToUtf8(), "TestScripts.Behaviour");
    EXPECT_TRUE(type->IsSubclassOf(managed::GetTypeObject(EngineObject::Class())));
    Ref<System::Object> attribute = Behaviour::Class()->customAttributes[0].make(Behaviour::Class()->customAttributes[0]);
    EXPECT_EQ(reinterpret_cast<MarkerAttribute*>(attribute.Get())->m_Level, 3);
}

TEST(ClassRecords, ObjectCreationWithAndWithoutConstructor)
{
    int before = Node::s_Alive;
    {
        Ref<System::Object> bare = managed::NewObject(Node::Class());
        EXPECT_EQ(Node::s_Alive, before);  // no constructor ran
        Ref<System::Object> exception;
        managed::RunDefaultConstructor(bare, &exception);
        EXPECT_EQ(exception, nullptr);
        EXPECT_EQ(Node::s_Alive, before + 1);
    }
    EXPECT_EQ(Node::s_Alive, before);
    EXPECT_EQ(managed::NewObject(System::Collections::IEnumerator::Class()), nullptr);
    EXPECT_EQ(managed::NewObject(System::String::Class()), nullptr);
}

TEST(ClassRecords, BoxingAndCasts)
{
    Ref<System::Object> boxed = managed::Box(Point{1, 2, 3});
    EXPECT_EQ(boxed->m_Class, ClassOf<Point>());
    EXPECT_EQ(managed::Unbox<Point>(boxed).y, 2.0f);
    Ref<System::Object> mood = managed::Box(Mood::Angry);
    EXPECT_EQ(managed::Unbox<uint8_t>(mood), 1);
    EXPECT_THROW(managed::Unbox<int32_t>(mood), managed::ManagedException);
    Ref<Behaviour> behaviour = managed::New<FastBehaviour>();
    EXPECT_NE(managed::As<FastBehaviour>(behaviour), nullptr);
    EXPECT_EQ(managed::As<Node>(behaviour), nullptr);
    try
    {
        managed::Cast<Node>(behaviour);
        FAIL();
    }
    catch (const managed::ManagedException& raised)
    {
        EXPECT_EQ(raised.Object()->get_Message()->ToUtf8(),
                  "Unable to cast object of type 'TestScripts.FastBehaviour' to type 'TestScripts.Node'.");
    }
    EXPECT_EQ(managed::Cast<Node>(static_cast<System::Object*>(nullptr)), nullptr);
}
