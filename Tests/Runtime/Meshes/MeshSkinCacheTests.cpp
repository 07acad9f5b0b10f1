// The skin caches: the one-, two- and four-bone forms, the largest bone index and the bone boxes, and when
// they are rebuilt.
#include <limits>

#include "Tests/Runtime/Meshes/MeshTestSupport.h"

namespace
{
class MeshSkinCacheTest : public MeshTest
{
protected:
    // Vertices (i, 2i, 3i) with the given influences and one translation bind pose per bone.
    Mesh* SkinnedMesh(const std::vector<BoneInfluence>& skin, uint32_t bones)
    {
        Mesh* mesh = NewMesh();
        const std::vector<Vector3f> positions = Ramp(uint32_t(skin.size()));
        mesh->SetVertices(positions.data(), uint32_t(positions.size()));
        mesh->GetSkin() = skin;
        std::vector<Matrix4x4f> poses(bones);
        for (uint32_t b = 0; b < bones; ++b)
            poses[b].SetTranslate(Vector3f(float(b) * 10.0f, 0, 0));
        mesh->SetBindPoses(poses.data(), bones);
        return mesh;
    }
};

TEST_F(MeshSkinCacheTest, TheThreeSkinFormsAndTheLargestBone)
{
    Mesh* mesh = SkinnedMesh({BoneInfluence{{0.5f, 0.25f, 0.25f, 0}, {3, 1, 2, 0}},
                              BoneInfluence{{0, 0, 0.5f, 0.5f}, {2, 0, 1, 1}}},
                             4);
    EXPECT_EQ(mesh->GetSkinInfluence(4), mesh->GetSkin().data());
    const auto* two = static_cast<const TwoBoneInfluence*>(mesh->GetSkinInfluence(2));
    ASSERT_NE(two, nullptr);
    EXPECT_NEAR(two[0].weight0, 0.667f, 0.001f);
    EXPECT_NEAR(two[0].weight1, 0.333f, 0.001f);
    EXPECT_EQ(two[0].boneIndex0, 3);
    EXPECT_EQ(two[0].boneIndex1, 1);
    // No weight on the first two: all on the first.
    EXPECT_EQ(two[1].weight0, 1.0f);
    EXPECT_EQ(two[1].weight1, 0.0f);
    const auto* one = static_cast<const int32_t*>(mesh->GetSkinInfluence(1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one[0], 3);
    EXPECT_EQ(mesh->GetSkinInfluence(3), nullptr);
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 3);
}

TEST_F(MeshSkinCacheTest, WithoutSkinThereIsNoFormAndTheLargestBoneIsZero)
{
    Mesh* mesh = NewMesh();
    const std::vector<Vector3f> positions = Ramp(3);
    mesh->SetVertices(positions.data(), 3);
    for (int bones : {1, 2, 3, 4})
        EXPECT_EQ(mesh->GetSkinInfluence(bones), nullptr) << bones;
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 0);
    EXPECT_TRUE(mesh->GetCachedBoneBounds().empty());
}

TEST_F(MeshSkinCacheTest, ANegativeBoneIndexPassesNoBindPoseCount)
{
    Mesh* mesh = SkinnedMesh({BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}}, BoneInfluence{{1, 0, 0, 0}, {1, -2, 0, 0}}}, 2);
    EXPECT_EQ(mesh->GetMaxBoneIndex(), std::numeric_limits<int32_t>::max());
    // The boxes are not built from such a skin.
    const std::vector<MinMaxBox>& boxes = mesh->GetCachedBoneBounds();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].IsEmpty());
}

