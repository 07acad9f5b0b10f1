#include "Toolkits/Skrimkit/Demos/skrimDemoRuntimeSpriteController.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Demos/skrimSpriteDemoTexts.h"
#include "Toolkits/Skrimkit/Sprites/skrimCollectionSize.h"
#include "Toolkits/Skrimkit/Sprites/skrimOwnMesh.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"

namespace Skrimkit
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::GUILayout;
using OrvelEngine::Object;
using OrvelEngine::Rect;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(skrimDemoRuntimeSpriteController, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "",
                   "skrimDemoRuntimeSpriteController") {}

namespace
{
constexpr float kOrthoSize = 5.0f;
constexpr float kTargetHeight = 640.0f;
const Rect kRegion(79, 243, 215, 200);
const Vector2 kRegionAnchor(107.5f, 100);
const Vector3 kRootPosition(-1, 0, 0);

bool Pressed(const char* caption)
{
    Ref<System::String> text = System::String::New(caption);
    return GUILayout::Button(text.Get(), nullptr);
}

void Title(const char* caption)
{
    Ref<System::String> text = System::String::New(caption);
    GUILayout::Label(text.Get(), nullptr);
}

void OpenBox()
{
    Ref<System::String> name = System::String::New(spritedemo::kBoxStyle);
    Ref<OrvelEngine::GUISkin> skin = OrvelEngine::GUI::get_skin();
    Ref<OrvelEngine::GUIStyle> style = skin != nullptr ? skin->FindStyleOrNull(name.Get()) : nullptr;
    if (style != nullptr)
        GUILayout::BeginVertical(style.Get(), nullptr);
    else
        GUILayout::BeginVertical(nullptr);
}

void ShowByName(skrimSprite* sprite, skrimSpriteCollectionData* collection, const char* name)
{
    Ref<System::String> text = System::String::New(name);
    sprite->SetSprite(collection, text.Get());  // a name the collection lacks logs the toolkit's error
}
} // namespace

// The two engine messages with no demonstration work: the scene's placeholder goes once the demo runs.
void skrimDemoRuntimeSpriteController::Awake()
{
    if (Object::op_Inequality(placeholderObject.Get(), nullptr))
        Object::Destroy(placeholderObject.Get());
}

void skrimDemoRuntimeSpriteController::Start() {}

void skrimDemoRuntimeSpriteController::OnGUI()
{
    Ref<skrimDemoRuntimeSpriteController> keep(this);
    Ref<skrimCollectionSize> scale = skrimCollectionSize::Explicit(kOrthoSize, kTargetHeight);
    // The right half of the screen: the sprite demonstrations share one scene, and the animation panel's column
    // takes the left edge.
    const float width = float(OrvelEngine::Screen::get_width()), height = float(OrvelEngine::Screen::get_height());
    GUILayout::OpenArea(Rect(width * 0.5f, 0, width * 0.5f, height));
    GUILayout::BeginHorizontal(nullptr);
    OpenBox();
    Title(spritedemo::kTextureTitle);
    TextureSection(scale.Get());
    GUILayout::EndVertical();
    OpenBox();
    Title(spritedemo::kPackerTitle);
    PackerSection(scale.Get());
    GUILayout::EndVertical();
    GUILayout::EndHorizontal();
    GUILayout::CloseArea();
}

void skrimDemoRuntimeSpriteController::DestroyCreated()
{
    if (Object::op_Inequality(spriteInstance.Get(), nullptr))
        Object::Destroy(spriteInstance->get_gameObject().Get());
    if (Object::op_Inequality(createdCollection.Get(), nullptr))
        Object::Destroy(createdCollection->get_gameObject().Get());
}

void skrimDemoRuntimeSpriteController::TextureSection(skrimCollectionSize* scale)
{
    if (Pressed(spritedemo::kWholeButton))
        MakeWhole(scale);
    if (Pressed(spritedemo::kRegionButton))
        MakeFromRegion(scale, kRegion, kRegionAnchor);
    if (Pressed(spritedemo::kMultiButton))
        MakeThreeRegions(scale);
}

void skrimDemoRuntimeSpriteController::PackerSection(skrimCollectionSize* scale)
{
    if (Pressed(spritedemo::kPackerButton))
        MakeFromPacker(scale);
}

void skrimDemoRuntimeSpriteController::MakeWhole(skrimCollectionSize* scale)
{
    Ref<OrvelEngine::Texture> texture(managed::NullCheck(sourceTexture.Get()));
    float width = static_cast<float>(texture->get_width()), height = static_cast<float>(texture->get_height());
    MakeFromRegion(scale, Rect(0, 0, width, height), Vector2(width / 2, height / 2));
}

