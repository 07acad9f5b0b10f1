// The script manager: its serialized form, class lookups by name and its start-up after loading.
#include <gtest/gtest.h>

#include "Platform/Managed/AppDomain.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingStackTrace.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/RemapTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Runtime/Mono/MonoTestSupport.h"
#include "Tests/Runtime/Mono/TestScripts.h"

using monotest::LogCapture;

namespace
{
// Handlers on the domain's unhandled-exception event (the script side adds one when it starts).
int32_t UnhandledExceptionHandlerCount()
{
    System::AppDomain* domain = System::AppDomain::get_CurrentDomain();
    System::Delegate* handlers = domain != nullptr ? domain->m_UnhandledException.Handlers() : nullptr;
    return handlers != nullptr ? handlers->InvocationCount() : 0;
}

class MonoManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Manager = static_cast<MonoManager*>(
            Object::CreateObjectByClassID(MonoManager::kClassID, 0, kMemManager, kCreateObjectDefault));
        ASSERT_NE(m_Manager, nullptr);
    }
    void TearDown() override
    {
        DeleteObjectImmediately(m_Manager);
        // A destroyed manager takes the log hook with it; the loaded one keeps using it.
        SetLogPreprocessHook(&ScriptingLogStackTraceHook);
        SetFileRefToInstanceIDFunction(nullptr);
        SetInstanceIDToFileRefFunction(nullptr);
    }

    std::vector<UInt8> Write(UInt32 flags)
    {
        std::vector<UInt8> bytes;
        MemoryCacheWriter sink(bytes);
        BinaryWriteTransfer writer(flags);
        writer.GetCacheWriter().InitWrite(sink);
        m_Manager->TransferWrite(writer);
        writer.GetCacheWriter().CompleteWriting();
        return bytes;
    }
    void Read(const std::vector<UInt8>& bytes, UInt32 flags)
    {
        MemoryCacheReader source(bytes);
        BinaryReadTransfer reader(flags);
        reader.GetCacheReader().InitRead(source, 0, bytes.size());
        m_Manager->TransferRead(reader);
    }
    std::vector<int32_t> ScriptIDs()
    {
        std::vector<int32_t> ids;
        for (const MonoScriptReference& script : m_Manager->GetScripts())
            ids.push_back(script.GetInstanceID());
        return ids;
    }

    MonoManager* m_Manager = nullptr;
};

void AppendInt(std::vector<UInt8>& bytes, int32_t value)
{
    const auto* raw = reinterpret_cast<const UInt8*>(&value);
    bytes.insert(bytes.end(), raw, raw + 4);
}

