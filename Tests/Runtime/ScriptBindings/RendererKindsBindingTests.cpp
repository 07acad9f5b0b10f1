// Line, trail, sprite and particle-system renderers as scripts reach them, through the Renderer members: the
// line's and trail's classes have no script class of their own, so their components come out as Renderers; each
// kind answers its materials, sorting and bounds as the mesh renderer does (a trail's bounds hold its width).
#include "Runtime/Meshes/LineRenderer.h"
#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Meshes/TrailRenderer.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Sprites/Sprite.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Sprite.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;

class RendererKindsBindingTest : public scripttest::ScriptComponentTest
{
protected:
    template <class T>
    static Ref<T> Wrap(Object* native)
    {
        return Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(native)));
    }
    // The game object's renderer as a script finds it by the Renderer type.
    static Ref<Script::Renderer> ScriptRenderer(Orvel::GameObject* gameObject)
    {
        return Wrap<Script::GameObject>(gameObject)->GetComponent<Script::Renderer>();
    }
    static Orvel::GameObject* NewWith(const char* name, const char* component)
    {
        const char* const components[] = {"Transform", component, nullptr};
        return Orvel::CreateGameObjectWithComponents(name, components);
    }
    // Materials, sorting and a bounds read work on any renderer kind.
    void ExpectRendererMembers(Orvel::GameObject* gameObject)
    {
        Ref<Script::Renderer> renderer = ScriptRenderer(gameObject);
        ASSERT_NE(renderer, nullptr);
        Renderer* native = gameObject->QueryComponent<Renderer>();
        Orvel::Material* shared = Orvel::Material::CreateMaterial(nullptr, 0);
        Ref<Script::Material> material = Wrap<Script::Material>(shared);
        Ref<managed::Array<Script::Material>> two = managed::Array<Script::Material>::New(2);
        (*two)[0] = material;
        (*two)[1] = material;
        renderer->set_sharedMaterials(two);
        EXPECT_EQ(native->GetMaterialCount(), 2);
        EXPECT_EQ(renderer->get_sharedMaterial()->GetInstanceID(), material->GetInstanceID());
        Ref<Script::Material> own = renderer->get_material();
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own->GetInstanceID(), material->GetInstanceID()) << "a copy of its own";
        EXPECT_EQ(native->GetMaterial(1).GetInstanceID(), material->GetInstanceID()) << "the second slot stays shared";
        renderer->set_sortingOrder(-7);
        EXPECT_EQ(renderer->get_sortingOrder(), -7);
        EXPECT_EQ(native->GetSortingOrder(), -7);
        renderer->get_bounds();
    }
};

TEST_F(RendererKindsBindingTest, EveryKindIsAScriptRendererWithMaterialsAndSorting)
{
    for (const char* kind : {"LineRenderer", "TrailRenderer", "SpriteRenderer", "ParticleSystemRenderer"})
    {
        SCOPED_TRACE(kind);
        Orvel::GameObject* gameObject = NewWith(kind, kind);
        ASSERT_NE(gameObject->QueryComponent<Renderer>(), nullptr);
        ExpectRendererMembers(gameObject);
    }
    // The two with script classes of their own come out as those.
    Ref<Script::Renderer> sprite = ScriptRenderer(NewWith("Sprite", "SpriteRenderer"));
    EXPECT_TRUE(managed::Is<Script::SpriteRenderer>(sprite.Get()));
    Ref<Script::Renderer> particles = ScriptRenderer(NewWith("Particles", "ParticleSystemRenderer"));
    EXPECT_TRUE(managed::Is<Script::ParticleSystemRenderer>(particles.Get()));
    Ref<Script::Renderer> line = ScriptRenderer(NewWith("Line", "LineRenderer"));
    EXPECT_EQ(line->GetClass(), Script::Renderer::Class()) << "the nearest exposed ancestor";
}

TEST_F(RendererKindsBindingTest, BoundsOfALineATrailAndASprite)
{
    Orvel::GameObject* lineObject = NewWith("Line", "LineRenderer");
    LineRenderer* line = lineObject->QueryComponent<LineRenderer>();
    const Vector3f points[3] = {Vector3f(-1, 0, 4), Vector3f(0, 2, 4), Vector3f(3, 1, 6)};
    line->SetPositions(points, 3);
    Script::Bounds bounds = ScriptRenderer(lineObject)->get_bounds();
    EXPECT_FLOAT_EQ(bounds.get_center().x, 1.0f);
    EXPECT_FLOAT_EQ(bounds.get_center().y, 1.0f);
    EXPECT_FLOAT_EQ(bounds.get_extents().z, 1.0f);

    // A trail moving along x from 0 to 2: its bounds reach half its width (1) above and below the points.
    Orvel::GameObject* trailObject = NewWith("Trail", "TrailRenderer");
    TrailRenderer* trail = trailObject->QueryComponent<TrailRenderer>();
    trail->SetWidths(2.0f, 2.0f);
    RunFrame(0.1);
    trail->UpdateRenderer();
    trailObject->GetTransform()->SetPosition(Vector3f(2, 0, 0));
    RunFrame(0.1);
    trail->UpdateRenderer();
    ASSERT_EQ(trail->GetPointCount(), 2);
    bounds = ScriptRenderer(trailObject)->get_bounds();
    EXPECT_NEAR(bounds.get_extents().y, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.get_center().x, 1.0f, 1e-5f);

    // A 64 x 32 pixel sprite at 32 pixels a unit: two units by one around the object.
    Orvel::GameObject* spriteObject = NewWith("Sprite", "SpriteRenderer");
    spriteObject->GetTransform()->SetPosition(Vector3f(5, 0, 0));
    Sprite* sprite =
        static_cast<Sprite*>(Object::CreateObjectByClassID(Sprite::kClassID, 0, kMemTexture, kCreateObjectDefault));
    sprite->SetRect(Rectf(0, 0, 64, 32));
    sprite->SetPixelsToUnits(32.0f);
    Wrap<Script::SpriteRenderer>(spriteObject->QueryComponent<SpriteRenderer>())->set_sprite(Wrap<Script::Sprite>(sprite).Get());
    bounds = ScriptRenderer(spriteObject)->get_bounds();
    EXPECT_FLOAT_EQ(bounds.get_center().x, 5.0f);
    EXPECT_FLOAT_EQ(bounds.get_extents().x, 1.0f);
    EXPECT_FLOAT_EQ(bounds.get_extents().y, 0.5f);
    Orvel::DestroyObjectFully(spriteObject, false);
    DeleteObjectImmediately(sprite);
}
} // namespace
