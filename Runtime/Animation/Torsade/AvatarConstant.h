#pragma once
// The compiled skeleton of an avatar: the rig's nodes with their axes and poses, the humanoid description
// (bones, hands, handles, colliders, body measures) and the root-motion skeleton. One blob in the avatar's
// own allocator; the evaluation reads it unchecked, so a read constant passes CheckAvatarConstant first.
#include <cstdint>
#include <string>

#include "Runtime/Animation/Torsade/BlobTransfer.h"
#include "Runtime/Animation/Torsade/Float4.h"

namespace Torsade
{
struct Node
{
    int32_t m_ParentId = -1;
    int32_t m_AxesId = -1;

    static constexpr size_t kStoredSize = 8;
    static const char* GetTypeString() { return "Node"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ParentId, "m_ParentId");
        transfer.Transfer(m_AxesId, "m_AxesId");
    }
};

struct Limit
{
    float4 m_Min{1.0f, 1.0f, 1.0f, 1.0f};
    float4 m_Max{-1.0f, -1.0f, -1.0f, -1.0f};

    static constexpr size_t kStoredSize = 32;
    static const char* GetTypeString() { return "Limit"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Min, "m_Min");
        transfer.Transfer(m_Max, "m_Max");
    }
};

struct Axes
{
    float4 m_PreQ{0.0f, 0.0f, 0.0f, 1.0f};
    float4 m_PostQ{0.0f, 0.0f, 0.0f, 1.0f};
    float4 m_Sgn{1.0f, 1.0f, 1.0f, 1.0f};
    Limit m_Limit;
    float m_Length = 1.0f;
    uint32_t m_Type = 3;

    static constexpr size_t kStoredSize = 88;
    static const char* GetTypeString() { return "Axes"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_PreQ, "m_PreQ");
        transfer.Transfer(m_PostQ, "m_PostQ");
        transfer.Transfer(m_Sgn, "m_Sgn");
        transfer.Transfer(m_Limit, "m_Limit");
        transfer.Transfer(m_Length, "m_Length");
        transfer.Transfer(m_Type, "m_Type");
    }
};

// m_Node and m_ID share the one node count. Stored, each array carries its own count; a read whose two
// counts differ leaves both arrays empty and the count kUnequalNodeCounts, which the load check refuses.
struct alignas(8) Skeleton
{
    static constexpr uint32_t kUnequalNodeCounts = UINT32_MAX;

    uint32_t m_Count = 0;
    OffsetPtr<Node> m_Node;
    OffsetPtr<uint32_t> m_ID;
    BlobArray<Axes> m_AxesArray;

    static const char* GetTypeString() { return "Skeleton"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct alignas(16) SkeletonPose
{
    BlobArray<xform> m_X;

    static const char* GetTypeString() { return "SkeletonPose"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_X, "m_X");
    }
};

struct Hand
{
    static constexpr size_t kBoneCount = 15;
    Hand();
    int32_t m_HandBoneIndex[kBoneCount];

    static const char* GetTypeString() { return "Hand"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferStaticArray(transfer, m_HandBoneIndex, "m_HandBoneIndex");
    }
};

struct alignas(16) Handle
{
    xform m_X;
    uint32_t m_ParentHumanIndex = UINT32_MAX;
    uint32_t m_ID = UINT32_MAX;

    static constexpr size_t kStoredSize = 56;
    static const char* GetTypeString() { return "Handle"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_ParentHumanIndex, "m_ParentHumanIndex");
        transfer.Transfer(m_ID, "m_ID");
    }
};

struct alignas(16) Collider
{
    xform m_X;
    uint32_t m_Type = 1;
    uint32_t m_XMotionType = 0;
    uint32_t m_YMotionType = 0;
    uint32_t m_ZMotionType = 0;
    float m_MinLimitX = 0.0f;
    float m_MaxLimitX = 0.0f;
    float m_MaxLimitY = 0.0f;
    float m_MaxLimitZ = 0.0f;

    static constexpr size_t kStoredSize = 80;
    static const char* GetTypeString() { return "Collider"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_XMotionType, "m_XMotionType");
        transfer.Transfer(m_YMotionType, "m_YMotionType");
        transfer.Transfer(m_ZMotionType, "m_ZMotionType");
        transfer.Transfer(m_MinLimitX, "m_MinLimitX");
        transfer.Transfer(m_MaxLimitX, "m_MaxLimitX");
        transfer.Transfer(m_MaxLimitY, "m_MaxLimitY");
        transfer.Transfer(m_MaxLimitZ, "m_MaxLimitZ");
    }
};

struct alignas(16) Human
{
    static constexpr size_t kBoneCount = 24;
    // The default share of the body mass of each bone, before dividing by their sum.
    static const float kBoneMassTable[kBoneCount];
    Human();

    xform m_RootX;
    OffsetPtr<Skeleton> m_Skeleton;
    OffsetPtr<SkeletonPose> m_SkeletonPose;
    OffsetPtr<Hand> m_LeftHand;
    OffsetPtr<Hand> m_RightHand;
    BlobArray<Handle> m_Handles;
    BlobArray<Collider> m_ColliderArray;
    int32_t m_HumanBoneIndex[kBoneCount];
    float m_HumanBoneMass[kBoneCount];
    int32_t m_ColliderIndex[kBoneCount];
    float m_Scale = 1.0f;
    float m_ArmTwist = 0.5f;
    float m_ForeArmTwist = 0.5f;
    float m_UpperLegTwist = 0.5f;
    float m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f;
    float m_LegStretch = 0.05f;
    float m_FeetSpacing = 0.0f;
    bool m_HasLeftHand = false;
    bool m_HasRightHand = false;