void AppendText(std::vector<UInt8>& bytes, const std::string& text)
{
    AppendInt(bytes, static_cast<int32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
}

TEST(MonoManagerClass, IsRegisteredAsClass116OnTheGlobalManagerBase)
{
    EXPECT_STREQ(Object::ClassNameOfID(116), "MonoManager");
    EXPECT_EQ(Object::GetBaseClassID(116), 6);
    EXPECT_FALSE(Object::GetClassRecord(116)->isAbstract);
    EXPECT_EQ(FindMonoManager(), &monotest::Manager());
    EXPECT_EQ(GetScriptingManager(), &monotest::Manager());
}

TEST_F(MonoManagerTest, BinaryFormWithoutFileReferences)
{
    m_Manager->GetScripts().insert(MonoScriptReference(10));
    m_Manager->GetScripts().insert(MonoScriptReference(4));
    m_Manager->SetAssemblyNames({"OrvelEngine.dll", "", "Game.dll"});

    std::vector<UInt8> expected;
    AppendInt(expected, 2);
    for (int32_t id : {4, 10})
    {
        AppendInt(expected, id);
        AppendInt(expected, 0);
    }
    AppendInt(expected, 3);
    AppendText(expected, "OrvelEngine.dll");
    AppendText(expected, "");
    AppendText(expected, "Game.dll");
    EXPECT_EQ(Write(0), expected);

    MonoManager* copy = m_Manager;
    m_Manager = static_cast<MonoManager*>(
        Object::CreateObjectByClassID(MonoManager::kClassID, 0, kMemManager, kCreateObjectDefault));
    Read(expected, 0);
    EXPECT_EQ(ScriptIDs(), (std::vector<int32_t>{4, 10}));
    ASSERT_EQ(m_Manager->GetAssemblyNames().size(), 3u);
    EXPECT_EQ(m_Manager->GetAssemblyNames()[0], "OrvelEngine.dll");
    EXPECT_EQ(m_Manager->GetAssemblyNames()[1], "");
    DeleteObjectImmediately(copy);
}

TEST_F(MonoManagerTest, ReadingDropsRepeatedScriptsAndConvertsFileReferences)
{
    std::vector<UInt8> bytes;
    AppendInt(bytes, 3);
    for (int32_t id : {10, 4, 10})
    {
        AppendInt(bytes, id);
        AppendInt(bytes, 0);
    }
    AppendInt(bytes, 0);
    m_Manager->GetScripts().insert(MonoScriptReference(99));  // reading empties the set first
    Read(bytes, 0);
    EXPECT_EQ(ScriptIDs(), (std::vector<int32_t>{4, 10}));

    // With the file-reference flag the pairs are the persistent manager's (file ID, path ID).
    SetInstanceIDToFileRefFunction([](SInt32 instanceID) { return FileReference{1, instanceID / 2}; });
    SetFileRefToInstanceIDFunction([](const FileReference& reference) { return reference.m_PathID * 2 + 100; });
    std::vector<UInt8> written = Write(kReadWriteFromSerializedFile);
    std::vector<UInt8> expected;
    AppendInt(expected, 2);
    for (int32_t pathID : {2, 5})
    {
        AppendInt(expected, 1);
        AppendInt(expected, pathID);
    }
    AppendInt(expected, 0);
    EXPECT_EQ(written, expected);
    Read(written, kReadWriteFromSerializedFile);
    EXPECT_EQ(ScriptIDs(), (std::vector<int32_t>{104, 110}));

    // A truncated body leaves the set empty instead of reading past the data.
    std::vector<UInt8> truncated;
    AppendInt(truncated, 1000000);
    Read(truncated, 0);
    EXPECT_TRUE(m_Manager->GetScripts().empty());
}

TEST_F(MonoManagerTest, RemappingRebuildsTheOrderedSet)
{
    for (int32_t id : {4, 10, 12})
        m_Manager->GetScripts().insert(MonoScriptReference(id));
    struct Reverse : GenerateIDFunctor
    {
        std::vector<int32_t> seen;
        SInt32 GenerateInstanceID(SInt32 instanceID, UInt32) override
        {
            seen.push_back(instanceID);
            return instanceID == 4 ? 30 : 2;  // reverses the order and makes two equal
        }
    } functor;
    RemapTransfer remap(0, true);
    remap.SetGenerateIDFunctor(&functor);
    m_Manager->TransferRemap(remap);
    EXPECT_EQ(functor.seen, (std::vector<int32_t>{4, 10, 12}));
    EXPECT_EQ(ScriptIDs(), (std::vector<int32_t>{2, 30}));  // sorted again, no duplicates

    RemapTransfer lookOnly(0, false);
    lookOnly.SetGenerateIDFunctor(&functor);
    m_Manager->TransferRemap(lookOnly);
    EXPECT_EQ(ScriptIDs(), (std::vector<int32_t>{2, 30}));
}

TEST_F(MonoManagerTest, TypeTreeIsVersion2WithTheScriptSetAndNames)
{
    TypeTree root;
    TypeTreeTransfer transfer(root, 0);
    transfer.Transfer(*m_Manager, "Base");
    EXPECT_EQ(root.m_Name, "Base");
    EXPECT_EQ(root.m_Type, "MonoManager");
    EXPECT_EQ(root.m_Version, 2);
    ASSERT_EQ(root.GetChildCount(), 2u);
    const TypeTree& scripts = root.GetChild(0);
    EXPECT_EQ(scripts.m_Name, "m_Scripts");
    EXPECT_EQ(scripts.m_Type, "set");
    ASSERT_EQ(scripts.GetChildCount(), 1u);
    const TypeTree& array = scripts.GetChild(0);
    EXPECT_EQ(array.m_Type, "Array");
    ASSERT_EQ(array.GetChildCount(), 2u);
    const TypeTree& data = array.GetChild(1);
    EXPECT_EQ(data.m_Name, "data");
    EXPECT_EQ(data.m_Type, "PPtr<MonoScript>");
    ASSERT_EQ(data.GetChildCount(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(data.GetChild(i).m_Name, i == 0 ? "m_FileID" : "m_PathID");
        EXPECT_EQ(data.GetChild(i).m_Type, "int");
        EXPECT_EQ(data.GetChild(i).m_ByteSize, 4);
    }
    const TypeTree& names = root.GetChild(1);
    EXPECT_EQ(names.m_Name, "m_AssemblyNames");
    EXPECT_EQ(names.m_Type, "vector");
    ASSERT_EQ(names.GetChildCount(), 1u);
    ASSERT_EQ(names.GetChild(0).GetChildCount(), 2u);
    EXPECT_EQ(names.GetChild(0).GetChild(1).m_Type, "string");
}

TEST_F(MonoManagerTest, AfterLoadOpensAssembliesWithHolesAndStartsTheScriptSide)
{
    m_Manager->SetAssemblyNames({"OrvelEngine.dll", "", "Missing.dll", "Assembly-CSharp.dll"});
    const int32_t registered = UnhandledExceptionHandlerCount();
    {
        LogCapture quiet;
        m_Manager->FinishLoad(0);
    }
    EXPECT_EQ(UnhandledExceptionHandlerCount(), registered + 1);
    ASSERT_EQ(m_Manager->GetAssemblyCount(), 4);
    EXPECT_NE(m_Manager->GetAssemblyImage(0), nullptr);
    EXPECT_EQ(m_Manager->GetAssemblyImage(1), nullptr);  // an empty name
    EXPECT_EQ(m_Manager->GetAssemblyImage(2), nullptr);  // not compiled in
    EXPECT_EQ(m_Manager->GetAssemblyImage(7), nullptr);
    ScriptingImagePtr game = m_Manager->GetAssemblyImage(3);
    EXPECT_EQ(m_Manager->GetAssemblyImageIndex(game), 3);
    EXPECT_EQ(m_Manager->GetAssemblyImageIndex(nullptr), 1);

    // The holes are skipped; the core library is searched first.
    EXPECT_EQ(m_Manager->GetScriptingClassFromAnyImage("Game", "Player"), Game::Player::Class());
    EXPECT_EQ(m_Manager->GetScriptingClassFromAnyImage("System", "String"), System::String::Class());
    EXPECT_EQ(m_Manager->GetScriptingClassFromAnyImage("Game", "Nobody"), nullptr);
    EXPECT_EQ(m_Manager->GetCommonClasses().monoBehaviour, OrvelEngine::MonoBehaviour::Class());

    // Its destruction removes the log hook.
    DeleteObjectImmediately(m_Manager);
    m_Manager = nullptr;
    LogCapture capture;
    LogMessage("no hook", 0, "", 1, LogModeError);
    ASSERT_EQ(capture.entries.size(), 1u);
    EXPECT_EQ(capture.entries[0].strippedTrace, "");
}

TEST_F(MonoManagerTest, AManagerLoadedBeforeTheTableIsFilledTakesItsSlot)
{
    MonoManager& loaded = monotest::Manager();
    SetGlobalManager(kMonoManager, nullptr);
    m_Manager->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp.dll"});
    {
        LogCapture quiet;
        m_Manager->FinishLoad(3);
    }
    EXPECT_EQ(FindMonoManager(), m_Manager);
    EXPECT_EQ(m_Manager->GetCommonClasses().engineObject, OrvelEngine::Object::Class());
    EXPECT_EQ(m_Manager->ClassIDToScriptingClass(4), OrvelEngine::Transform::Class());
    SetGlobalManager(kMonoManager, &loaded);
}

TEST(MonoManagerLookups, MissingEngineClassesWarnUnlessOptional)
{
    MonoManager& manager = monotest::Manager();
    LogCapture capture;
    EXPECT_EQ(manager.GetEngineScriptingClass("MonoBehaviour", false), OrvelEngine::MonoBehaviour::Class());
    EXPECT_EQ(manager.GetEngineScriptingClass("Nope", false), nullptr);
    EXPECT_EQ(manager.GetEngineScriptingClass("Nope", true), nullptr);
    // Only the first assembly is searched.
    EXPECT_EQ(manager.GetScriptingClassOrWarn("Player", "Game", true), nullptr);
    ASSERT_EQ(capture.entries.size(), 1u);
    EXPECT_EQ(capture.entries[0].message,
              "Mono Class Nope couldn't be found! This might lead to random crashes later on!");
    EXPECT_EQ(capture.entries[0].logType, 0);
}
} // namespace
