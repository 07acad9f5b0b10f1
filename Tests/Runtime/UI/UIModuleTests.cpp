// The canvas module's registration and its two default materials.
#include "Runtime/Objects/Object.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "Tests/Runtime/UI/UITestSupport.h"

using namespace uitest;

class UIModuleTest : public UITest
{
};

TEST_F(UIModuleTest, TheFourClassesAreRegisteredUnderTheirNamesAndBases)
{
    struct Case
    {
        int32_t classID;
        const char* name;
        int32_t base;
    };
    const Case cases[] = {{222, "CanvasRenderer", 2}, {223, "Canvas", 8}, {224, "RectTransform", 4}, {225, "CanvasGroup", 8}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Object::ClassIDOfName(c.name), c.classID) << c.name;
        EXPECT_TRUE(Object::IsDerivedFrom(c.classID, c.base)) << c.name;
    }
}

TEST_F(UIModuleTest, TheDefaultMaterialsAreMadeOnceAndKeptEvenWithoutTheirShaders)
{
    Orvel::Material* image = Canvas::GetDefaultCanvasMaterial();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Canvas::GetDefaultCanvasMaterial(), image);
    Orvel::Material* text = Canvas::GetDefaultCanvasTextMaterial();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text, image);
    EXPECT_STREQ(image->GetName(), "Default UI Material");
    EXPECT_STREQ(text->GetName(), "Default Text Material");
    EXPECT_EQ(image->GetHideFlags(), 13u);
}
