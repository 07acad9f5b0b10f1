// Binding and sampling on a hierarchy: layers take their weights from the top, a lone state writes in full,
// unusable curves drive nothing, rotations blend through the shorter way, and many states take the general path.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "Runtime/Animation/Legacy/LegacyBoundCurve.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Shaders/Material.h"
#include "Tests/Runtime/Animation/Legacy/LegacyAnimationFixture.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"

namespace
{
using legacytest::LegacyAnimationFixture;

class LegacyCurveBindingTest : public LegacyAnimationFixture
{
public:
    // Enables the state at that weight, leaving the others as they are.
    static AnimationState& Weigh(Animation& animation, const char* name, float weight, int32_t layer = 0)
    {
        AnimationState& state = *animation.GetState(name);
        state.SetLayer(layer);
        state.SetEnabled(true);
        state.SetWeightImmediate(weight, false);
        return state;
    }
};

TEST_F(LegacyCurveBindingTest, AHigherLayerTakesItsWeightFirstAndALoneStateWritesInFull)
{
    Orvel::GameObject& root = Make("Layered", "Animation");
    Animation& animation = Animate(root, {MoveClip("low", 10), MoveClip("high", 20)});
    Weigh(animation, "low", 1.0f);
    Weigh(animation, "high", 0.3f, 1);
    animation.Sample();
    EXPECT_NEAR(Position(root).x, 0.3f * 20 + 0.7f * 10, 1e-4f);

    animation.GetState("high")->Stop();
    Weigh(animation, "low", 0.5f);
    animation.Sample();
    EXPECT_NEAR(Position(root).x, 10.0f, 1e-5f);

    // Two states of one layer share it by their weights.
    Weigh(animation, "low", 1.0f, 1);
    Weigh(animation, "high", 1.0f, 1);
    animation.Sample();
    EXPECT_NEAR(Position(root).x, 15.0f, 1e-4f);
}

TEST_F(LegacyCurveBindingTest, OneKeyCurvesAndMissingPathsDriveNothingWhileTheRestAnimates)
{
    Orvel::GameObject& root = Make("Partial", "Animation");
    Orvel::GameObject& arm = Child(root, "Arm");
    AnimationClip* clip = Clip("name Reach\nwrap 2\nposition -\nkey 0.5 7 7 7\nposition Missing\nkey 0 1 1 1\nkey 1 1 1 1\n"
                               "position Arm\nkey 0 0 3 0\nkey 1 0 3 0\n");
    Animation& animation = Animate(root, {clip});
    Weigh(animation, "Reach", 1.0f);
    animation.Sample();
    EXPECT_EQ(Position(root).x, 0.0f);
    EXPECT_NEAR(Position(arm).y, 3.0f, 1e-5f);
    EXPECT_EQ(animation.GetBoundCurveCount(), 3u);
    EXPECT_EQ(animation.GetAnimatedChannels(), uint32_t(Orvel::kPositionChanged));
}

// Float curves of other attributes bind to fields by the component's type tree: one axis of the position (which
// still counts as an animated position), a component's enabled flag; an unknown field stays unbound.
TEST_F(LegacyCurveBindingTest, FloatCurvesBindFieldsByTypeTreeAndAPositionAxisStillMarksThePosition)
{
    Orvel::GameObject& root = Make("Fielded", "Animation");
    Orvel::GameObject& arm = Child(root, "Arm");
    std::string error;
    auto* armAnimation = static_cast<Animation*>(Orvel::AddComponent(arm, Animation::kClassID, nullptr, &error));
    ASSERT_NE(armAnimation, nullptr) << error;
    Animation& animation = Animate(root, {Clip("name Fields\nwrap 2\nfloat - 4 m_LocalPosition.x\nkey 0 2.5\nkey 1 2.5\n"
                                               "float Arm 111 m_Enabled\nkey 0 0\nkey 1 0\n"
                                               "float Arm 111 m_NoSuchField\nkey 0 1\nkey 1 1\n")});
    Weigh(animation, "Fields", 1.0f);
    animation.Sample();
    EXPECT_NEAR(Position(root).x, 2.5f, 1e-5f);
    EXPECT_FALSE(armAnimation->GetEnabled()) << "the bool field written through its type tree";
    EXPECT_EQ(animation.GetBoundCurveCount(), 3u);
    EXPECT_EQ(animation.GetAnimatedChannels(), uint32_t(Orvel::kPositionChanged));
}

// A blend-shape curve on a skinned renderer drives its channel's weight through the class's custom binding.
TEST_F(LegacyCurveBindingTest, BlendShapeCurvesDriveTheRenderersChannelWeights)
{
    std::ifstream in(std::string(ORVEL_MESH_FIXTURE_DIR) + "/blendshape.mesh", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Mesh* mesh = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    std::string error;
    ASSERT_TRUE(BuildMeshFromText(text.str(), *mesh, error)) << error;
    Orvel::GameObject& root = Make("Shaped", "Animation");
    auto* renderer = static_cast<SkinnedMeshRenderer*>(Orvel::AddComponent(root, SkinnedMeshRenderer::kClassID, nullptr, &error));
    ASSERT_NE(renderer, nullptr) << error;
    renderer->SetMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    Animation& animation = Animate(root, {Clip("name Shape\nwrap 2\nfloat - 137 blendShape.shape\nkey 0 60\nkey 1 60\n"
                                               "float - 137 blendShape.Shape\nkey 0 10\nkey 1 10\n")});
    Weigh(animation, "Shape", 1.0f);
    animation.Sample();
    EXPECT_NEAR(renderer->GetBlendShapeWeight(0), 60.0f, 1e-4f) << "the channel's exact name binds; another case does not";
    DeleteObjectImmediately(mesh);
}

TEST_F(LegacyCurveBindingTest, ADestroyedTargetMakesTheNextSampleRebind)
{
    Orvel::GameObject& root = Make("Rebound", "Animation");
    Orvel::GameObject& arm = Child(root, "Arm");
    Animation& animation =
        Animate(root, {Clip("name Lift\nwrap 2\nposition Arm\nkey 0 0 2 0\nkey 1 0 2 0\nposition -\nkey 0 4 0 0\nkey 1 4 0 0\n")});
    Weigh(animation, "Lift", 1.0f);
    animation.Sample();
    EXPECT_NEAR(Position(arm).y, 2.0f, 1e-5f);
    Orvel::DestroyGameObjectHierarchy(arm);
    root.QueryComponent<Orvel::Transform>()->SetLocalPosition(Vector3f(0, 0, 0));
    animation.Sample();
    EXPECT_NEAR(Position(root).x, 4.0f, 1e-5f);
}

TEST_F(LegacyCurveBindingTest, OppositeRotationsBlendTheShortWay)
{
    Orvel::GameObject& root = Make("Turned", "Animation");
    const float h = std::sqrt(0.5f);
    const std::string q = std::to_string(h) + " 0 0 " + std::to_string(h);
    const std::string minusQ = std::to_string(-h) + " 0 0 " + std::to_string(-h);
    Animation& animation = Animate(root, {Clip("name A\nwrap 2\nrotation -\nkey 0 " + q + "\nkey 1 " + q + "\n"),
                                          Clip("name B\nwrap 2\nrotation -\nkey 0 " + minusQ + "\nkey 1 " + minusQ + "\n")});
    Weigh(animation, "A", 1.0f);
    Weigh(animation, "B", 1.0f);
    animation.Sample();
    const Quaternionf r = root.QueryComponent<Orvel::Transform>()->GetLocalRotation();
    EXPECT_NEAR(std::fabs(r.x), h, 1e-4f);
    EXPECT_NEAR(std::fabs(r.w), h, 1e-4f);
    EXPECT_GT(r.x * r.w, 0.0f);
}

TEST_F(LegacyCurveBindingTest, ThirtyThreeWeightedStatesBlendOnTheGeneralPath)
{
    Orvel::GameObject& root = Make("Crowded", "Animation");
    std::vector<AnimationClip*> clips;
    for (int i = 0; i < 33; ++i)
        clips.push_back(MoveClip(("s" + std::to_string(100 + i)).c_str(), float(i)));
    Animation& animation = Animate(root, clips);
    for (int i = 0; i < 33; ++i)
        Weigh(animation, ("s" + std::to_string(100 + i)).c_str(), 1.0f);
    animation.Sample();
    EXPECT_NEAR(Position(root).x, 16.0f, 1e-3f);  // the mean of 0..32
}

// Material curves write the renderer's own copy of its material; a slot past its materials writes nothing, and
// a negative slot binds nothing at all.
TEST_F(LegacyCurveBindingTest, MaterialCurvesWriteTheRenderersOwnMaterialAndBadSlotsWriteNothing)
{
    Orvel::GameObject& root = Make("Tinted");
    std::string error;
    Orvel::AddComponent(root, 23, nullptr, &error);
    Orvel::Material* material = Orvel::Material::NewMaterial(0, kMemShader);
    const Vitrail::FastPropertyName color("_Color");
    material->GetSavedProperties().m_Colors[color] = ColorRGBAf(1, 1, 1, 1);
    auto* renderer = dynamic_cast<Renderer*>(root.FindComponentByClass(25));
    ASSERT_NE(renderer, nullptr) << error;
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Orvel::Material>(material), 0);
    Animation& animation = Animate(root, {Clip("name Tint\nwrap 2\nfloat - 21 [0]._Color.r\nkey 0 0.25\nkey 1 0.25\n"
                                               "float - 21 [1]._Color.g\nkey 0 0.5\nkey 1 0.5\n"
                                               "float - 21 [-1]._Color.b\nkey 0 0.5\nkey 1 0.5\n"
                                               "float - 21 _Color.a\nkey 0 0.75\nkey 1 0.75\n")});
    Weigh(animation, "Tint", 1.0f);
    animation.Sample();
    Orvel::Material* own = renderer->GetMaterialInstance(0, true);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, material);
    EXPECT_EQ(*own->GetSavedProperties().FindColor(color), ColorRGBAf(0.25f, 1, 1, 0.75f));
    EXPECT_EQ(*material->GetSavedProperties().FindColor(color), ColorRGBAf(1, 1, 1, 1));
    DeleteObjectImmediately(material);
}

