// Which script fields serialize, their kinds and meta flags, the command cache and the callbacks.
#include <gtest/gtest.h>

#include <thread>

#include "Platform/Managed/Threads.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Mono/MonoTestSupport.h"
#include "Tests/Runtime/Mono/ScriptSerializationTestSupport.h"
#include "Tests/Runtime/Mono/SerializationTestScripts.h"

using monotest::LogCapture;
using namespace scriptser;

namespace
{
const char kLongMoodMessage[] = "Unsupported enum type 'Game.LongMood' used for field 'm_LongMood' in class 'RuleCase'";

TEST(ScriptFieldRules, OnlyAcceptedFieldsGetNodesAndUnsupportedEnumsAreReported)
{
    LogCapture capture;
    TypeTree tree;
    BuildScriptTypeTree(tree, nullptr, Game::RuleCase::Class());
    // Statics, read-only, not-serialized, 64-bit single fields and arrays, the delegate and the dotted
    // name are skipped; a list of 64-bit values is kept, and so is a self-typed field of an engine
    // object class (a reference). The unsupported enum falls through to the nested-class rule and
    // has no content.
    EXPECT_EQ(FieldNames(tree), (std::vector<std::string>{"m_Public", "m_PrivateSerialized", "m_LongList", "m_Self",
                                                          "m_NotSelf", "m_LongMood", "m_Mood", "m_Empty"}));
    EXPECT_EQ(tree.FindChild("m_Self")->m_Type, "PPtr<$RuleCase>");
    EXPECT_EQ(tree.FindChild("m_LongMood")->GetChildCount(), 0u);
    const TypeTree* list = tree.FindChild("m_LongList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_Type, "vector");
    EXPECT_EQ(list->GetChild(0).GetChild(1).m_Type, "SInt64");
    EXPECT_EQ(tree.FindChild("m_Mood")->m_Type, "int");
    EXPECT_EQ(tree.FindChild("m_Public")->m_MetaFlag, 0x800u);
    // A serializable class without serialized fields is a node without children.
    EXPECT_EQ(tree.FindChild("m_Empty")->m_Type, "Empty");
    EXPECT_EQ(tree.FindChild("m_Empty")->GetChildCount(), 0u);
    EXPECT_EQ(capture.Count(kLongMoodMessage), 1u);

    // Building the cache builds four lists, each of which reports the enum.
    CacheRecord cache(Game::RuleCase::Class());
    ASSERT_NE(GetSerializationCommandList(cache.Get(), kScriptTransferBinaryRead), nullptr);
    EXPECT_EQ(capture.Count(kLongMoodMessage), 5u);
}

TEST(ScriptFieldRules, PrivateFieldsNeedTheAttributeOrTheClassWide)
{
    CommonScriptingClasses common = monotest::Manager().GetCommonClasses();
    common.serializePrivateVariables = OrvelEngine::SerializePrivateVariables::Class();
    auto accepts = [&](ScriptingClassPtr klass, const char* name) {
        ScriptFieldInfo info =
            MakeScriptFieldInfo(ScriptingClassGetFieldFromName(klass, name), kScriptTransferTypeTree, 0, &common);
        SerializationCommandList list;
        const bool accepted = IsFieldSerializable(list, klass, 0, info, common);
        EXPECT_EQ(info.metaFlags, 0x800u);
        return accepted;
    };
    EXPECT_TRUE(accepts(Game::PrivateByDefault::Class(), "m_Hidden"));
    EXPECT_FALSE(accepts(Game::RuleCase::Class(), "m_Private"));
    EXPECT_TRUE(accepts(Game::RuleCase::Class(), "m_PrivateSerialized"));
    EXPECT_FALSE(accepts(Game::RuleCase::Class(), "s_Static"));
}

TEST(ScriptFieldRules, TheDepthLimitIsReportedOncePerListBuild)
{
    LogCapture capture;
    TypeTree tree;
    BuildScriptTypeTree(tree, nullptr, Game::ChainHolder::Class());
    EXPECT_EQ(capture.Count("Serialization depth limit exceeded at 'Game::Chain'. There may be an object composition "
                            "cycle in one or more of your serialized classes."),
              1u);
    // A self-typed field of a plain class is skipped.
    EXPECT_EQ(tree.FindChild("m_Chains")->GetChild(0).GetChild(1).FindChild("m_Next"), nullptr);
    // Eight levels of arrays of the chain class, the last without its array field.
    const TypeTree* node = &tree;
    int levels = 0;
    while ((node = node->FindChild("m_Chains") != nullptr ? node->FindChild("m_Chains") : node->FindChild("m_More")) != nullptr)
    {
        ++levels;
        node = &node->GetChild(0).GetChild(1);  // "Array" > "data"
    }
    EXPECT_EQ(levels, 8);
}

TEST(ScriptFieldRules, BooleansGetTheByteKindWithTheirMetaFlag)
{
    TypeTree tree;
    BuildScriptTypeTree(tree, nullptr, Game::Small::Class());
    const TypeTree* flag = tree.FindChild("m_First");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->m_Type, "UInt8");
    EXPECT_EQ(flag->m_ByteSize, 1);
    EXPECT_EQ(flag->m_MetaFlag, 0x900u | kAlignBytesFlag);
    EXPECT_EQ(tree.FindChild("m_Int")->m_MetaFlag, 0x800u);
    const TypeTree* text = tree.FindChild("m_Text");
    EXPECT_EQ(text->m_Type, "string");
    EXPECT_EQ(text->m_ByteSize, -1);
    EXPECT_EQ(text->m_MetaFlag & kAlignBytesFlag, 0u);
    EXPECT_NE(text->GetChild(0).m_MetaFlag & kAlignBytesFlag, 0u);
}

TEST(ScriptFieldRules, KindNodesOfEngineValues)
{
    TypeTree tree;
    auto script = managed::New<Game::EveryKind>();
    BuildScriptTypeTree(tree, script.Get(), Game::EveryKind::Class());
    const TypeTree* color = tree.FindChild("m_Color");
    EXPECT_EQ(color->m_Type, "ColorRGBA");
    EXPECT_EQ(color->m_MetaFlag, 0x200800u);
    EXPECT_EQ(color->GetChildCount(), 4u);
    const TypeTree* color32 = tree.FindChild("m_Color32");
    EXPECT_EQ(color32->m_Type, "ColorRGBA");
    EXPECT_EQ(color32->m_Version, 2);
    EXPECT_EQ(color32->GetChild(0).m_Name, "rgba");
    const TypeTree* mask = tree.FindChild("m_Mask");
    EXPECT_EQ(mask->m_Type, "BitField");
    EXPECT_EQ(mask->m_Version, 2);
    EXPECT_EQ(mask->GetChild(0).m_MetaFlag & 0x400001u, 0x400001u);
    EXPECT_EQ(tree.FindChild("m_Target")->m_Type, "PPtr<$Transform>");
    const TypeTree* style = tree.FindChild("m_Style");
    EXPECT_EQ(style->FindChild("m_Font")->m_Type, "PPtr<Font>");
    EXPECT_EQ(style->FindChild("m_Normal")->FindChild("m_Background")->m_Type, "PPtr<Texture2D>");
    EXPECT_EQ(tree.FindChild("m_Matrix")->GetChild(4).m_Name, "e10");
    EXPECT_EQ(tree.FindChild("m_Gradient")->m_Type, "GradientNEW");
    EXPECT_EQ(tree.FindChild("m_Inner")->m_Type, "Inner");
    // The tree of a live instance leaves constructed objects in its null nested class fields.
    EXPECT_TRUE(script->m_Payload);
}

TEST(ScriptFieldRules, CallbacksRunOncePerFamilyAsTheirDirectionSays)
{
    CacheRecord cache(Game::CallbackDerived::Class());
    auto script = managed::New<Game::CallbackDerived>();
    script->m_BaseValue = 1;
    script->m_DerivedValue = 2;
    const int before = Game::CallbackBase::s_Before.load();
    const int after = Game::CallbackBase::s_After.load();
    const std::vector<uint8_t> bytes = WriteScript(script.Get(), cache.Get());
    EXPECT_EQ(Game::CallbackBase::s_Before.load(), before + 1);
    EXPECT_EQ(Game::CallbackBase::s_After.load(), after);
    // Base-class fields come first.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0}));
    ReadScript(script.Get(), bytes, cache.Get());
    EXPECT_EQ(Game::CallbackBase::s_Before.load(), before + 1);
    EXPECT_EQ(Game::CallbackBase::s_After.load(), after + 1);
    TypeTree tree;
    BuildScriptTypeTree(tree, script.Get(), Game::CallbackDerived::Class());
    EXPECT_EQ(FieldNames(tree), (std::vector<std::string>{"m_BaseValue", "m_DerivedValue"}));
    EXPECT_EQ(Game::CallbackBase::s_Before.load(), before + 1);
    EXPECT_EQ(Game::CallbackBase::s_After.load(), after + 1);
}

TEST(ScriptFieldRules, AThrowingCallbackIsLoggedAndTheTransferGoesOn)
{
    CacheRecord cache(Game::CallbackDerived::Class());
    auto script = managed::New<Game::CallbackDerived>();
    script->m_DerivedValue = 3;
    LogCapture capture;
    Game::CallbackBase::s_Throw = true;
    const std::vector<uint8_t> bytes = WriteScript(script.Get(), cache.Get());
    Game::CallbackBase::s_Throw = false;
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(capture.Count("not ready"), 1u);
}

TEST(ScriptFieldRules, TwoThreadsBuildingOneCachePublishOneAndBothUseIt)
{
    for (int round = 0; round < 8; ++round)
    {
        CacheRecord cache(Game::Small::Class());
        const SerializationCommandList* seen[2] = {nullptr, nullptr};
        std::vector<uint8_t> written[2];
        auto work = [&](int index) {
            managed::ThreadAttachScope attach;
            seen[index] = GetSerializationCommandList(cache.Get(), kScriptTransferBinaryWrite);
            auto script = managed::New<Game::Small>();
            script->m_Int = index;
            written[index] = WriteScript(script.Get(), cache.Get());
        };
        std::thread first(work, 0);
        std::thread second(work, 1);
        first.join();
        second.join();
        ASSERT_NE(seen[0], nullptr);
        EXPECT_EQ(seen[0], seen[1]);
        EXPECT_EQ(seen[0], GetSerializationCommandList(cache.Get(), kScriptTransferBinaryWrite));
        EXPECT_FALSE(written[0].empty());
    }
}
} // namespace
