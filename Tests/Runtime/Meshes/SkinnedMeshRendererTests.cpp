// The skinned mesh renderer on the recording device: bounds from bones and cached boxes, its transform info,
// blend-shape weights, the global list, mesh messages, the animator binding through a stand-in animation module,
// its stored form and the blend-shape animation binding.
#include <fstream>
#include <limits>
#include <sstream>

#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Meshes/BlendshapePropertyBinding.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Meshes/MeshFixtureSupport.h"
#include "Tests/Runtime/Meshes/MeshRenderingTestSupport.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"

using namespace meshrenderingtest;

// A stand-in for the animator: a component of the animator's class that raises events on request.
class SkinTestAnimator : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(SkinTestAnimator, Orvel::Component, 95)
    DECLARE_OBJECT_SERIALIZE()
public:
    SkinTestAnimator(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

template <class TransferFunction>
void SkinTestAnimator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_OBJECT_CLASS(SkinTestAnimator)
IMPLEMENT_OBJECT_SERIALIZE(SkinTestAnimator)

namespace
{
void RegisterSkinTestAnimator() { REGISTER_CLASS_CALLBACKS(SkinTestAnimator, nullptr, nullptr, nullptr); }
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterSkinTestAnimator);

// Maps hash h to skeleton index h - 100; skeleton node i sits at translation (10 i, 0, 0).
class SkinTestAnimation final : public IAnimation
{
public:
    const void* GetGlobalSpaceSkeletonPose(Object&) override { return nullptr; }
    bool GetSkeletonWorldMatrices(Object&, const uint16_t* indices, size_t count, float* out) override
    {
        for (size_t i = 0; i < count; ++i)
        {
            Matrix4x4f m;
            m.SetTranslate(Vector3f(10.0f * indices[i], 0, 0));
            memcpy(out + i * 16, m.GetPtr(), 64);
        }
        return true;
    }
    AnimatorSkinningJobFunction GetSkinningJobFunction() override { return nullptr; }
    bool MapBonesToSkeleton(Object&, const uint32_t* hashes, size_t count, uint16_t* out) override
    {
        ++maps;
        for (size_t i = 0; i < count; ++i)
            out[i] = uint16_t(hashes[i] - 100);
        return true;
    }
    int maps = 0;
};

std::string ReadFixtureText(const std::string& file)
{
    std::ifstream in(MeshFixtureFolder() + "/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ExpectBox(const AABB& box, const Vector3f& center, const Vector3f& extent, float tolerance = 1e-4f)
{
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(box.GetCenter()[i], center[i], tolerance) << i;
        EXPECT_NEAR(box.GetExtent()[i], extent[i], tolerance) << i;
    }
}

class SkinnedRendererTest : public MeshRecordingTest
{
protected:
    void TearDown() override
    {
        SetIAnimation(nullptr);
        MeshRecordingTest::TearDown();
    }
    Mesh* TextMesh(const std::string& text)
    {
        Mesh* mesh = NewMesh();
        std::string error;
        EXPECT_TRUE(BuildMeshFromText(text, *mesh, error)) << error;
        return mesh;
    }
    Mesh* FixtureMesh(const char* file) { return TextMesh(ReadFixtureText(file)); }
    SkinnedMeshRenderer* PlaceSkinned(const char* name, Mesh* mesh, const Vector3f& position = Vector3f(0, 0, 5))
    {
        Orvel::GameObject* gameObject = NewObject(name);
        gameObject->GetTransform()->SetPosition(position);
        auto* renderer = static_cast<SkinnedMeshRenderer*>(Add(*gameObject, SkinnedMeshRenderer::kClassID));
        renderer->SetMesh(PPtr<Mesh>(mesh != nullptr ? mesh->GetInstanceID() : 0));
        Renderer::UpdatePendingRenderers();
        return renderer;
    }
    // Bone transforms as children of the renderer's game object, one per local position.
    void AddBones(SkinnedMeshRenderer& renderer, const std::vector<Vector3f>& positions)
    {
        for (const Vector3f& p : positions)
        {
            Orvel::GameObject* bone = NewObject("Bone");
            bone->GetTransform()->SetParent(renderer.GetGameObjectPtr()->GetTransform());
            bone->GetTransform()->SetLocalPosition(p);
            renderer.GetBones().PushBack(PPtr<Orvel::Transform>(bone->GetTransform()->GetInstanceID()));
        }
    }
    static int Count(const std::vector<std::string>& messages, const std::string& text)
    {
        int n = 0;
        for (const std::string& m : messages)
            n += m.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F(SkinnedRendererTest, WithoutAMeshTheBoxIsZeroAndStaysDirty)
{
    SkinnedMeshRenderer* renderer = PlaceSkinned("Empty", nullptr);
    renderer->GetWorldAABB();
    ExpectBox(renderer->GetLocalBounds(), Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    EXPECT_TRUE(renderer->IsAABBDirty());
    ExpectBox(renderer->GetTransformInfo().worldAABB, Vector3f(0, 0, 5), Vector3f(0, 0, 0));
}

TEST_F(SkinnedRendererTest, BonesGiveTheRootLocalBoxAndItFollowsTheBones)
{
    // The skinned cube: bone 0 at the origin carries the x = -1 face, bone 1 (bind pose at x = 1) three
    // quarters of the x = +1 face.
    SkinnedMeshRenderer* renderer = PlaceSkinned("Arm", FixtureMesh("skinned.mesh"));
    AddBones(*renderer, {Vector3f(0, 0, 0), Vector3f(1, 0, 0)});
    renderer->SetTransformDirty();
    renderer->GetWorldAABB();
    EXPECT_FALSE(renderer->IsAABBDirty());
    ExpectBox(renderer->GetLocalBounds(), Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    ExpectBox(renderer->GetTransformInfo().worldAABB, Vector3f(0, 0, 5), Vector3f(1, 1, 1));

    // Moving bone 1 leaves the cached box until it is marked dirty; update-when-offscreen follows at once.
    renderer->GetBones()[1].Get()->SetLocalPosition(Vector3f(3, 0, 0));
    renderer->SetUpdateWhenOffscreen(true);
    renderer->GetWorldAABB();
    // Bone 1's box is the x = +1 face (x = 0 in its bind space), now at x = 3; bone 0 keeps x in [-1, 1].
    ExpectBox(renderer->GetTransformInfo().worldAABB, Vector3f(1, 0, 5), Vector3f(2, 1, 1));
    ExpectBox(renderer->GetLocalBounds(), Vector3f(0, 0, 0), Vector3f(1, 1, 1));
}

TEST_F(SkinnedRendererTest, MissingBonesFallBackToTheCachedBox)
{
    SkinnedMeshRenderer* renderer = PlaceSkinned("Arm", FixtureMesh("skinned.mesh"), Vector3f(1, 2, 3));
    renderer->GetBones().PushBack(PPtr<Orvel::Transform>(987654));
    renderer->GetBones().PushBack(PPtr<Orvel::Transform>(987656));
    renderer->SetUpdateWhenOffscreen(true);
    renderer->SetLocalBounds(AABB(Vector3f(0, 1, 0), Vector3f(2, 2, 2)));
    renderer->GetWorldAABB();
    ExpectBox(renderer->GetTransformInfo().worldAABB, Vector3f(1, 3, 3), Vector3f(2, 2, 2));
}

TEST_F(SkinnedRendererTest, BoneBoxesOfUninfluencingBonesAreSkippedAndNoneLeavesTheBoxInverted)
{
    const std::string three = "name Three\nv 0 0 0\nv 1 0 0\nv 0 1 0\ntri 0 1 2\n"
                              "bind 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\nbind 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n";
    struct Case
    {
        const char* what;
        const char* skin;
        bool valid;
    } cases[] = {{"bone 1 influences nothing", "skin 1 0 0 0 0 0 0 0\n", true},
                 {"no bone influences anything", "skin 0 0 0 0 0 0 0 0\n", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string text = three;
        for (int v = 0; v < 3; ++v)
            text += c.skin;
        SkinnedMeshRenderer* renderer = PlaceSkinned("Three", TextMesh(text));
        Matrix4x4f matrices[2];
        matrices[0].SetIdentity();
        matrices[1].SetTranslate(Vector3f(100, 0, 0));
        MinMaxBox box;
        ASSERT_TRUE(renderer->CalculateBoneBounds(matrices, 2, box));
        EXPECT_EQ(box.IsValid(), c.valid);
        if (c.valid)
            EXPECT_FLOAT_EQ(box.GetMax().x, 1.0f);
        else
            EXPECT_EQ(box.GetMin().x, std::numeric_limits<float>::infinity());
        // Bone indices past the matrices (or negative) refuse the bounds.
        EXPECT_FALSE(renderer->CalculateBoneBounds(matrices, 0, box));
    }
}

TEST_F(SkinnedRendererTest, TransformInfoOfUnskinnedBlendShapesAndTheNormalisationBit)
{
    struct Case
    {
        const char* what;
        Vector3f scale;
        int quality;
        int type;
        float invScale;
        bool fullMatrix;
    } cases[] = {
        {"uniformly scaled root: the full matrix", Vector3f(2, 2, 2), 1, 1, 0.5f, true},
        {"unscaled root, one bone", Vector3f(1, 1, 1), 1, 0, 1.0f, false},
        {"unscaled root, two bones", Vector3f(1, 1, 1), 2, 2, 1.0f, false},
        {"unscaled root, four bones", Vector3f(1, 1, 1), 4, 2, 1.0f, false},
        {"automatic follows the quality level (one bone)", Vector3f(1, 1, 1), 0, 0, 1.0f, false},
    };
    Mesh* shaped = FixtureMesh("blendshape.mesh");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SkinnedMeshRenderer* renderer = PlaceSkinned("Shaped", shaped, Vector3f(0, 0, 5));
        renderer->GetGameObjectPtr()->GetTransform()->SetLocalScale(c.scale);
        renderer->SetQuality(c.quality);
        renderer->GetWorldAABB();
        const TransformInfo& info = renderer->GetTransformInfo();
        EXPECT_EQ(info.transformType, c.type);
        EXPECT_FLOAT_EQ(info.invScale, c.invScale);
        EXPECT_FLOAT_EQ(info.worldMatrix[0], c.fullMatrix ? c.scale.x : 1.0f);
        EXPECT_FLOAT_EQ(info.worldMatrix[14], 5.0f);
        // Not skinned: the mesh's own box (grown by the shape's deltas), moved and scaled by the root.
        EXPECT_FALSE(renderer->IsAABBDirty());
        const AABB& own = shaped->GetBounds();
        ExpectBox(info.worldAABB, Vector3f(0, 0, 5) + Scale(c.scale, own.GetCenter()), Scale(c.scale, own.GetExtent()));
    }
}

TEST_F(SkinnedRendererTest, BlendShapeWeightsGrowOnFirstWriteAndReportWritesPastTheChannels)
{
    SkinnedMeshRenderer* renderer = PlaceSkinned("Shaped", FixtureMesh("blendshape.mesh"));
    ASSERT_EQ(renderer->GetBlendShapeCount(), 1u);
    EXPECT_EQ(renderer->GetBlendShapeWeight(0), 0.0f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(5), 0.0f);
    renderer->SetBlendShapeWeight(0, 150.0f);
    ASSERT_EQ(renderer->GetBlendShapeWeights().Size(), 1u);
    EXPECT_EQ(renderer->GetBlendShapeWeight(0), 150.0f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(1), 0.0f);
    renderer->SetBlendShapeWeight(1, 3.0f);
    EXPECT_TRUE(Logged("Array index (1) is out of bounds (size=1)"));
    EXPECT_EQ(renderer->GetBlendShapeWeights().Size(), 1u);
}

TEST_F(SkinnedRendererTest, StoredQualityOutsideTheBoneCountsReadsAsAutomatic)
{
    for (int stored : {0, 1, 2, 4, 3, -1, 8})
        EXPECT_EQ(SanitizeSkinQuality(stored), stored == 0 || stored == 1 || stored == 2 || stored == 4 ? stored : 0)
            << stored;
}

TEST_F(SkinnedRendererTest, TheListHoldsVisibleEnabledActiveRenderersInTheOrderTheyEntered)
{
    Mesh* mesh = FixtureMesh("skinned.mesh");
    SkinnedMeshRenderer* first = PlaceSkinned("First", mesh);
    SkinnedMeshRenderer* second = PlaceSkinned("Second", mesh);
    EXPECT_FALSE(first->IsInSkinnedList());
    first->BecameVisible();
    second->BecameVisible();
    ASSERT_TRUE(first->IsInSkinnedList() && second->IsInSkinnedList());
    EXPECT_TRUE(second->GetSkinAtNextDraw());
    SkinnedMeshRenderer::ListNode& head = SkinnedMeshRenderer::GetSkinnedList();
    EXPECT_EQ(head.previous->owner, first) << "walked from the back, the first to enter comes first";
    EXPECT_EQ(head.next->owner, second);

    // Disabled, it leaves the scene and so becomes invisible; seen again, it enters at the front.
    first->SetEnabled(false);
    EXPECT_FALSE(first->IsInSkinnedList());
    first->SetEnabled(true);
    first->UpdateSkinnedListMembership(true);
    EXPECT_FALSE(first->IsInSkinnedList());
    first->BecameVisible();
    EXPECT_EQ(head.next->owner, first);
    second->GetGameObjectPtr()->SetActive(false);
    EXPECT_FALSE(second->IsInSkinnedList());
    first->BecameInvisible();
    EXPECT_FALSE(first->IsInSkinnedList());
    EXPECT_FALSE(head.IsLinked());
}

TEST_F(SkinnedRendererTest, ADeletedMeshIsForgottenAndAChangedOneMarksTheData)
{
    Mesh* mesh = FixtureMesh("blendshape.mesh");
    SkinnedMeshRenderer* renderer = PlaceSkinned("Shaped", mesh);
    ASSERT_EQ(renderer->GetMesh(), mesh);
    mesh->NotifyUsers(kOnDidModifyMesh);
    EXPECT_TRUE(renderer->IsMeshDataDirty());
    DeleteObjectImmediately(mesh);
    EXPECT_EQ(renderer->GetMesh(), nullptr);
    EXPECT_EQ(renderer->GetBlendShapeCount(), 0u);
}

TEST_F(SkinnedRendererTest, BonesFromAnAnimatorBindOnUseAndUnbindOnItsReleaseEvent)
{
    SkinTestAnimation animation;
    SetIAnimation(&animation);
    Mesh* mesh = FixtureMesh("skinned.mesh");
    SkinnedMeshRenderer* renderer = PlaceSkinned("Animated", mesh);
    Matrix4x4f matrices[2];

    // Bind poses and bone name hashes differ in count: refused at every attempt (placing it tried once).
    const int placed = Count(messages, "Bones do not match bindpose.");
    EXPECT_GE(placed, 1);
    EXPECT_FALSE(renderer->GetBoneWorldMatrices(matrices, 2));
    EXPECT_FALSE(renderer->GetBoneWorldMatrices(matrices, 2));
    EXPECT_EQ(Count(messages, "Bones do not match bindpose."), placed + 2);

    mesh->SetBoneNameHashes({101, 100});
    auto* animator = static_cast<SkinTestAnimator*>(Add(*renderer->GetGameObjectPtr(), SkinTestAnimator::kClassID));
    ASSERT_TRUE(renderer->GetBoneWorldMatrices(matrices, 2));
    EXPECT_EQ(renderer->GetBoundAnimator(), animator);
    EXPECT_EQ(matrices[0][12], 10.0f);
    EXPECT_EQ(matrices[1][12], 0.0f);
    Matrix4x4f root, skinning[2];
    root.SetIdentity();
    ASSERT_TRUE(renderer->CalculateSkinningMatrices(root, skinning, 2));
    EXPECT_FLOAT_EQ(skinning[0][12], 10.0f);
    EXPECT_FLOAT_EQ(skinning[1][12], -1.0f); // bind pose 1 moves by -1

    animator->InvokeEvent(1);
    EXPECT_EQ(renderer->GetBoundAnimator(), animator);
    animator->InvokeEvent(3);
    EXPECT_EQ(renderer->GetBoundAnimator(), nullptr);
    EXPECT_TRUE(renderer->GetBoneIndexMap().Empty());
    ASSERT_TRUE(renderer->GetBoneWorldMatrices(matrices, 2));
    EXPECT_EQ(renderer->GetBoundAnimator(), animator);
    EXPECT_EQ(animation.maps, 2);

    // A destroyed animator unbinds the renderer, which keeps no pointer to it.
    Orvel::GameObject* owner = renderer->GetGameObjectPtr();
    for (int32_t i = 0; i < owner->GetComponentCount(); ++i)
        if (owner->GetComponentAtIndex(i) == animator)
            owner->RemoveComponentAtIndex(i);
    DeleteObjectImmediately(animator);
    EXPECT_EQ(renderer->GetBoundAnimator(), nullptr);
    EXPECT_FALSE(renderer->GetBoneWorldMatrices(matrices, 2));
}

TEST_F(SkinnedRendererTest, TheStoredFormReadsBackAndNamesItsFieldsAndVersion)
{
    SkinnedMeshRenderer* renderer = PlaceSkinned("Stored", FixtureMesh("blendshape.mesh"));
    renderer->SetQuality(2);
    renderer->SetUpdateWhenOffscreen(true);
    renderer->SetBlendShapeWeight(0, 42.0f);
    renderer->SetLocalBounds(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));
    std::vector<uint8_t> bytes;
    WriteObjectToMemory(*renderer, bytes, 0);
    SkinnedMeshRenderer* copy = PlaceSkinned("Copy", nullptr);
    ReadObjectFromMemory(*copy, bytes, 0);
    copy->FinishLoad(0);
    EXPECT_EQ(copy->GetQuality(), 2);
    EXPECT_TRUE(copy->GetUpdateWhenOffscreen());
    EXPECT_EQ(copy->GetMesh(), renderer->GetMesh());
    EXPECT_EQ(copy->GetBlendShapeWeight(0), 42.0f);
    ExpectBox(copy->GetLocalBounds(), Vector3f(1, 2, 3), Vector3f(4, 5, 6));
    EXPECT_FALSE(copy->IsAABBDirty());

    TypeTree tree;
    BuildTypeTree(*renderer, tree, 0);
    EXPECT_EQ(tree.m_Version, 2);
    const char* const own[] = {"m_Quality", "m_UpdateWhenOffscreen", "m_Mesh", "m_Bones", "m_BlendShapeWeights",
                               "m_RootBone", "m_AABB", "m_DirtyAABB"};
    ASSERT_GE(tree.GetChildCount(), std::size(own));
    const size_t first = tree.GetChildCount() - std::size(own);
    for (size_t i = 0; i < std::size(own); ++i)
        EXPECT_EQ(tree.GetChild(first + i).m_Name, own[i]);

    // A stored bone count other than 0, 1, 2 and 4 is read as automatic, with a warning: the byte that differs
    // between quality 2 and 4 is the quality's.
    renderer->SetQuality(4);
    std::vector<uint8_t> four;
    WriteObjectToMemory(*renderer, four, 0);
    ASSERT_EQ(four.size(), bytes.size());
    size_t at = 0;
    while (at < bytes.size() && bytes[at] == four[at])
        ++at;
    ASSERT_LT(at, bytes.size());
    bytes[at] = 3;
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_EQ(copy->GetQuality(), 0);
    EXPECT_TRUE(Logged("m_Quality 3 is not 0, 1, 2 or 4"));
}

TEST_F(SkinnedRendererTest, BlendShapeCurvesBindByExactChannelNameAndMapSerializedPaths)
{
    SkinnedMeshRenderer* renderer = PlaceSkinned("Shaped", FixtureMesh("blendshape.mesh"));
    IAnimationBinding* binding = GetAnimationBindingRegistry().GetCustomBinding(20);
    ASSERT_NE(binding, nullptr);
    struct Case
    {
        const char* attribute;
        bool parses, binds;
    } cases[] = {{"blendShape.shape", true, true}, {"blendShape.Shape", true, false}, {"blendshape.shape", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        GenericBinding generic;
        EXPECT_EQ(binding->ParseAttribute(c.attribute, generic), c.parses);
        if (!c.parses)
            continue;
        CurveTarget target;
        const int32_t valueClass = binding->BindValue(*renderer, generic, target);
        EXPECT_EQ(valueClass, c.binds ? kAnimationValueFloat : -1);
        if (!c.binds)
            continue;
        binding->SetFloatValue(target, 60.0f);
        EXPECT_EQ(renderer->GetBlendShapeWeight(0), 60.0f);
        EXPECT_EQ(binding->GetFloatValue(target), 60.0f);
        EXPECT_EQ(BlendShapeSerializedPathFromTarget(target), "m_BlendShapeWeights.Array.data[0]");
    }
    GenericBinding reference;
    reference.isPPtrCurve = 1;
    EXPECT_FALSE(binding->ParseAttribute("blendShape.shape", reference));
    struct PathCase
    {
        const char* path;
        const char* attribute;
    } paths[] = {{"m_BlendShapeWeights.Array.data[0]", "blendShape.shape"},
                 {"m_BlendShapeWeights.Array.data[1]", ""},
                 {"m_BlendShapeWeights.Array.data[-1]", ""},
                 {"m_BlendShapeWeights.Array.data[99999999999999999999]", ""},
                 {"m_Materials.Array.data[0]", ""}};
    for (const PathCase& p : paths)
        EXPECT_EQ(BlendShapeAttributeFromSerializedPath(*renderer, p.path), p.attribute) << p.path;
}
