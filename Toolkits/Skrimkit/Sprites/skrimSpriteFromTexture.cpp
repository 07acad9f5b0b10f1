#include "Toolkits/Skrimkit/Sprites/skrimSpriteFromTexture.h"

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Sprites/skrimCollectionBuilder.h"
#include "Toolkits/Skrimkit/Sprites/skrimOwnMesh.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Rect;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using System::String;

ORVEL_DEFINE_CLASS(skrimSpriteFromTexture, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "",
                   "skrimSpriteFromTexture")
{
}

namespace
{
constexpr int32_t kGeneratedObjectHideFlags = 4;    // not saved
constexpr int32_t kGeneratedMaterialHideFlags = 6;  // hidden and not saved
} // namespace

void skrimSpriteFromTexture::Ctor()
{
    sizeSettings = managed::New<skrimCollectionSize>();
    anchor = skrimSpriteAnchor::Center;
}

Ref<skrimBaseSprite> skrimSpriteFromTexture::get_Sprite()
{
    if (cachedSprite == nullptr)
    {
        Ref<OrvelEngine::GameObject> owner = get_gameObject();
        cachedSprite = owner->GetComponent<skrimBaseSprite>();
        if (cachedSprite == nullptr)
        {
            OrvelEngine::Debug::Log("Sprite from texture: the object has no sprite; a plain one is added"_s);
            ownmesh::EnsureMeshHolders(this);
            cachedSprite = owner->AddComponent<skrimSprite>();
        }
    }
    return cachedSprite;
}

bool skrimSpriteFromTexture::get_HasCollection()
{
    return generatedCollection != nullptr;
}

void skrimSpriteFromTexture::Awake()
{
    Ref<skrimCollectionSize> size = sizeSettings;
    Ref<OrvelEngine::Texture> texture = sourceTexture;
    Create(size.Get(), texture.Get(), anchor);
}

void skrimSpriteFromTexture::OnDestroy()
{
    DestroyGenerated();
    Ref<OrvelEngine::Component> component = get_renderer();
    if (Ref<OrvelEngine::Renderer> renderer = managed::As<OrvelEngine::Renderer>(component); renderer != nullptr)
        renderer->set_material(nullptr);
}

void skrimSpriteFromTexture::Create(skrimCollectionSize* size, OrvelEngine::Texture* texture, skrimSpriteAnchor anchorPoint)
{
    Ref<skrimSpriteFromTexture> keep(this);
    Ref<skrimCollectionSize> sizeHeld(size);
    Ref<OrvelEngine::Texture> textureHeld(texture);
    DestroyGenerated();
    if (!OrvelEngine::Object::op_Implicit(texture))
        return;
    if (sizeSettings == nullptr)
        sizeSettings = managed::New<skrimCollectionSize>();
    if (sizeSettings.Get() != size)
        sizeSettings->CopyFrom(size);
    sourceTexture = textureHeld;
    anchor = anchorPoint;
    Ref<String> textureName = texture->get_name();
    Ref<String> generatedName = String::Concat(String::New(kGeneratedPrefix).Get(), textureName.Get());
    Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>(generatedName.Get());
    Ref<OrvelEngine::Transform> place = holder->get_transform();
    place->set_localPosition(Vector3(0, 0, 0));
    place->set_localRotation(OrvelEngine::Quaternion::get_identity());
    place->set_localScale(Vector3(1, 1, 1));
    holder->set_hideFlags(kGeneratedObjectHideFlags);
    const int32_t w = texture->get_width();
    const int32_t h = texture->get_height();
    const Vector2 point = skrimSpriteMeshBuilder::RegionAnchorOffset(anchorPoint, float(w), float(h));
    Ref<Array<String>> names = Array<String>::New(1);
    (*names)[0] = String::New(kSpriteName);
    Ref<Array<Rect>> regions = Array<Rect>::New(1);
    (*regions)[0] = Rect(0, 0, float(w), float(h));
    Ref<Array<Vector2>> anchors = Array<Vector2>::New(1);
    (*anchors)[0] = point;
    Ref<Array<bool>> rotated = Array<bool>::New(1);
    generatedCollection = skrimCollectionBuilder::CreateFromTexture(holder.Get(), texture, sizeSettings.Get(), names.Get(),
                                                                    regions.Get(), nullptr, anchors.Get(), w, h,
                                                                    rotated.Get());
    if (generatedCollection == nullptr)
    {
        OrvelEngine::Object::DestroyImmediate(holder.Get());
        return;
    }
    generatedCollection->collectionName = generatedName;
    Ref<skrimSpriteInfo> first = (*generatedCollection->sprites)[0];
    first->material->set_name(generatedName.Get());
    first->material->set_hideFlags(kGeneratedMaterialHideFlags);
    Ref<skrimBaseSprite> sprite = get_Sprite();
    sprite->SetSprite(generatedCollection.Get(), 0);
}

void skrimSpriteFromTexture::Clear()
{
    DestroyGenerated();
}

void skrimSpriteFromTexture::ForceBuild()
{
    DestroyGenerated();
    Ref<skrimCollectionSize> size = sizeSettings;
    Ref<OrvelEngine::Texture> texture = sourceTexture;
    Create(size.Get(), texture.Get(), anchor);
}

void skrimSpriteFromTexture::DestroyGenerated()
{
    Ref<skrimSpriteCollectionData> generated = generatedCollection;
    if (generated == nullptr)
        return;
    Ref<Array<skrimSpriteInfo>> records = managed::NullCheck(generated->sprites.Get());
    if (records->get_Length() > 0 && (*records)[0] != nullptr && (*records)[0]->material != nullptr)
        OrvelEngine::Object::DestroyImmediate((*records)[0]->material.Get());
    Ref<OrvelEngine::GameObject> holder = generated->get_gameObject();
    OrvelEngine::Object::DestroyImmediate(holder.Get());
    generatedCollection = nullptr;
}
} // namespace Skrimkit
