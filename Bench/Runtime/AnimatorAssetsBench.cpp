// Animator assets: reading a 200-node humanoid avatar constant and a 20-state controller constant with
// their load checks, against memcpy of their stored bytes (the floor); the reads without the checks are
// reported too, so the checks' share of the read shows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <new>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/ControllerConstant.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"

namespace
{
using namespace Torsade;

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

void FillSkeleton(memory::Allocator& allocator, Skeleton& skeleton, SkeletonPose& pose, uint32_t count)
{
    BlobArray<Node> nodes;
    BlobArray<uint32_t> ids;
    AllocateBlobArray(allocator, nodes, count);
    AllocateBlobArray(allocator, ids, count);
    AllocateBlobArray(allocator, pose.m_X, count);
    AllocateBlobArray(allocator, skeleton.m_AxesArray, count);
    for (uint32_t i = 0; i < count; ++i)
    {
        nodes[i].m_ParentId = i == 0 ? -1 : int32_t((i - 1) / 2);
        nodes[i].m_AxesId = int32_t(i);
        ids[i] = i * 2654435761u;
    }
    skeleton.m_Count = count;
    skeleton.m_Node.Set(nodes.begin());
    skeleton.m_ID.Set(ids.begin());
}

// 200 nodes in a binary tree, each with axes; the human skeleton the same nodes, 24 of them bones.
const std::vector<UInt8>& AvatarBytes()
{
    static std::vector<UInt8> bytes;
    if (!bytes.empty())
        return bytes;
    constexpr uint32_t kNodes = 200;
    static memory::ChainedAllocator allocator(1 << 16);
    AvatarConstant& avatar = *AllocateEmptyAvatarConstant(allocator);
    FillSkeleton(allocator, *EnsureBlobRecord(allocator, avatar.m_AvatarSkeleton),
                 *EnsureBlobRecord(allocator, avatar.m_AvatarSkeletonPose), kNodes);
    AllocateBlobArray(allocator, EnsureBlobRecord(allocator, avatar.m_DefaultPose)->m_X, kNodes);
    AllocateBlobArray(allocator, avatar.m_SkeletonNameIDArray, kNodes);
    Human& human = *EnsureBlobRecord(allocator, avatar.m_Human);
    FillSkeleton(allocator, *EnsureBlobRecord(allocator, human.m_Skeleton),
                 *EnsureBlobRecord(allocator, human.m_SkeletonPose), kNodes);
    for (size_t b = 0; b < Human::kBoneCount; ++b)
        human.m_HumanBoneIndex[b] = int32_t(b * 8);
    AllocateBlobArray(allocator, avatar.m_HumanSkeletonIndexArray, kNodes);
    AllocateBlobArray(allocator, avatar.m_HumanSkeletonReverseIndexArray, kNodes);
    for (uint32_t i = 0; i < kNodes; ++i)
        avatar.m_HumanSkeletonIndexArray[i] = avatar.m_HumanSkeletonReverseIndexArray[i] = int32_t(i);
    bytes = Stored(avatar, allocator);
    return bytes;
}

template <class T>
void AddEach(memory::Allocator& allocator, BlobArray<OffsetPtr<T>>& array, size_t count)
{
    AllocateBlobArray(allocator, array, count);
    for (OffsetPtr<T>& element : array)
        EnsureBlobRecord(allocator, element);
}

// One layer on a machine of 20 states; each state a 1D tree of three clips and two transitions of two
// conditions; eight float parameters.
const std::vector<UInt8>& ControllerBytes()
{
    static std::vector<UInt8> bytes;
    if (!bytes.empty())
        return bytes;
    constexpr uint32_t kStates = 20;
    static memory::ChainedAllocator allocator(1 << 16);
    ControllerConstant& controller = *new (allocator.Allocate(sizeof(ControllerConstant), 8)) ControllerConstant();
    AddEach(allocator, controller.m_LayerArray, 1);
    AddEach(allocator, controller.m_StateMachineArray, 1);
    StateMachineConstant& machine = *controller.m_StateMachineArray[0];
    machine.m_MotionSetCount = 1;
    AddEach(allocator, machine.m_StateConstantArray, kStates);
    for (uint32_t s = 0; s < kStates; ++s)
    {
        StateConstant& state = *machine.m_StateConstantArray[s];
        BlobArray<int32_t> trees;
        BlobArray<LeafInfoConstant> leaves;
        AllocateBlobArray(allocator, trees, 1);
        AllocateBlobArray(allocator, leaves, 1);
        state.m_MotionSetCount = 1;
        state.m_BlendTreeConstantIndexArray.Set(trees.begin());
        state.m_LeafInfoArray.Set(leaves.begin());
        AllocateBlobArray(allocator, leaves[0].m_IDArray, 2);
        AddEach(allocator, state.m_TransitionConstantArray, 2);
        for (uint32_t t = 0; t < 2; ++t)
        {
            state.m_TransitionConstantArray[t]->m_DestinationState = (s + t + 1) % kStates;
            AddEach(allocator, state.m_TransitionConstantArray[t]->m_ConditionConstantArray, 2);
        }
        AddEach(allocator, state.m_BlendTreeConstantArray, 1);
        BlendTreeConstant& tree = *state.m_BlendTreeConstantArray[0];
        AddEach(allocator, tree.m_NodeArray, 3);
        BlendTreeNodeConstant& root = *tree.m_NodeArray[0];
        AllocateBlobArray(allocator, root.m_ChildIndices, 2);
        root.m_ChildIndices[0] = 1;
        root.m_ChildIndices[1] = 2;
        AllocateBlobArray(allocator, EnsureBlobRecord(allocator, root.m_Blend1dData)->m_ChildThresholdArray, 2);
    }
    ValueConstant* values = AllocateBlobArray(allocator, EnsureBlobRecord(allocator, controller.m_Values)->m_ValueArray, 8);
    for (uint32_t i = 0; i < 8; ++i)
        values[i] = {i, 0, 1, i};
    AllocateBlobArray(allocator, EnsureBlobRecord(allocator, controller.m_DefaultValues)->m_FloatValues, 8);
    bytes = Stored(controller, allocator);
    return bytes;
}

template <class T, class Create, class Check>
void ReadConstant(benchmark::State& state, const std::vector<UInt8>& bytes, Create create, Check check, bool checked)
{
    for (auto _ : state)
    {
        memory::ChainedAllocator allocator(4096);
        allocator.Reserve(bytes.size());
        T* constant = create(allocator);
        MemoryCacheReader source(bytes);
        BinaryReadTransfer reader;
        reader.SetBlobAllocator(&allocator);
        reader.GetCacheReader().InitRead(source, 0, bytes.size());
        reader.Transfer(*constant, "Base");
        if (checked && !check(*constant).empty())
            state.SkipWithError("the bench constant is refused");
        benchmark::DoNotOptimize(constant);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void ReadAvatar(benchmark::State& state, bool checked)
{
    ReadConstant<AvatarConstant>(
        state, AvatarBytes(), [](memory::Allocator& a) { return AllocateEmptyAvatarConstant(a); },
        [](const AvatarConstant& c) { return CheckAvatarConstant(c); }, checked);
}

void ReadController(benchmark::State& state, bool checked)
{
    ReadConstant<ControllerConstant>(
        state, ControllerBytes(),
        [](memory::Allocator& a) { return new (a.Allocate(sizeof(ControllerConstant), 8)) ControllerConstant(); },
        [](const ControllerConstant& c) { return CheckControllerConstant(c); }, checked);
}

void CopyBytes(benchmark::State& state, const std::vector<UInt8>& bytes)
{
    std::vector<UInt8> copy(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_ReadAvatarWithCheck(benchmark::State& state) { ReadAvatar(state, true); }
void BM_ReadAvatarWithoutCheck(benchmark::State& state) { ReadAvatar(state, false); }
void BM_CopyAvatarBytes(benchmark::State& state) { CopyBytes(state, AvatarBytes()); }
void BM_ReadControllerWithCheck(benchmark::State& state) { ReadController(state, true); }
void BM_ReadControllerWithoutCheck(benchmark::State& state) { ReadController(state, false); }
void BM_CopyControllerBytes(benchmark::State& state) { CopyBytes(state, ControllerBytes()); }
BENCHMARK(BM_ReadAvatarWithCheck);
BENCHMARK(BM_ReadAvatarWithoutCheck);
BENCHMARK(BM_CopyAvatarBytes);
BENCHMARK(BM_ReadControllerWithCheck);
BENCHMARK(BM_ReadControllerWithoutCheck);
BENCHMARK(BM_CopyControllerBytes);
} // namespace
ORVEL_BENCHMARK_MAIN();
