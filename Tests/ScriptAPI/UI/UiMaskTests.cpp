// Masks and their stencil materials on real canvases: no copy without a mask, the ids of nested masks and their
// cap, masks that do not count, copies shared and destroyed with their last holder, clipping that follows a
// recalculation only, deferred destruction, the hidden mask graphic and whom a mask tells.
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertyNameToID.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiMask.h"
#include "ScriptAPI/UI/UiStencilMaterials.h"
#include "Tests/ScriptAPI/UI/UiGraphicTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Material;
using OrvelEngine::UI::UiImage;
using OrvelEngine::UI::UiMask;
using OrvelEngine::UI::UiObjectDestroyer;
using OrvelEngine::UI::UiStencilMaterials;
using namespace uitest;

class UiMaskTest : public uitest::UiGraphicTest
{
protected:
    void SetUp() override
    {
        UiGraphicTest::SetUp();
        uiMaterial = UiShaderMaterial(&uiShader);
    }
    void TearDown() override
    {
        uiMaterial = nullptr;
        lastMaskImage = nullptr;
        lastMask = nullptr;
        Frame();
        DeleteObjectImmediately(uiShader);  // its passes belong to the stand-in device
        UiGraphicTest::TearDown();
    }
    // A chain of n masked elements under the canvas (each with an image and a mask), the last one returned.
    // The last mask's image and mask are kept in lastMaskImage and lastMask.
    Orvel::GameObject* MaskChain(int n)
    {
        Orvel::GameObject* parent = canvas;
        for (int i = 0; i < n; ++i)
        {
            parent = Drawable("Mask", parent);
            lastMaskImage = Shaded(Add<UiImage>(parent));
            lastMask = Add<UiMask>(parent);
        }
        return parent;
    }
    Ref<UiImage> Shaded(Ref<UiImage> image)
    {
        image->set_Material(uiMaterial.Get());
        return image;
    }
    static float PropertyOf(Material* material, const char* property)
    {
        managed::Ref<System::String> name = System::String::New(property);
        auto* native = ScriptingObjectToNative<Orvel::Material>(reinterpret_cast<ScriptingObjectPtr>(material));
        const int id = PropertyNameToID(reinterpret_cast<ScriptingStringPtr>(name.Get()));
        return native != nullptr && native->HasProperty(id) ? native->GetFloat(id) : -1.0f;
    }
    static int32_t StencilOf(Material* material) { return int32_t(PropertyOf(material, "_Stencil")); }
    static int32_t CountOf(Material* copy)
    {
        UiStencilMaterials::EntryList* entries = UiStencilMaterials::Entries();
        for (int32_t i = 0; i < entries->get_Count(); ++i)
            if (entries->get_Item(i)->stencilMaterial.Get() == copy)
                return entries->get_Item(i)->refCount;
        return 0;
    }
    Orvel::GameObject* canvas = OverlayCanvas();
    Ref<Material> uiMaterial;
    Shader* uiShader = nullptr;
    Ref<UiImage> lastMaskImage;
    Ref<UiMask> lastMask;
};

TEST_F(UiMaskTest, AGraphicWithoutAMaskAboveDrawsWithItsOwnMaterial)
{
    Ref<UiImage> image = Shaded(Add<UiImage>(Drawable("Plain", canvas)));
    const int32_t before = UiStencilMaterials::Entries()->get_Count();
    EXPECT_EQ(image->get_Material().Get(), uiMaterial.Get());
    EXPECT_EQ(UiStencilMaterials::Entries()->get_Count(), before);
}

TEST_F(UiMaskTest, NestedEnabledMasksGiveIdsOneThreeAndTheCap)
{
    const std::pair<int, int32_t> cases[] = {{1, 1}, {2, 3}, {9, 255}};
    for (const auto& [masks, id] : cases)
    {
        Ref<UiImage> image = Shaded(Add<UiImage>(Drawable("Masked", MaskChain(masks))));
        Ref<Material> drawn = image->get_Material();
        EXPECT_EQ(StencilOf(drawn.Get()), id) << masks;
        EXPECT_NE(drawn->get_name()->ToUtf8().find(std::to_string(id)), std::string::npos);
    }
}

