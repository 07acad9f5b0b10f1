// The camera-fade object: one screen-wide GUI picture the screen fades drive, made, moved in depth, given
// another texture and destroyed by the game.
#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace HashTweenKit
{
using managed::Ref;
namespace texts = HashTweenTexts;

namespace
{
bool FadeObjectExists()
{
    return OrvelEngine::Object::op_Implicit(HashTween::cameraFade.Get());
}

Ref<OrvelEngine::GUITexture> FadeObjectPicture()
{
    Ref<OrvelEngine::GameObject> fade = HashTween::cameraFade;
    return fade->GetComponent<OrvelEngine::GUITexture>();
}
} // namespace

Ref<OrvelEngine::GameObject> HashTween::CreateFadeObject(OrvelEngine::Texture2D* texture, int32_t depth)
{
    if (FadeObjectExists())
        return nullptr;
    Ref<OrvelEngine::GameObject> fade = managed::New<OrvelEngine::GameObject>(TweenText(texts::kFadeObjectName));
    cameraFade = fade;
    // The screen's centre in the GUI elements' viewport coordinates, in front of every element of smaller z.
    fade->get_transform()->set_position(OrvelEngine::Vector3(0.5f, 0.5f, static_cast<float>(depth)));
    Ref<OrvelEngine::Component> added = fade->AddComponent(TweenText(texts::kGUITextureClassName));
    Ref<OrvelEngine::GUITexture> picture = managed::Cast<OrvelEngine::GUITexture>(added.Get());
    if (picture != nullptr)
    {
        picture->set_texture(texture);
        picture->set_color(OrvelEngine::Color(0.5f, 0.5f, 0.5f, 0.0f));  // transparent until a fade changes it
    }
    return fade;
}

Ref<OrvelEngine::GameObject> HashTween::CreateFadeObject(OrvelEngine::Texture2D* texture)
{
    return CreateFadeObject(texture, DefaultValues::fadeObjectDepth);
}

Ref<OrvelEngine::GameObject> HashTween::CreateFadeObject()
{
    if (FadeObjectExists())
        return nullptr;  // before making a screen-sized texture for nothing
    Ref<OrvelEngine::Texture2D> black = MakeScreenTexture(OrvelEngine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    return CreateFadeObject(black.Get(), DefaultValues::fadeObjectDepth);
}

void HashTween::SetFadeObjectDepth(int32_t depth)
{
    if (!FadeObjectExists())
        return;
    Ref<OrvelEngine::GameObject> fade = cameraFade;
    Ref<OrvelEngine::Transform> transform = fade->get_transform();
    const OrvelEngine::Vector3 position = transform->get_position();
    transform->set_position(OrvelEngine::Vector3(position.x, position.y, static_cast<float>(depth)));
}

void HashTween::SwapFadeTexture(OrvelEngine::Texture2D* texture)
{
    if (!FadeObjectExists())
        return;
    Ref<OrvelEngine::GUITexture> picture = FadeObjectPicture();
    if (picture != nullptr)
        picture->set_texture(texture);
}

void HashTween::DestroyFadeObject()
{
    if (!FadeObjectExists())
        return;
    Ref<OrvelEngine::GameObject> fade = cameraFade;
    OrvelEngine::Object::Destroy(fade.Get());
}
} // namespace HashTweenKit
