// The renderer's animation bindings as the registry hands them out: material slots set through
// "m_Materials.Array.data[N]" (negative and overflowing numbers refused), and material properties written into the
// renderer's property block through "material.NAME[.C]" (its kinds and components, the 28-bit property ids, the
// shape error, and reads that fall through the materials in order).
#include <string>

#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Rendering/RendererAnimationBinding.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"
#include "Tests/Runtime/Rendering/LightTestSupport.h"
#include "Tests/Runtime/Rendering/OwnedMaterials.h"
#include "Tests/Runtime/Rendering/TestRenderer.h"

using namespace renderingtest;

namespace
{
const char kColorShader[] = "Shader \"Test/Colored\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) "
                            "_Glow (\"Glow\", Float) = 0.5 } SubShader { Pass { Color [_Color] } } }";
const char kBareShader[] = "Shader \"Test/Bare\" { SubShader { Pass { } } }";

// Shaders are parsed for the recording device the light fixture installs.
class RendererBindingTest : public LightTest
{
protected:
    void TearDown() override
    {
        // The shaders' device programs go while the recording device is still there.
        m_Materials.DeleteAll();
        LightTest::TearDown();
    }
    static IAnimationBinding& Binding(int32_t type)
    {
        IAnimationBinding* binding = GetAnimationBindingRegistry().GetCustomBinding(type);
        EXPECT_NE(binding, nullptr);
        return *binding;
    }
    static bool Parse(int32_t type, const std::string& path, bool reference, GenericBinding& out)
    {
        out = GenericBinding();
        out.isPPtrCurve = reference ? 1 : 0;
        return Binding(type).ParseAttribute(path, out);
    }
    Orvel::Material* Material(const char* shader) { return m_Materials.Add(shader); }
    TestRenderer* RendererWith(std::initializer_list<Orvel::Material*> materials)
    {
        TestRenderer* renderer = NewRenderer();
        renderer->SetMaterialCount(int(materials.size()));
        int slot = 0;
        for (Orvel::Material* material : materials)
            renderer->SetMaterial(material, slot++);
        return renderer;
    }
    // Parses and binds the property path on the renderer.
    CurveTarget BindProperty(TestRenderer& renderer, const std::string& path)
    {
        GenericBinding binding;
        EXPECT_TRUE(Parse(kRendererMaterialPropertyBindingType, path, false, binding)) << path;
        CurveTarget target;
        EXPECT_EQ(Binding(kRendererMaterialPropertyBindingType).BindValue(renderer, binding, target), kAnimationValueFloat);
        return target;
    }
    static uint32_t Bound(const CurveTarget& target) { return uint32_t(reinterpret_cast<uintptr_t>(target.address)); }

    OwnedMaterials m_Materials;
};
} // namespace

TEST_F(RendererBindingTest, MaterialSlotPathsBindTheSlotAndRefuseWhatIsNotANumber)
{
    GenericBinding binding;
    ASSERT_TRUE(Parse(kRendererMaterialReferenceBindingType, "m_Materials.Array.data[2]", true, binding));
    EXPECT_EQ(binding.attribute, 2u);
    for (const char* refused : {"m_Materials.Array.data[-1]", "m_Materials.Array.data[-7]", "m_Materials.Array.data[]",
                                "m_Materials.Array.data[4294967298]", "m_Materials.Array.data[2147483648]",
                                "m_Materials.Array.data[+3]", "m_Materials.Array.data[3", "m_Materials.data[3]", ""})
        EXPECT_FALSE(Parse(kRendererMaterialReferenceBindingType, refused, true, binding)) << refused;
    // Only object-reference curves.
    EXPECT_FALSE(Parse(kRendererMaterialReferenceBindingType, "m_Materials.Array.data[1]", false, binding));
}

TEST_F(RendererBindingTest, SettingASlotBeyondTheRenderersMaterialsChangesNothing)
{
    Orvel::Material* a = Material(kBareShader);
    Orvel::Material* b = Material(kBareShader);
    Orvel::Material* c = Material(kBareShader);
    TestRenderer* renderer = RendererWith({a, b});
    IAnimationBinding& binding = Binding(kRendererMaterialReferenceBindingType);
    GenericBinding parsed;
    CurveTarget target;
    ASSERT_TRUE(Parse(kRendererMaterialReferenceBindingType, "m_Materials.Array.data[2]", true, parsed));
    EXPECT_EQ(binding.BindValue(*renderer, parsed, target), Orvel::Material::kClassID);
    binding.SetPPtrValue(target, c->GetInstanceID());
    EXPECT_EQ(renderer->GetMaterialCount(), 2);
    EXPECT_EQ(binding.GetPPtrValue(target), 0);
    ASSERT_TRUE(Parse(kRendererMaterialReferenceBindingType, "m_Materials.Array.data[1]", true, parsed));
    binding.BindValue(*renderer, parsed, target);
    EXPECT_EQ(binding.GetPPtrValue(target), b->GetInstanceID());
    binding.SetPPtrValue(target, c->GetInstanceID());
    EXPECT_EQ(renderer->GetMaterial(1).GetInstanceID(), c->GetInstanceID());
    EXPECT_EQ(renderer->GetMaterial(0).GetInstanceID(), a->GetInstanceID());
}