void skrimDemoRuntimeSpriteController::MakeFromRegion(skrimCollectionSize* scale, Rect region, Vector2 anchor)
{
    DestroyCreated();
    Ref<GameObject> made = skrimSprite::CreateFromTexture(sourceTexture.Get(), scale, region, anchor);
    // No object from the builder raises the null-reference error here, as reading its sprite would.
    spriteInstance = managed::NullCheck(made.Get())->GetComponent<skrimSprite>();
    createdCollection = managed::NullCheck(spriteInstance.Get())->get_collection();
}

Ref<skrimSprite> skrimDemoRuntimeSpriteController::NewSpriteObject(const char* name, Transform* parent, Vector3 localPosition)
{
    Ref<System::String> text = System::String::New(name);
    Ref<GameObject> holder = managed::New<GameObject>(text.Get());
    Ref<Transform> place = holder->get_transform();
    if (parent != nullptr)
        place->set_parent(parent);
    place->set_localPosition(localPosition);
    // A bare object has nothing to draw the sprite's mesh with.
    ownmesh::EnsureMeshHolders(place.Get());
    return managed::Cast<skrimSprite>(holder->Internal_AddComponentWithType(managed::TypeOfClass<skrimSprite>()).Get());
}

void skrimDemoRuntimeSpriteController::MakeThreeRegions(skrimCollectionSize* scale)
{
    DestroyCreated();
    Ref<OrvelEngine::Texture> texture(managed::NullCheck(sourceTexture.Get()));
    auto names = managed::Array<System::String>::New(3);
    auto regions = managed::Array<Rect>::New(3);
    auto anchors = managed::Array<Vector2>::New(3);
    const Rect cut[3] = {kRegion, Rect(256, 0, 64, 64),
                         Rect(0, 0, static_cast<float>(texture->get_width()), static_cast<float>(texture->get_height()))};
    const Vector2 pin[3] = {kRegionAnchor, Vector2(0, 64), Vector2(0, 64)};
    for (int32_t i = 0; i < 3; ++i)
    {
        (*names)[i] = System::String::New(spritedemo::kRegionNames[i]);
        (*regions)[i] = cut[i];
        (*anchors)[i] = pin[i];
    }
    createdCollection = skrimSpriteCollectionData::CreateFromTexture(texture.Get(), scale, names.Get(), regions.Get(), anchors.Get());
    spriteInstance = NewSpriteObject(spritedemo::kRootName, nullptr, kRootPosition);
    spriteInstance->SetSprite(createdCollection.Get(), 0);
    Ref<skrimSprite> child = NewSpriteObject(spritedemo::kChildName, spriteInstance->get_transform().Get(), Vector3(2, 0, 0));
    ShowByName(child.Get(), createdCollection.Get(), spritedemo::kRegionNames[1]);
}

void skrimDemoRuntimeSpriteController::MakeFromPacker(skrimCollectionSize* scale)
{
    DestroyCreated();
    Ref<System::String> text = managed::NullCheck(packerData.Get())->get_text();
    MakeFromPackerText(scale, text.Get());
}

void skrimDemoRuntimeSpriteController::MakeFromPackerText(skrimCollectionSize* scale, System::String* text)
{
    DestroyCreated();
    createdCollection = skrimSpriteCollectionData::CreateFromPackerData(scale, text, packerTexture.Get());
    spriteInstance = NewSpriteObject(spritedemo::kRootName, nullptr, kRootPosition);
    ShowByName(spriteInstance.Get(), createdCollection.Get(), spritedemo::kPackerSprites[0]);
    struct Child
    {
        const char* name;
        Vector3 position;
        const char* sprite;
    };
    const Child children[] = {{spritedemo::kChildName, Vector3(2, 0, 0), spritedemo::kPackerSprites[1]},
                              {spritedemo::kChild2Name, Vector3(1, 1, 0), spritedemo::kPackerSprites[2]},
                              {spritedemo::kChild3Name, Vector3(1, -1, 0), spritedemo::kPackerSprites[3]}};
    Ref<Transform> root = spriteInstance->get_transform();
    for (const Child& c : children)
    {
        Ref<skrimSprite> sprite = NewSpriteObject(c.name, root.Get(), c.position);
        ShowByName(sprite.Get(), createdCollection.Get(), c.sprite);
    }
}
} // namespace Skrimkit
