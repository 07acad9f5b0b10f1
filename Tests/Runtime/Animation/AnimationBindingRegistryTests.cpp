// The property binding registry on real game objects: field kinds from type trees, behaviour fields, the
// active flag, custom bindings, and the script tables' callback list leaving the class tables.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Objects/GlobalCallbacks.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"

namespace
{
GenericBinding Curve(uint16_t classID, const char* attribute, uint32_t path = 1, uint8_t customType = 0)
{
    GenericBinding binding;
    binding.classID = classID;
    binding.attribute = AnimationNameHash(attribute);
    binding.path = path;
    binding.customType = customType;
    return binding;
}

struct BindingScene
{
    std::vector<Orvel::GameObject*> objects;
    Orvel::GameObject& Make(const char* name, const char* component)
    {
        const char* names[] = {"Transform", component, nullptr};
        objects.push_back(Orvel::CreateGameObjectWithComponents(name, names));
        return *objects.back();
    }
    ~BindingScene()
    {
        for (Orvel::GameObject* object : objects)
            Orvel::DestroyGameObjectHierarchy(*object);
    }
};

class RecordingBinding final : public IAnimationBinding
{
public:
    float GetFloatValue(const CurveTarget&) const override { return 0.5f; }
    void SetFloatValue(const CurveTarget&, float value) const override { last = value; }
    void SetPPtrValue(const CurveTarget&, int32_t) const override {}
    int32_t GetPPtrValue(const CurveTarget&) const override { return 0; }
    int32_t BindValue(Object&, const GenericBinding& binding, CurveTarget& target) const override
    {
        if (binding.attribute != AnimationNameHash("wanted"))
            return -1;
        target.address = reinterpret_cast<void*>(intptr_t(3));
        return kAnimationValueFloat;
    }
    mutable float last = 0.0f;
};
} // namespace

TEST(AnimationBindingRegistry, FieldKindsComeFromTypeNamesAndFlags)
{
    struct Case
    {
        const char* type;
        uint32_t flags;
        int32_t kind;
    } cases[] = {{"float", 0, 5}, {"bool", 0, 6}, {"UInt8", 0x100, 6}, {"UInt8", 0, 0}, {"float", 0x800000, 0},
                 {"int", 0, 0}};
    for (const Case& c : cases)
    {
        TypeTree node;
        node.m_Type = c.type;
        node.m_MetaFlag = c.flags;
        EXPECT_EQ(ClassifyBindableField(node), c.kind) << c.type << " " << c.flags;
    }
}

// A float curve on a behaviour's enabled byte (flagged as a bool) binds as a bool and writes 0 or 1; a name the
// component lacks binds nothing. (Float fields are written in the renderer tests.)
TEST(AnimationBindingRegistry, FloatCurvesBindBoolFieldsOfComponentsAndWriteThem)
{
    BindingScene scene;
    Orvel::GameObject& animated = scene.Make("Animated", "Animation");
    AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    CurveTarget enabled, missing;
    ASSERT_EQ(registry.BindFloatCurve(Curve(111, "m_Enabled"), *animated.GetTransform(), enabled), kAnimationValueBool);
    EXPECT_EQ(enabled.kind, CurveTarget::kBoolField);
    EXPECT_EQ(registry.BindFloatCurve(Curve(111, "m_NoSuchField"), *animated.GetTransform(), missing), -1);
    EXPECT_EQ(missing.kind, CurveTarget::kUnbound);
    EXPECT_EQ(missing.target, nullptr);
    EXPECT_TRUE(SetCurveTargetFloatValue(enabled, 0.0005f));
    EXPECT_FALSE(SetCurveTargetFloatValue(enabled, 0.0f));
    EXPECT_FALSE(static_cast<Animation*>(enabled.target)->GetEnabled());
    EXPECT_EQ(GetCurveTargetFloatValue(enabled), 0.0f);
    EXPECT_TRUE(SetCurveTargetFloatValue(enabled, -0.5f));
    EXPECT_EQ(GetCurveTargetFloatValue(enabled), 1.0f);
}

TEST(AnimationBindingRegistry, TheActiveFlagBindsBelowTheRootOnlyAndSwitchesBeyondAThousandth)
{
    BindingScene scene;
    Orvel::GameObject& object = scene.Make("Child", "Animation");
    AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    CurveTarget root, child;
    EXPECT_EQ(registry.BindFloatCurve(Curve(1, "m_IsActive", 0), *object.GetTransform(), root), -1);
    ASSERT_EQ(registry.BindFloatCurve(Curve(1, "m_IsActive", 5), *object.GetTransform(), child), kAnimationValueBool);
    EXPECT_EQ(child.kind, CurveTarget::kGameObjectActive);
    EXPECT_EQ(registry.BindFloatCurve(Curve(1, "m_Layer", 5), *object.GetTransform(), root), -1);
    EXPECT_FALSE(SetCurveTargetFloatValue(child, 0.0005f));
    EXPECT_FALSE(object.IsSelfActive());
    SetCurveTargetFloatValue(child, -0.002f);
    EXPECT_TRUE(object.IsSelfActive());
    EXPECT_EQ(GetCurveTargetFloatValue(child), 1.0f);
}

TEST(AnimationBindingRegistry, TheSecondCallbackListDropsScriptTablesAndKeepsClassTables)
{
    BindingScene scene;
    Orvel::GameObject& animated = scene.Make("Animated", "Animation");
    AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    CurveTarget enabled;
    EXPECT_EQ(registry.BindFloatCurve(Curve(111, "m_Enabled"), *animated.GetTransform(), enabled), kAnimationValueBool);
    ASSERT_NE(registry.FindClassFieldTable(111), nullptr);
    GetGlobalCallbacks()[1].Invoke();
    EXPECT_EQ(registry.GetScriptFieldTableCount(), 0u);
    EXPECT_NE(registry.FindClassFieldTable(111), nullptr);
}

TEST(AnimationBindingRegistry, CustomBindingsBindThroughTheRegisteredTypeAndLeaveARefusedTargetAlone)
{
    BindingScene scene;
    Orvel::GameObject& sprite = scene.Make("Animated", "Animation");
    AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    RecordingBinding binding;
    IAnimationBinding* previous = registry.GetCustomBinding(22);
    RegisterAnimationBinding(registry, 111, 22, &binding);
    CurveTarget bound, refused;
    refused.kind = 99;
    EXPECT_EQ(registry.BindFloatCurve(Curve(111, "wanted", 1, 22), *sprite.GetTransform(), bound), kAnimationValueFloat);
    EXPECT_EQ(bound.kind, 22);
    EXPECT_EQ(bound.binding, &binding);
    EXPECT_EQ(registry.BindFloatCurve(Curve(111, "other", 1, 22), *sprite.GetTransform(), refused), -1);
    EXPECT_EQ(refused.kind, 99);
    EXPECT_EQ(registry.BindFloatCurve(Curve(4, "wanted", 1, 23), *sprite.GetTransform(), refused), -1);
    EXPECT_EQ(registry.BindPPtrCurve(Curve(111, "wanted", 1, 30), *sprite.GetTransform(), refused), -1);
    SetCurveTargetFloatValue(bound, 4.0f);
    EXPECT_EQ(binding.last, 4.0f);
    EXPECT_EQ(GetCurveTargetFloatValue(bound), 0.5f);
    registry.Unregister(22);
    if (previous != nullptr)
        RegisterAnimationBinding(registry, 25, 22, previous);
}
