// Avatar and controller constants read and checked on a loading thread, each into its own chained
// allocator, and walked on the main thread as they are handed over. Run under the thread sanitizer.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/ControllerConstant.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"

namespace
{
using namespace Torsade;

struct LoadedRig
{
    memory::ChainedAllocator allocator{4096};
    AvatarConstant* avatar = nullptr;
    ControllerConstant* controller = nullptr;
};

template <class T>
std::vector<UInt8> Stored(T& record, memory::Allocator& allocator)
{
    std::vector<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer writer;
    writer.SetBlobAllocator(&allocator);
    writer.GetCacheWriter().InitWrite(sink);
    writer.Transfer(record, "Base");
    writer.GetCacheWriter().CompleteWriting();
    return bytes;
}

template <class T>
void Read(T& record, const std::vector<UInt8>& bytes, memory::Allocator& allocator)
{
    MemoryCacheReader source(bytes);
    BinaryReadTransfer reader;
    reader.SetBlobAllocator(&allocator);
    reader.GetCacheReader().InitRead(source, 0, bytes.size());
    reader.Transfer(record, "Base");
}

// A chain of 32 nodes with their poses and names.
std::vector<UInt8> StoredAvatar()
{
    memory::ChainedAllocator allocator(4096);
    AvatarConstant& avatar = *AllocateEmptyAvatarConstant(allocator);
    Skeleton& skeleton = *EnsureBlobRecord(allocator, avatar.m_AvatarSkeleton);
    BlobArray<Node> nodes;
    BlobArray<uint32_t> ids;
    AllocateBlobArray(allocator, nodes, 32);
    AllocateBlobArray(allocator, ids, 32);
    for (int32_t i = 0; i < 32; ++i)
    {
        nodes[size_t(i)].m_ParentId = i - 1;
        ids[size_t(i)] = uint32_t(i);
    }
    skeleton.m_Count = 32;
    skeleton.m_Node.Set(nodes.begin());
    skeleton.m_ID.Set(ids.begin());
    AllocateBlobArray(allocator, EnsureBlobRecord(allocator, avatar.m_AvatarSkeletonPose)->m_X, 32);
    AllocateBlobArray(allocator, EnsureBlobRecord(allocator, avatar.m_DefaultPose)->m_X, 32);
    AllocateBlobArray(allocator, avatar.m_SkeletonNameIDArray, 32);
    return Stored(avatar, allocator);
}

// One machine of eight states, each with a transition to the next.
std::vector<UInt8> StoredController()
{
    memory::ChainedAllocator allocator(4096);
    ControllerConstant controller;
    AllocateBlobArray(allocator, controller.m_StateMachineArray, 1);
    StateMachineConstant& machine = *EnsureBlobRecord(allocator, controller.m_StateMachineArray[0]);
    AllocateBlobArray(allocator, machine.m_StateConstantArray, 8);
    for (uint32_t s = 0; s < 8; ++s)
    {
        StateConstant& state = *EnsureBlobRecord(allocator, machine.m_StateConstantArray[s]);
        AllocateBlobArray(allocator, state.m_TransitionConstantArray, 1);
        EnsureBlobRecord(allocator, state.m_TransitionConstantArray[0])->m_DestinationState = (s + 1) % 8;
    }
    return Stored(controller, allocator);
}

uint32_t Walk(const LoadedRig& rig)
{
    uint32_t sum = 0;
    const Skeleton& skeleton = *rig.avatar->m_AvatarSkeleton;
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
        for (int32_t at = int32_t(i); at != -1; at = skeleton.m_Node.Get()[at].m_ParentId)
            ++sum;
    const StateMachineConstant& machine = *rig.controller->m_StateMachineArray[0];
    for (const OffsetPtr<StateConstant>& state : machine.m_StateConstantArray)
        sum += state->m_TransitionConstantArray[0]->m_DestinationState;
    return sum;
}

TEST(RigLoadingThread, AvatarsAndControllersReadOnTheLoadingThreadAreWalkedOnTheMainThread)
{
    constexpr int kRigs = 30;
    const std::vector<UInt8> avatarBytes = StoredAvatar();
    const std::vector<UInt8> controllerBytes = StoredController();
    std::vector<std::unique_ptr<LoadedRig>> finished;
    std::mutex lock;
    std::thread loader([&] {
        for (int i = 0; i < kRigs; ++i)
        {
            auto rig = std::make_unique<LoadedRig>();
            rig->avatar = AllocateEmptyAvatarConstant(rig->allocator);
            Read(*rig->avatar, avatarBytes, rig->allocator);
            rig->controller = new (rig->allocator.Allocate(sizeof(ControllerConstant), 8)) ControllerConstant();
            Read(*rig->controller, controllerBytes, rig->allocator);
            EXPECT_EQ(CheckAvatarConstant(*rig->avatar), "");
            EXPECT_EQ(CheckControllerConstant(*rig->controller), "");
            std::lock_guard<std::mutex> guard(lock);
            finished.push_back(std::move(rig));
        }
    });
    size_t walked = 0;
    while (walked < size_t(kRigs))
    {
        std::vector<const LoadedRig*> snapshot;
        {
            std::lock_guard<std::mutex> guard(lock);
            for (size_t i = walked; i < finished.size(); ++i)
                snapshot.push_back(finished[i].get());
        }
        for (const LoadedRig* rig : snapshot)
        {
            EXPECT_EQ(Walk(*rig), 32u * 33u / 2u + 28u);
            ++walked;
        }
    }
    loader.join();
}
} // namespace
