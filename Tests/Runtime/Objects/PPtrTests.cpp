#include <gtest/gtest.h>

#include <thread>

#include "ObjectsTestSupport.h"
#include "Runtime/Objects/PPtr.h"

using namespace testclasses;

namespace
{
class PPtrTest : public testing::Test
{
protected:
    void SetUp() override { m_File.Install(); }
    void TearDown() override
    {
        SetPersistentManagerHooks(PersistentManagerHooks{});
        DeleteAllObjectsOfClass(0);
    }
    FakePersistentManager m_File{"sharedassets0.assets"};
};

TEST_F(PPtrTest, NullAndUnmappedRuntimeIDsNeverReachTheLoader)
{
    EXPECT_EQ(PPtr<Object>().Get(), nullptr);
    EXPECT_EQ(PPtrBase::Resolve(0), nullptr);
    EXPECT_EQ(PPtr<Object>(-123456).Get(), nullptr);
    EXPECT_EQ(GetObjectByInstanceIDThreadSafe(-123456), nullptr);
    EXPECT_TRUE(m_File.readInstanceIDs.empty());
}

TEST_F(PPtrTest, UnloadedFileObjectIsReadOnceThenFoundInTheMap)
{
    m_File.AddObject(21, 4); // a Transform stored as local ID 21, instance ID 42
    PPtr<Transform> reference(42);
    Transform* transform = reference;
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->GetInstanceID(), 42);
    EXPECT_EQ(reference->GetInstanceID(), 42);
    EXPECT_EQ(m_File.readInstanceIDs, std::vector<int32_t>{42});
    EXPECT_TRUE(IsObjectAvailable(42));

    // An ID the file does not hold is asked for and gives null.
    EXPECT_EQ(PPtr<Object>(44).Get(), nullptr);
    EXPECT_EQ(m_File.readInstanceIDs, (std::vector<int32_t>{42, 44}));
}

// Off the main thread a loaded object is found under the lock and a missing file object is read
// on that thread; run-time IDs are never read.
TEST_F(PPtrTest, ThreadSafeLookupOffTheMainThread)
{
    static std::vector<int32_t> workerReads;
    workerReads.clear();
    PersistentManagerHooks hooks = GetPersistentManagerHooks();
    hooks.readObjectOnWorker = [](int32_t id) -> Object* {
        workerReads.push_back(id);
        return nullptr;
    };
    SetPersistentManagerHooks(hooks);
    Object* loaded = Object::CreateObjectByClassID(4, 0, kMemBaseObject, kCreateObjectDefault);

    Object* found = nullptr;
    std::thread worker([&] {
        found = GetObjectByInstanceIDThreadSafe(loaded->GetInstanceID());
        EXPECT_EQ(GetObjectByInstanceIDThreadSafe(90), nullptr);
        EXPECT_EQ(GetObjectByInstanceIDThreadSafe(-90), nullptr);
        EXPECT_EQ(GetObjectByInstanceIDThreadSafe(0), nullptr);
    });
    worker.join();
    EXPECT_EQ(found, loaded);
    EXPECT_EQ(workerReads, std::vector<int32_t>{90});
    EXPECT_TRUE(m_File.readInstanceIDs.empty());
}

TEST_F(PPtrTest, ReferenceOfTheWrongClassResolvesToNull)
{
    Object* camera = Object::CreateObjectByClassID(20, 0, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(PPtr<Transform>(camera->GetInstanceID()).Get(), nullptr);
    EXPECT_EQ(PPtr<Component>(camera->GetInstanceID()).Get(), camera);
    EXPECT_EQ(PPtr<Object>(camera->GetInstanceID()).Get(), camera);
}

TEST_F(PPtrTest, LazyReferenceResolvesOnFirstUse)
{
    m_File.AddObject(30, 1);
    LazyObjectRef<GameObject> lazy;
    lazy.SetInstanceID(60);
    EXPECT_FALSE(lazy.IsResolved());
    EXPECT_EQ(lazy.GetInstanceID(), 60);
    EXPECT_TRUE(m_File.readInstanceIDs.empty());

    GameObject* game = lazy.Get();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(lazy.IsResolved());
    EXPECT_EQ(lazy.GetInstanceID(), 60);
    EXPECT_EQ(lazy.Get(), game);
    EXPECT_EQ(m_File.readInstanceIDs, std::vector<int32_t>{60});

    LazyObjectRef<GameObject> runtime;
    runtime.SetInstanceID(-70);
    EXPECT_EQ(runtime.GetInstanceID(), -70);
    EXPECT_EQ(runtime.Get(), nullptr);
    EXPECT_EQ(runtime.GetInstanceID(), -70); // a failed resolution keeps the ID

    // An object of another class is not handed out, and the reference keeps naming it.
    m_File.AddObject(31, 49);
    LazyObjectRef<GameObject> wrongClass;
    wrongClass.SetInstanceID(62);
    EXPECT_EQ(wrongClass.Get(), nullptr);
    EXPECT_FALSE(wrongClass.IsResolved());
    EXPECT_EQ(wrongClass.GetInstanceID(), 62);
}

// Records what a transfer is asked to visit.
struct RecordingTransfer
{
    std::vector<std::string> fields;
    std::vector<int32_t> references;
    template <class T>
    void Transfer(T& value, const char* name)
    {
        fields.push_back(name);
        if constexpr (requires { value.Transfer(*this); })
            value.Transfer(*this);
    }
    template <class T>
    void TransferPPtr(PPtr<T>& reference)
    {
        references.push_back(reference.GetInstanceID());
    }
};

TEST(PPtr, TypeStringsAndTransfer)
{
    EXPECT_STREQ(PPtr<Object>::GetTypeString(), "PPtr<Object>");
    EXPECT_STREQ(PPtr<NamedObject>::GetTypeString(), "PPtr<NamedObject>");
    EXPECT_STREQ(PPtr<GameObject>::GetTypeString(), "PPtr<GameObject>");
    EXPECT_EQ(sizeof(PPtr<Object>), 4u);
    EXPECT_EQ(sizeof(LazyObjectRef<Object>), sizeof(void*));

    RecordingTransfer transfer;
    PPtr<GameObject> reference(84);
    transfer.Transfer(reference, "m_GameObject");
    EXPECT_EQ(transfer.fields, std::vector<std::string>{"m_GameObject"});
    EXPECT_EQ(transfer.references, std::vector<int32_t>{84});
}

TEST(PPtr, NothingIsLoadableWithoutAPersistentManager)
{
    EXPECT_EQ(ReadPersistentObject(42), nullptr);
    EXPECT_FALSE(IsObjectAvailable(42));
}
} // namespace