TEST_F(RendererBindingTest, PropertyPathsParseIntoKindComponentAndHash)
{
    struct Case
    {
        const char* path;
        bool parses;
        uint32_t kind, component;
        const char* name;
    };
    const Case cases[] = {
        {"material._Color.a", true, kRendererPropertyColor, 3, "_Color"},
        {"material._Color.g", true, kRendererPropertyColor, 1, "_Color"},
        {"material._Offset.z", true, kRendererPropertyVector, 2, "_Offset"},
        {"material._Glow", true, kRendererPropertyFloat, 0, "_Glow"},
        {"material._Color.alpha", false, 0, 0, ""},
        {"material._Color.q", false, 0, 0, ""},
        {"material._Color.", false, 0, 0, ""},
        {"renderer._Color.a", false, 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        GenericBinding binding;
        ASSERT_EQ(Parse(kRendererMaterialPropertyBindingType, c.path, false, binding), c.parses) << c.path;
        if (!c.parses)
            continue;
        EXPECT_EQ(binding.attribute >> 30, c.kind) << c.path;
        EXPECT_EQ((binding.attribute >> 28) & 3u, c.component) << c.path;
        EXPECT_EQ(binding.attribute & 0x0FFFFFFFu, Vitrail::FastPropertyName::HashName(c.name)) << c.path;
    }
    GenericBinding reference;
    EXPECT_FALSE(Parse(kRendererMaterialPropertyBindingType, "material._Glow", true, reference));
}

TEST_F(RendererBindingTest, BindingFindsTheNamedPropertyAndAnUnknownHashGivesIdMinusOne)
{
    TestRenderer* renderer = RendererWith({Material(kColorShader)});
    const CurveTarget target = BindProperty(*renderer, "material._Color.a");
    EXPECT_EQ(Bound(target) & 0x0FFFFFFFu, uint32_t(Vitrail::FastPropertyName("_Color").index) & 0x0FFFFFFFu);
    EXPECT_EQ(Bound(target) >> 28, (kRendererPropertyColor << 2) | 3u);
    GenericBinding unknown;
    unknown.attribute = (kRendererPropertyFloat << 30) | (Vitrail::FastPropertyName::HashName("never seen anywhere") ^ 1u);
    CurveTarget unbound;
    EXPECT_EQ(Binding(kRendererMaterialPropertyBindingType).BindValue(*renderer, unknown, unbound), kAnimationValueFloat);
    EXPECT_EQ(Bound(unbound) & 0x0FFFFFFFu, 0x0FFFFFFFu);
}

TEST_F(RendererBindingTest, SetValuesGoToThePropertyBlockAndReadBack)
{
    TestRenderer* renderer = RendererWith({Material(kColorShader)});
    IAnimationBinding& binding = Binding(kRendererMaterialPropertyBindingType);
    const CurveTarget alpha = BindProperty(*renderer, "material._Color.a");
    const CurveTarget glow = BindProperty(*renderer, "material._Glow");
    const CurveTarget offsetY = BindProperty(*renderer, "material._Offset.y");
    // Before anything is set the materials answer.
    EXPECT_FLOAT_EQ(binding.GetFloatValue(glow), 0.5f);
    EXPECT_FLOAT_EQ(binding.GetFloatValue(alpha), 1.0f);
    EXPECT_EQ(renderer->GetCustomPropertiesHash(), 0u);
    binding.SetFloatValue(alpha, 0.25f);
    binding.SetFloatValue(glow, 2.0f);
    binding.SetFloatValue(offsetY, -3.0f);
    EXPECT_FLOAT_EQ(binding.GetFloatValue(alpha), 0.25f);
    EXPECT_FLOAT_EQ(binding.GetFloatValue(glow), 2.0f);
    EXPECT_FLOAT_EQ(binding.GetFloatValue(offsetY), -3.0f);
    const float* color = renderer->GetCustomProperties()->FindVector(Vitrail::FastPropertyName("_Color").index);
    ASSERT_NE(color, nullptr);
    EXPECT_FLOAT_EQ(color[3], 0.25f);
    EXPECT_NE(renderer->GetCustomPropertiesHash(), 0u);
    // The shared material is untouched.
    EXPECT_FLOAT_EQ(renderer->GetMaterial(0).Get()->GetFloat(Vitrail::FastPropertyName("_Glow").index), 0.5f);
}

TEST_F(RendererBindingTest, AFloatCurveOnAStoredVectorLogsTheShapeError)
{
    TestRenderer* renderer = RendererWith({Material(kColorShader)});
    IAnimationBinding& binding = Binding(kRendererMaterialPropertyBindingType);
    binding.SetFloatValue(BindProperty(*renderer, "material._Tint.x"), 1.0f);
    binding.SetFloatValue(BindProperty(*renderer, "material._Tint"), 7.0f);
    EXPECT_TRUE(Logged("The material property is different from already stored property."));
    EXPECT_EQ(renderer->GetCustomProperties()->FindFloat(Vitrail::FastPropertyName("_Tint").index), nullptr);
}

TEST_F(RendererBindingTest, ReadsFallThroughTheMaterialsInOrder)
{
    TestRenderer* renderer = RendererWith({Material(kBareShader), nullptr, Material(kColorShader)});
    const CurveTarget glow = BindProperty(*renderer, "material._Glow");
    EXPECT_FLOAT_EQ(Binding(kRendererMaterialPropertyBindingType).GetFloatValue(glow), 0.5f);
    const CurveTarget missing = BindProperty(*renderer, "material._Missing");
    EXPECT_FLOAT_EQ(Binding(kRendererMaterialPropertyBindingType).GetFloatValue(missing), 0.0f);
}