    static const char* GetTypeString() { return "Human"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct alignas(16) AvatarConstant
{
    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<SkeletonPose> m_DefaultPose;
    BlobArray<uint32_t> m_SkeletonNameIDArray;
    OffsetPtr<Human> m_Human;
    BlobArray<int32_t> m_HumanSkeletonIndexArray;
    BlobArray<int32_t> m_HumanSkeletonReverseIndexArray;
    int32_t m_RootMotionBoneIndex = -1;
    xform m_RootMotionBoneX;
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    OffsetPtr<SkeletonPose> m_RootMotionSkeletonPose;
    BlobArray<int32_t> m_RootMotionSkeletonIndexArray;

    static const char* GetTypeString() { return "AvatarConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// An empty constant (null references, no entries, no root-motion bone) from the allocator, 16-byte aligned;
// null when the allocator answers null.
AvatarConstant* AllocateEmptyAvatarConstant(memory::Allocator& allocator);

// The lowest node whose ID is id, or -1.
int32_t FindIndex(const Skeleton& skeleton, uint32_t id);
// For each node of from, the index of the node of to with the same ID (FindIndex), into indices (from's
// node count entries).
void MapSkeletonIDs(const Skeleton& from, const Skeleton& to, int32_t* indices);

// Why a read avatar constant cannot be evaluated (the field named); empty when it is sound. Walks without
// recursion, so any depth of skeleton is checked in linear time.
std::string CheckAvatarConstant(const AvatarConstant& avatar);

template <class TransferFunction>
void Skeleton::Transfer(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsReading())
    {
        BlobArray<Node> nodes;
        BlobArray<uint32_t> ids;
        TransferBlobArray(transfer, nodes, "m_Node");
        TransferBlobArray(transfer, ids, "m_ID");
        m_Node.Set(nodes.begin());
        m_ID.Set(ids.begin());
        m_Count = ids.size;
        if (nodes.size != ids.size)
        {
            m_Node.Set(nullptr);
            m_ID.Set(nullptr);
            m_Count = kUnequalNodeCounts;
        }
    }
    else
    {
        // Both arrays written with the one count (the type tree sees two vectors).
        BlobArray<Node> nodes;
        BlobArray<uint32_t> ids;
        const bool stored = !m_Node.IsNull() && !m_ID.IsNull();
        const uint32_t count = m_Count == kUnequalNodeCounts || !stored ? 0 : m_Count;
        nodes.size = count;
        nodes.data.Set(m_Node.Get());
        ids.size = count;
        ids.data.Set(m_ID.Get());
        TransferBlobArray(transfer, nodes, "m_Node");
        TransferBlobArray(transfer, ids, "m_ID");
    }
    TransferBlobArray(transfer, m_AxesArray, "m_AxesArray");
}

template <class TransferFunction>
void Human::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_RootX, "m_RootX");
    TransferOffsetPtr(transfer, m_Skeleton, "m_Skeleton");
    TransferOffsetPtr(transfer, m_SkeletonPose, "m_SkeletonPose");
    TransferOffsetPtr(transfer, m_LeftHand, "m_LeftHand");
    TransferOffsetPtr(transfer, m_RightHand, "m_RightHand");
    TransferBlobArray(transfer, m_Handles, "m_Handles");
    TransferBlobArray(transfer, m_ColliderArray, "m_ColliderArray");
    TransferStaticArray(transfer, m_HumanBoneIndex, "m_HumanBoneIndex");
    TransferStaticArray(transfer, m_HumanBoneMass, "m_HumanBoneMass");
    TransferStaticArray(transfer, m_ColliderIndex, "m_ColliderIndex");
    transfer.Transfer(m_Scale, "m_Scale");
    transfer.Transfer(m_ArmTwist, "m_ArmTwist");
    transfer.Transfer(m_ForeArmTwist, "m_ForeArmTwist");
    transfer.Transfer(m_UpperLegTwist, "m_UpperLegTwist");
    transfer.Transfer(m_LegTwist, "m_LegTwist");
    transfer.Transfer(m_ArmStretch, "m_ArmStretch");
    transfer.Transfer(m_LegStretch, "m_LegStretch");
    transfer.Transfer(m_FeetSpacing, "m_FeetSpacing");
    transfer.Transfer(m_HasLeftHand, "m_HasLeftHand");
    transfer.Transfer(m_HasRightHand, "m_HasRightHand");
    transfer.Align();
}

template <class TransferFunction>
void AvatarConstant::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(3);
    TransferOffsetPtr(transfer, m_AvatarSkeleton, "m_AvatarSkeleton");
    TransferOffsetPtr(transfer, m_AvatarSkeletonPose, "m_AvatarSkeletonPose");
    TransferOffsetPtr(transfer, m_DefaultPose, "m_DefaultPose");
    TransferBlobArray(transfer, m_SkeletonNameIDArray, "m_SkeletonNameIDArray");
    TransferOffsetPtr(transfer, m_Human, "m_Human");
    TransferBlobArray(transfer, m_HumanSkeletonIndexArray, "m_HumanSkeletonIndexArray");
    TransferBlobArray(transfer, m_HumanSkeletonReverseIndexArray, "m_HumanSkeletonReverseIndexArray");
    transfer.Transfer(m_RootMotionBoneIndex, "m_RootMotionBoneIndex");
    transfer.Transfer(m_RootMotionBoneX, "m_RootMotionBoneX");
    TransferOffsetPtr(transfer, m_RootMotionSkeleton, "m_RootMotionSkeleton");
    TransferOffsetPtr(transfer, m_RootMotionSkeletonPose, "m_RootMotionSkeletonPose");
    TransferBlobArray(transfer, m_RootMotionSkeletonIndexArray, "m_RootMotionSkeletonIndexArray");
    transfer.Align();
}
} // namespace Torsade
