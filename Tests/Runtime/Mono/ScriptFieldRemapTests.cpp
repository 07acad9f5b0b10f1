// Reference remapping of script fields: references, GUIStyle values, arrays and lists, write-back.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "Runtime/Mono/Serialization/ScriptFieldTransfer.h"
#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Serialize/RemapTransfer.h"
#include "Tests/Runtime/Mono/MonoTestSupport.h"
#include "Tests/Runtime/Mono/ScriptSerializationTestSupport.h"
#include "Tests/Runtime/Mono/SerializationTestScripts.h"

using namespace scriptser;
namespace Generic = System::Collections::Generic;

namespace
{
class MapIDs : public GenerateIDFunctor
{
public:
    SInt32 GenerateInstanceID(SInt32 instanceID, UInt32 metaFlags) override
    {
        seen.push_back({instanceID, metaFlags});
        auto it = map.find(instanceID);
        return it != map.end() ? it->second : instanceID;
    }
    std::map<SInt32, SInt32> map;
    std::vector<std::pair<SInt32, UInt32>> seen;
};

class ScriptFieldRemap : public testing::Test
{
protected:
    void SetUp() override
    {
        for (Object*& object : m_Objects)
            object = Object::CreateObjectByClassID(4, 0, kMemBaseObject, kCreateObjectDefault);
        m_Map.map[ID(0)] = ID(1);
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DeleteObjectImmediately(object);
    }
    int32_t ID(int i) const { return m_Objects[i]->GetInstanceID(); }
    OrvelEngine::Transform* Wrapper(int i) const
    {
        return static_cast<OrvelEngine::Transform*>(GetOrCreateScriptWrapper(m_Objects[i]));
    }
    void Remap(ScriptingObjectPtr instance, bool writeBack, MonoScriptCache* cache = nullptr)
    {
        RemapTransfer transfer(0, writeBack);
        transfer.SetGenerateIDFunctor(&m_Map);
        TransferScriptInstance(transfer, instance, ScriptingObjectGetClass(instance), cache);
    }

    Object* m_Objects[2] = {};
    MapIDs m_Map;
};

TEST_F(ScriptFieldRemap, ReferencesAndStylesAreTranslatedUnderTheirMetaFlags)
{
    auto script = managed::New<Game::References>();
    script->m_Target = Wrapper(0);
    const int calls = OrvelEngine::GUIStyle::s_AfterDeserializeCalls.load();
    Remap(script.Get(), true);
    EXPECT_EQ(script->m_Target.Get(), Wrapper(1));
    // The null style became a default style whose nine references were translated once each.
    ASSERT_TRUE(script->m_Style);
    EXPECT_EQ(OrvelEngine::GUIStyle::s_AfterDeserializeCalls.load(), calls + 1);
    ASSERT_EQ(m_Map.seen.size(), 11u);
    EXPECT_EQ(m_Map.seen[0], std::make_pair(ID(0), 0x800u));
    // A nested class without references has no command: the null field stays null. One that holds
    // a reference receives a constructed object.
    EXPECT_FALSE(script->m_Payload);
    EXPECT_TRUE(script->m_Linked);

    // Without write-back the reference is stored again with the object of its own ID, and a null
    // nested class field still gets its object.
    script->m_Target = Wrapper(0);
    script->m_Linked = nullptr;
    Remap(script.Get(), false);
    EXPECT_EQ(script->m_Target.Get(), Wrapper(0));
    EXPECT_TRUE(script->m_Linked);
}

TEST_F(ScriptFieldRemap, StyleReferencesAreTranslated)
{
    auto script = managed::New<Game::References>();
    script->m_Style = managed::New<OrvelEngine::GUIStyle>();
    GUIStyle& style = *static_cast<GUIStyle*>(script->m_Style->m_Ptr);
    style.m_States[3].m_Background.m_InstanceID = ID(0);
    style.m_Font.m_InstanceID = ID(0);
    Remap(script.Get(), true);
    EXPECT_EQ(style.m_States[3].m_Background.m_InstanceID, ID(1));
    EXPECT_EQ(style.m_Font.m_InstanceID, ID(1));
}

TEST_F(ScriptFieldRemap, NullSequencesBecomeEmptyOnlyWithWriteBack)
{
    auto script = managed::New<Game::Arrays>();
    Remap(script.Get(), false);
    EXPECT_FALSE(script->m_TargetList);
    EXPECT_FALSE(script->m_TargetArray);
    Remap(script.Get(), true);
    ASSERT_TRUE(script->m_TargetList);
    EXPECT_EQ(script->m_TargetList->get_Count(), 0);
    ASSERT_TRUE(script->m_TargetArray);
    EXPECT_EQ(script->m_TargetArray->get_Length(), 0);

    // Elements are translated in place, the array object kept, the flags pushed once for the row.
    script->m_TargetArray = managed::Array<OrvelEngine::Transform>::New(2);
    (*script->m_TargetArray)[0] = Wrapper(0);
    managed::Array<OrvelEngine::Transform>* array = script->m_TargetArray.Get();
    m_Map.seen.clear();
    Remap(script.Get(), true);
    EXPECT_EQ(script->m_TargetArray.Get(), array);
    EXPECT_EQ((*array)[0].Get(), Wrapper(1));
    EXPECT_FALSE((*array)[1]);
    EXPECT_EQ(m_Map.seen.size(), 2u);
}

TEST_F(ScriptFieldRemap, StyleArraysKeepTheirObjectAndEveryElementIsFinishedOnce)
{
    auto script = managed::New<Game::EveryKind>();
    script->m_Styles = managed::Array<OrvelEngine::GUIStyle>::New(2);
    (*script->m_Styles)[0] = managed::New<OrvelEngine::GUIStyle>();
    static_cast<GUIStyle*>((*script->m_Styles)[0]->m_Ptr)->m_Font.m_InstanceID = ID(0);
    managed::Array<OrvelEngine::GUIStyle>* array = script->m_Styles.Get();
    const int calls = OrvelEngine::GUIStyle::s_AfterDeserializeCalls.load();
    Remap(script.Get(), true);
    EXPECT_EQ(script->m_Styles.Get(), array);
    EXPECT_EQ(static_cast<GUIStyle*>((*array)[0]->m_Ptr)->m_Font.m_InstanceID, ID(1));
    // The null element became a default style; the single style field was finished too.
    ASSERT_TRUE((*array)[1]);
    EXPECT_EQ(*static_cast<GUIStyle*>((*array)[1]->m_Ptr), GUIStyle());
    EXPECT_EQ(OrvelEngine::GUIStyle::s_AfterDeserializeCalls.load(), calls + 3);
}

TEST_F(ScriptFieldRemap, ListsWithoutReferencesGetNoCommands)
{
    CacheRecord small(Game::Small::Class());
    const SerializationCommandList* list = GetSerializationCommandList(small.Get(), kScriptTransferRemap);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->commands.Size(), 0u);
    CacheRecord every(Game::EveryKind::Class());
    // The reference, the style, and the arrays of references and styles.
    EXPECT_EQ(GetSerializationCommandList(every.Get(), kScriptTransferRemap)->commands.Size(), 4u);
}
} // namespace