TEST_F(MeshSkinCacheTest, BoneBoxesHoldTheirVerticesInBindSpaceWidenedByBlendShapes)
{
    // Vertex 0 on bone 0, vertex 1 on bones 0 and 1, vertex 2 on bone 1; bone 2 influences nothing.
    Mesh* mesh = SkinnedMesh({BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}}, BoneInfluence{{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}},
                              BoneInfluence{{1, 0, 0, 0}, {1, 2, 0, 0}}},
                             3);
    const std::vector<MinMaxBox> boxes = mesh->GetCachedBoneBounds();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].GetMin(), Vector3f(0, 0, 0));
    EXPECT_EQ(boxes[0].GetMax(), Vector3f(1, 2, 3));
    EXPECT_EQ(boxes[1].GetMin(), Vector3f(11, 2, 3));
    EXPECT_EQ(boxes[1].GetMax(), Vector3f(12, 4, 6));
    EXPECT_EQ(boxes[2].GetMin().x, std::numeric_limits<float>::infinity());
    EXPECT_EQ(boxes[2].GetMax().x, -std::numeric_limits<float>::infinity());

    // A delta that moves vertex 2 by (0, 0, 10) widens bone 1's box; the cache is rebuilt when emptied.
    mesh->GetBlendShapeData().vertices.push_back(BlendShapeVertex{Vector3f(0, 0, 10), {}, {}, 2});
    EXPECT_EQ(mesh->GetCachedBoneBounds()[1].GetMax(), Vector3f(12, 4, 6)); // kept until the data changes
    const std::vector<Vector3f> positions = Ramp(3);
    mesh->SetVertices(positions.data(), 3);
    EXPECT_EQ(mesh->GetCachedBoneBounds()[1].GetMax(), Vector3f(12, 4, 16));
    EXPECT_EQ(mesh->GetCachedBoneBounds()[1].GetMin(), Vector3f(11, 2, 3));
    EXPECT_EQ(mesh->GetCachedBoneBounds()[0].GetMax(), Vector3f(1, 2, 3));
}

TEST_F(MeshSkinCacheTest, ManyVerticesWithBlendShapesUseTheHeapAndGiveTheSameBoxes)
{
    // 200 vertices need 2400 bytes per position copy: more than the stack holds.
    std::vector<BoneInfluence> skin(200, BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    Mesh* mesh = SkinnedMesh(skin, 1);
    mesh->GetBlendShapeData().vertices.push_back(BlendShapeVertex{Vector3f(-5, 0, 0), {}, {}, 0});
    mesh->GetBlendShapeData().vertices.push_back(BlendShapeVertex{Vector3f(0, 1, 0), {}, {}, 199});
    const std::vector<MinMaxBox>& boxes = mesh->GetCachedBoneBounds();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].GetMin(), Vector3f(-5, 0, 0));
    EXPECT_EQ(boxes[0].GetMax(), Vector3f(199, 399, 597));
}

TEST_F(MeshSkinCacheTest, ClearCopyAndResizeEmptyTheCaches)
{
    const std::vector<BoneInfluence> skin(3, BoneInfluence{{0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}});
    Mesh* mesh = SkinnedMesh(skin, 2);
    const void* twoBefore = mesh->GetSkinInfluence(2);
    ASSERT_NE(twoBefore, nullptr);
    EXPECT_EQ(mesh->GetCachedBoneBounds().size(), 2u);
    // Growing the vertices grows the skin: the forms are built again with one entry per vertex.
    const std::vector<Vector3f> more = Ramp(40);
    mesh->SetVertices(more.data(), 40);
    ASSERT_EQ(mesh->GetSkin().size(), 40u);
    const auto* two = static_cast<const TwoBoneInfluence*>(mesh->GetSkinInfluence(2));
    EXPECT_EQ(two[39].weight0, 1.0f); // the new influences are zero
    Mesh* copy = NewMesh();
    copy->CopyTransformed(*mesh, Matrix4x4f().SetIdentity());
    EXPECT_EQ(copy->GetMaxBoneIndex(), 1);
    mesh->Clear(false);
    EXPECT_EQ(mesh->GetSkinInfluence(2), nullptr);
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 0);
}
} // namespace
