// The texture widget: its drawn box leaving out an odd texture side's last pixel, snapping to an even size, the
// default shader looked up once, a shader change under a material changing nothing, the premultiplied test from
// the material's shader, and the quad's corners, texture coordinates and colour.
#include <gtest/gtest.h>

#include <limits>

#include "ScriptAPI/Texture2D.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Toolkits/UI/PexaTextureWidget.h"

namespace pexatexturewidgetcases
{
using managed::Ref;
using OrvelEngine::Rect;
using OrvelEngine::Vector4;

class PexaTextureWidgetTest : public pexatexttest::PexaTextTest
{
protected:
    void TearDown() override
    {
        DeleteObjectImmediately(marked);
        PexaTextTest::TearDown();
    }
    Ref<PexaTextureWidget> Widget(int32_t textureWidth, int32_t textureHeight)
    {
        Ref<PexaTextureWidget> widget = Make<PexaTextureWidget>("Picture");
        Ref<OrvelEngine::Texture2D> texture = managed::New<OrvelEngine::Texture2D>(textureWidth, textureHeight);
        widget->set_mainTexture(texture.Get());
        widget->width = textureWidth;
        widget->height = textureHeight;
        widget->pivot = PexaWidget::Pivot::BottomLeft;
        return widget;
    }
    // A material whose shader's name carries the premultiplied marker.
    Ref<OrvelEngine::Material> PremultipliedMaterial()
    {
        marked = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        marked->SetScriptAndReparse("Shader \"Pexa/Premultiplied Colored\" { SubShader { Pass { Color (1,1,1,1) } } }");
        Ref<OrvelEngine::Shader> script(reinterpret_cast<OrvelEngine::Shader*>(ScriptingWrapperFor(marked)));
        return managed::New<OrvelEngine::Material>(script.Get());
    }
    Shader* marked = nullptr;
};

TEST_F(PexaTextureWidgetTest, AnOddTextureSideLeavesOutItsLastPixelAndSnapsToEven)
{
    struct Case
    {
        int32_t w, h;
        Vector4 box;
        int32_t snappedW, snappedH;
    };
    for (const Case& c : {Case{101, 64, Vector4(0.0f, 0.0f, 100.0f, 64.0f), 102, 64},
                          Case{64, 33, Vector4(0.0f, 0.0f, 64.0f, 32.0f), 64, 34},
                          Case{64, 64, Vector4(0.0f, 0.0f, 64.0f, 64.0f), 64, 64}})
    {
        Ref<PexaTextureWidget> widget = Widget(c.w, c.h);
        const Vector4 box = widget->get_drawBox();
        EXPECT_FLOAT_EQ(box.x, c.box.x) << c.w;
        EXPECT_FLOAT_EQ(box.y, c.box.y) << c.w;
        EXPECT_FLOAT_EQ(box.z, c.box.z) << c.w;
        EXPECT_FLOAT_EQ(box.w, c.box.w) << c.w;
        widget->SnapToPixels();
        EXPECT_EQ(widget->width, c.snappedW);
        EXPECT_EQ(widget->height, c.snappedH);
    }
    // Without a texture the widget's own size stands in; drawArea cuts the box.
    Ref<PexaTextureWidget> bare = Make<PexaTextureWidget>("Bare");
    bare->width = 40;
    bare->height = 20;
    bare->pivot = PexaWidget::Pivot::BottomLeft;
    bare->drawArea = Vector4(0.5f, 0.0f, 1.0f, 0.5f);
    const Vector4 cut = bare->get_drawBox();
    EXPECT_FLOAT_EQ(cut.x, 20.0f);
    EXPECT_FLOAT_EQ(cut.w, 10.0f);
    bare->SnapToPixels();
    EXPECT_EQ(bare->width, 40) << "no texture: the size stays";
}

TEST_F(PexaTextureWidgetTest, AShaderChangeUnderAMaterialChangesNothingAndTheMarkerPremultiplies)
{
    Ref<PexaTextureWidget> widget = Widget(64, 64);
    EXPECT_EQ(widget->get_material(), nullptr);
    EXPECT_FALSE(widget->get_IsPremultiplied()) << "no material: never premultiplied";
    Ref<OrvelEngine::Material> material = PremultipliedMaterial();
    widget->set_material(material.Get());
    EXPECT_EQ(widget->pmaState, -1);
    EXPECT_TRUE(widget->get_IsPremultiplied());
    EXPECT_EQ(widget->get_shader().Get(), material->get_shader().Get()) << "the material's shader draws";
    widget->isChanged = false;
    Ref<OrvelEngine::Shader> other(reinterpret_cast<OrvelEngine::Shader*>(ScriptingWrapperFor(shader)));
    widget->set_shader(other.Get());
    EXPECT_EQ(widget->pmaState, 1) << "the cached test stays";
    EXPECT_FALSE(widget->isChanged) << "no redraw";
    EXPECT_EQ(widget->get_shader().Get(), material->get_shader().Get());

    // The quad: corners from the box, texture coordinates from uvRect, the colour at the final alpha,
    // premultiplied under the marked shader.
    widget->set_uvRect(Rect(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_TRUE(widget->isChanged);
    widget->color = OrvelEngine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    widget->effectiveAlpha = 0.5f;
    Ref<PexaList<OrvelEngine::Vector3>> verts = managed::New<PexaList<OrvelEngine::Vector3>>();
    Ref<PexaList<OrvelEngine::Vector2>> uvs = managed::New<PexaList<OrvelEngine::Vector2>>();
    Ref<PexaList<OrvelEngine::Color32>> cols = managed::New<PexaList<OrvelEngine::Color32>>();
    widget->FillGeometry(verts.Get(), uvs.Get(), cols.Get());
    ASSERT_EQ(verts->size, 4);
    EXPECT_EQ(verts->buffer->Data()[2], OrvelEngine::Vector3(64.0f, 64.0f, 0.0f));
    EXPECT_EQ(uvs->buffer->Data()[2], OrvelEngine::Vector2(0.5f, 1.0f));
    EXPECT_EQ(uvs->buffer->Data()[0], OrvelEngine::Vector2(0.0f, 0.0f));
    const OrvelEngine::Color32 c = cols->buffer->Data()[0];
    EXPECT_EQ(int(c.r), 127);
    EXPECT_EQ(int(c.g), 63);
    EXPECT_EQ(int(c.a), 127);

    // A stored draw area that is not a number gives no quad at all.
    widget->drawArea = Vector4(std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f, 1.0f);
    verts->Clear();
    widget->FillGeometry(verts.Get(), uvs.Get(), cols.Get());
    EXPECT_EQ(verts->size, 0);
}
} // namespace pexatexturewidgetcases