TEST_F(UiMaskTest, AMaskOnTheOwnObjectOrADisabledMaskDoesNotCount)
{
    Orvel::GameObject* own = Drawable("Own", canvas);
    Ref<UiImage> image = Shaded(Add<UiImage>(own));
    Add<UiMask>(own);
    EXPECT_EQ(image->EnclosingMaskDepth(), 0);
    EXPECT_EQ(image->get_Material().Get(), uiMaterial.Get());

    Orvel::GameObject* holder = MaskChain(1);
    Ref<UiImage> inner = Shaded(Add<UiImage>(Drawable("Inner", holder)));
    lastMask->set_enabled(false);
    EXPECT_EQ(inner->get_Material().Get(), uiMaterial.Get());
    EXPECT_TRUE(inner->underMask);
    EXPECT_EQ(inner->get_StencilDepth(), 0);
}

TEST_F(UiMaskTest, TwoImagesShareOneCopyThatDiesWithItsLastHolder)
{
    Orvel::GameObject* holder = MaskChain(1);
    Ref<UiImage> first = Shaded(Add<UiImage>(Drawable("First", holder)));
    Ref<UiImage> second = Shaded(Add<UiImage>(Drawable("Second", holder)));
    Ref<Material> copy = first->get_Material();
    EXPECT_EQ(second->get_Material().Get(), copy.Get());
    EXPECT_EQ(CountOf(copy.Get()), 2);
    first->set_enabled(false);
    EXPECT_EQ(CountOf(copy.Get()), 1);
    second->set_enabled(false);
    EXPECT_EQ(CountOf(copy.Get()), 0);
}

TEST_F(UiMaskTest, ClearingClipByMasksWaitsForARecalculation)
{
    Orvel::GameObject* holder = MaskChain(1);
    Orvel::GameObject* element = Drawable("Masked", holder);
    Ref<UiImage> image = Shaded(Add<UiImage>(element));
    ASSERT_EQ(StencilOf(image->get_Material().Get()), 1);
    image->set_ClipByMasks(false);
    EXPECT_EQ(StencilOf(image->get_Material().Get()), 1);
    image->ParentMaskChanged();
    EXPECT_EQ(image->get_Material().Get(), uiMaterial.Get());
}

TEST_F(UiMaskTest, DestroyingByPlayModeDetachesAndDefersWhilePlayingOrDestroysAtOnce)
{
    Orvel::GameObject* child = Drawable("Child", canvas);
    Ref<OrvelEngine::GameObject> script =
        managed::Ref<OrvelEngine::GameObject>(reinterpret_cast<OrvelEngine::GameObject*>(ScriptingWrapperFor(child)));
    const bool playing = OrvelEngine::Application::get_isPlaying();
    UiObjectDestroyer::DestroyByPlayMode(script.Get());
    if (playing)
    {
        EXPECT_EQ(child->GetTransform()->GetParent(), nullptr);
        EXPECT_TRUE(OrvelEngine::Object::op_Implicit(script.Get()));
    }
    else
        EXPECT_FALSE(OrvelEngine::Object::op_Implicit(script.Get()));
    UiObjectDestroyer::DestroyByPlayMode(nullptr);  // none: nothing
}

TEST_F(UiMaskTest, AHiddenMaskGraphicWritesNoColourAndStillClipsItsChildren)
{
    Orvel::GameObject* holder = MaskChain(1);
    Ref<UiImage> child = Shaded(Add<UiImage>(Drawable("Child", holder)));
    Ref<UiImage> maskImage = lastMaskImage;
    Ref<UiMask> mask = lastMask;
    mask->set_drawMaskGraphic(false);
    Ref<Material> drawn = maskImage->get_MaterialForRendering();
    EXPECT_EQ(PropertyOf(drawn.Get(), "_ColorMask"), 0.0f);
    EXPECT_EQ(StencilOf(child->get_Material().Get()), 1);
    EXPECT_TRUE(NativeRenderer(holder)->GetIsMask());
}

TEST_F(UiMaskTest, AMaskTellsTheMaskablesBelowButNotThoseBesideIt)
{
    Orvel::GameObject* holder = MaskChain(1);
    Ref<UiImage> child = Shaded(Add<UiImage>(Drawable("Child", holder)));
    Ref<UiImage> maskImage = lastMaskImage;
    Ref<UiMask> mask = lastMask;
    child->get_Material();
    maskImage->get_Material();
    ASSERT_FALSE(child->stencilDirty);
    ASSERT_FALSE(maskImage->stencilDirty);
    mask->BroadcastMaskState();
    EXPECT_TRUE(child->stencilDirty);
    EXPECT_FALSE(maskImage->stencilDirty);
}
} // namespace