// A float curve on a sprite reference field binds by the renderer's type tree, so it counts as bound, but writes
// nothing: a float is no object reference.
TEST_F(LegacyCurveBindingTest, AFloatCurveOnASpriteReferenceBindsAndWritesNothing)
{
    Orvel::GameObject& root = Make("Badge", "SpriteRenderer");
    auto* renderer = static_cast<SpriteRenderer*>(root.FindComponentByClass(SpriteRenderer::kClassID));
    ASSERT_NE(renderer, nullptr);
    const int32_t sprite = renderer->GetSprite();
    Animation& animation = Animate(root, {Clip("name Swap\nwrap 2\nfloat - 212 m_Sprite\nkey 0 5\nkey 1 5\n"
                                               "float - 212 m_NoSuchSprite\nkey 0 5\nkey 1 5\n")});
    Weigh(animation, "Swap", 1.0f);
    animation.Sample();
    ASSERT_EQ(animation.GetBoundCurveCount(), 2u);
    EXPECT_EQ(animation.GetBoundCurveKind(0), kLegacySpriteReference);
    EXPECT_EQ(animation.GetBoundCurveKind(1), kLegacyUnbound);
    EXPECT_EQ(renderer->GetSprite(), sprite);
}

// A curve that switches its own object off deactivates the component mid-pass: the bindings after it are still
// walked safely and the component drops them once the pass is over.
TEST_F(LegacyCurveBindingTest, ACurveThatSwitchesItsOwnObjectOffEndsThePassSafely)
{
    Orvel::GameObject& root = Make("Vanishing", "Animation");
    Orvel::GameObject& arm = Child(root, "Arm");
    Animation& animation = Animate(root, {Clip("name Vanish\nwrap 2\nfloat - 1 m_IsActive\nkey 0 0\nkey 1 0\n"
                                               "float Arm 1 m_IsActive\nkey 0 0\nkey 1 0\n")});
    Weigh(animation, "Vanish", 1.0f);
    animation.Sample();
    EXPECT_FALSE(root.IsSelfActive());
    EXPECT_FALSE(arm.IsSelfActive());
    EXPECT_EQ(animation.GetBoundCurveCount(), 0u);
    EXPECT_FALSE(animation.IsPlayingAny());
}

TEST(LegacyBindingHash, IsTheElfHashOfPathAndAttributeAndNeverBelowTwo)
{
    // "a": 0x61; "b": 0x62; the path and attribute hashes meet through 4.
    EXPECT_EQ(LegacyBindingHash("a", "b"), (0x61u ^ 4u ^ 0x62u));
    EXPECT_EQ(LegacyBindingHash("", "\x04"), 2u);   // 0 ^ 4 ^ 4 = 0, raised to 2
    // Bytes above 127 count as negative: the hash stays defined in unsigned arithmetic.
    EXPECT_NE(LegacyBindingHash("\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8", "m_LocalPosition"), 0u);
}
} // namespace
