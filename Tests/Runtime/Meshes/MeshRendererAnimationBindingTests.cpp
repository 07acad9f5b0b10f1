// Renderer curves bound by the animation registry: a renderer curve (class 25) found on a sprite renderer and
// then on a mesh renderer. Each kind has its own field table, so the mesh renderer, which has no colour, is
// never written at the sprite renderer's offset.
#include <gtest/gtest.h>

#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace
{
GenericBinding RendererCurve(const char* attribute)
{
    GenericBinding binding;
    binding.classID = 25;
    binding.attribute = AnimationNameHash(attribute);
    binding.path = 1;
    return binding;
}
} // namespace

TEST(MeshRendererAnimationBinding, RendererFieldTablesAreKeyedByTheFoundComponentsOwnClass)
{
    const char* spriteNames[] = {"Transform", "SpriteRenderer", nullptr};
    const char* meshNames[] = {"Transform", "MeshRenderer", nullptr};
    Orvel::GameObject* sprite = Orvel::CreateGameObjectWithComponents("Sprite", spriteNames);
    Orvel::GameObject* mesh = Orvel::CreateGameObjectWithComponents("Mesh", meshNames);
    AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    CurveTarget onSprite, onMesh, shadows;
    EXPECT_EQ(registry.BindFloatCurve(RendererCurve("m_Color.r"), *sprite->GetTransform(), onSprite),
              kAnimationValueFloat);
    EXPECT_EQ(registry.BindFloatCurve(RendererCurve("m_Color.r"), *mesh->GetTransform(), onMesh), -1);
    EXPECT_EQ(onMesh.target, nullptr);
    EXPECT_EQ(registry.BindFloatCurve(RendererCurve("m_CastShadows"), *mesh->GetTransform(), shadows),
              kAnimationValueBool);
    EXPECT_NE(registry.FindClassFieldTable(212), nullptr);
    EXPECT_NE(registry.FindClassFieldTable(23), nullptr);
    EXPECT_EQ(registry.FindClassFieldTable(25), nullptr);
    EXPECT_TRUE(SetCurveTargetFloatValue(onSprite, 0.5f));
    EXPECT_EQ(static_cast<SpriteRenderer*>(onSprite.target)->GetColor().r, 0.5f);
    Orvel::DestroyGameObjectHierarchy(*sprite);
    Orvel::DestroyGameObjectHierarchy(*mesh);
}
