#include "Toolkits/UI/Examples/PexaExampleUtilities.h"

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/QualitySettings.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Shader.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/WWW.h"
#include "Toolkits/UI/PexaTextureWidget.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UICamera.h"
#include "Toolkits/UI/UILabel.h"
#include "Toolkits/UI/UIPopupList.h"

using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GameObject;
using OrvelEngine::Mathf;
using OrvelEngine::Object;
using System::String;

namespace pexaexampleutilities
{
constexpr const char* kRefusedLink = "Only http and https links are opened; refused: ";
constexpr const char* kNoAnimation = ": no Animation found to play idle animations with";

struct NamedColor
{
    const char* option;
    Color color;
};
constexpr NamedColor kOptionColors[] = {
    {"White", Color(1.0f, 1.0f, 1.0f, 1.0f)},
    {"Red", Color(1.0f, 0.0f, 0.0f, 1.0f)},
    {"Green", Color(0.0f, 1.0f, 0.0f, 1.0f)},
    {"Blue", Color(0.0f, 0.0f, 1.0f, 1.0f)},
    {"Yellow", Color(1.0f, 0.92156863f, 0.015686275f, 1.0f)},
    {"Cyan", Color(0.0f, 1.0f, 1.0f, 1.0f)},
    {"Magenta", Color(1.0f, 0.0f, 1.0f, 1.0f)},
};
} // namespace pexaexampleutilities

using namespace pexaexampleutilities;

// Load level on click ------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleLoadLevelOnClick, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "PexaExampleLoadLevelOnClick")
{
}

void PexaExampleLoadLevelOnClick::OnClick()
{
    if (!String::IsNullOrEmpty(levelName.Get()))
        OrvelEngine::Application::LoadLevel(levelName.Get());
}

// Open link on click -------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleOpenLinkOnClick, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "PexaExampleOpenLinkOnClick")
{
}

bool PexaExampleOpenLinkOnClick::IsWebLink(String* link)
{
    if (link == nullptr)
        return false;
    Ref<String> lower = link->ToLowerInvariant();
    return lower->StartsWith(String::New("http://").Borrow()) || lower->StartsWith(String::New("https://").Borrow());
}

void PexaExampleOpenLinkOnClick::OnClick()
{
    Ref<UILabel> label = GetComponent<UILabel>();
    if (!Object::op_Implicit(label.Get()))
        return;
    Ref<String> link = label->LinkAt(UICamera::lastHitInfo.get_point());
    if (String::IsNullOrEmpty(link.Get()))
        return;
    if (!IsWebLink(link.Get()))
    {
        Ref<String> text = String::Concat(String::New(kRefusedLink).Borrow(), link.Get());
        OrvelEngine::Debug::LogWarning(text.Get());
        return;
    }
    OrvelEngine::Application::OpenURL(link.Get());
}

// Texture download ---------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleTextureDownload, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "PexaExampleTextureDownload")
{
}

void PexaExampleTextureDownload::Ctor()
{
    url = String::Empty();
}

managed::Enumerator PexaExampleTextureDownload::Start()
{
    if (String::IsNullOrEmpty(url.Get()))
        co_return;
    Ref<String> address = url;
    Ref<OrvelEngine::WWW> request = managed::New<OrvelEngine::WWW>(address.Get());
    co_yield request;
    downloaded = request->get_imageTexture();
    Ref<PexaTextureWidget> widget = GetComponent<PexaTextureWidget>();
    if (Object::op_Implicit(downloaded.Get()) && Object::op_Implicit(widget.Get()))
    {
        widget->set_mainTexture(downloaded.Get());
        widget->SnapToPixels();
    }
    request->Dispose();
}

void PexaExampleTextureDownload::OnDestroy()
{
    if (Object::op_Implicit(downloaded.Get()))
        Object::Destroy(downloaded.Get());
    downloaded = nullptr;
}

// Idle animations ----------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExamplePlayIdleAnimations, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "PexaExamplePlayIdleAnimations")
{
}

void PexaExamplePlayIdleAnimations::Ctor()
{
    breakClips = managed::New<Clips>();
}

void PexaExamplePlayIdleAnimations::Start()
{
    Ref<PexaExamplePlayIdleAnimations> keep(this);
    animationComponent = GetComponentInChildren<OrvelEngine::Animation>();
    if (!Object::op_Implicit(animationComponent.Get()))
    {
        Ref<String> path = PexaTools::HierarchyPath(get_gameObject().Get());
        Ref<String> text = String::Concat(path.Get(), String::New(kNoAnimation).Borrow());
        OrvelEngine::Debug::LogWarning(text.Get());
        Object::Destroy(this);
        return;
    }
    // Setting a layer re-sorts the states: take them all before changing any.
    const int32_t count = animationComponent->GetStateCount();
    Ref<System::Collections::Generic::List<OrvelEngine::AnimationState>> states =
        managed::New<System::Collections::Generic::List<OrvelEngine::AnimationState>>();
    for (int32_t i = 0; i < count; ++i)
        states->Add(animationComponent->GetStateAtIndex(i));
    Ref<String> idle = String::New(kIdleName);
    for (Ref<OrvelEngine::AnimationState> state : *states)
    {
        Ref<OrvelEngine::AnimationClip> clip = state != nullptr ? state->get_clip() : nullptr;
        if (!Object::op_Implicit(clip.Get()))
            continue;
        Ref<String> name = clip->get_name();
        if (String::Equals(name.Get(), idle.Get()))
        {
            state->set_layer(0);
            idleClip = clip;
            animationComponent->Play(state->get_name().Borrow());
        }
        else if (name != nullptr && name->StartsWith(idle.Get()))
        {
            state->set_layer(1);
            breakClips->Add(clip);
        }
    }
    if (breakClips->get_Count() == 0)
        Object::Destroy(this);
}

void PexaExamplePlayIdleAnimations::Update()
{
    const float now = OrvelEngine::Time::get_time();
    if (nextBreak >= now || breakClips->get_Count() == 0 || !Object::op_Implicit(animationComponent.Get()))
        return;
    Ref<OrvelEngine::AnimationClip> clip;
    const int32_t count = breakClips->get_Count();
    if (count == 1)
    {
        clip = breakClips->get_Item(0);
        nextBreak = now + clip->get_length() + OrvelEngine::Random::Range(5.0f, 15.0f);
    }
    else
    {
        int32_t index = OrvelEngine::Random::Range(0, count - 1);
        if (index == lastIndex)
        {
            ++index;
            if (index >= count)
                index = 0;
        }
        lastIndex = index;
        clip = breakClips->get_Item(index);
        nextBreak = now + clip->get_length() + OrvelEngine::Random::Range(2.0f, 8.0f);
    }
    Ref<String> name = clip->get_name();
    animationComponent->CrossFade(name.Get(), 0.3f);
}

// Colour on selection ------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleSetColorOnSelection, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "PexaExampleSetColorOnSelection")
{
}

bool PexaExampleSetColorOnSelection::ColorFor(String* option, Color& color)
{
    if (option == nullptr)
        return false;
    for (const NamedColor& named : kOptionColors)
    {
        if (option->EqualsUtf8(named.option))
        {
            color = named.color;
            return true;
        }
    }
    return false;
}

void PexaExampleSetColorOnSelection::OnChange()
{
    Ref<UIPopupList> list = UIPopupList::current;
    if (!Object::op_Implicit(list.Get()))
        return;
    if (!Object::op_Implicit(widget.Get()))
        widget = GetComponent<PexaWidget>();
    Ref<String> value = list->get_value();
    Color color;
    if (value != nullptr && ColorFor(value.Get(), color) && Object::op_Implicit(widget.Get()))
        widget->set_color(color);
}

// Shader quality -----------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleShaderQuality, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleShaderQuality") {}

void PexaExampleShaderQuality::Update()
{
    const int32_t lod = (OrvelEngine::QualitySettings::GetQualityLevel() + 1) * 100;
    if (lod == currentLevel)
        return;
    currentLevel = lod;
    OrvelEngine::Shader::set_globalMaximumLOD(lod);
}

// Slider colours -----------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleSliderColors, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleSliderColors") {}

void PexaExampleSliderColors::Ctor()
{
    colors = managed::Array<Color>::New(3);
    (*colors)[0] = Color::get_red();
    (*colors)[1] = Color(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    (*colors)[2] = Color(0.0f, 1.0f, 0.0f, 1.0f);
}

void PexaExampleSliderColors::Start()
{
    bar = GetComponent<PexaProgressBar>();
    Update();
}

void PexaExampleSliderColors::Update()
{
    if (!Object::op_Implicit(sprite.Get()) || colors == nullptr || colors->get_Length() == 0)
        return;
    const int32_t count = colors->get_Length();
    const float value = Object::op_Implicit(bar.Get()) ? bar->get_value() : 0.0f;
    const float v = value * static_cast<float>(count - 1);
    const int32_t i = Mathf::FloorToInt(v);
    Color c = (*colors)[0];
    if (i >= 0)
    {
        if (i + 1 < count)
            c = Color::Lerp((*colors)[i], (*colors)[i + 1], v - static_cast<float>(i));
        else
            c = i < count ? (*colors)[i] : (*colors)[count - 1];
    }
    c.a = sprite->get_color().a;
    sprite->set_color(c);
}

// Drag and drop onto a surface ---------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleDragDropSurface, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "PexaExampleDragDropSurface")
{
}

ORVEL_DEFINE_CLASS(PexaExampleDragDropItem, PexaDragDropItem, "Assembly-CSharp.dll", "", "PexaExampleDragDropItem") {}

void PexaExampleDragDropItem::EndCarry_Impl(GameObject* surface)
{
    Ref<PexaExampleDragDropItem> keep(this);
    Ref<PexaExampleDragDropSurface> target =
        Object::op_Implicit(surface) ? surface->GetComponent<PexaExampleDragDropSurface>() : nullptr;
    if (!Object::op_Implicit(target.Get()))
    {
        PexaDragDropItem::EndCarry_Impl(surface);
        return;
    }
    Ref<GameObject> placed = PexaTools::AddChild(surface, prefab.Get());
    if (placed != nullptr)
    {
        Ref<OrvelEngine::Transform> t = placed->get_transform();
        const OrvelEngine::RaycastHit hit = UICamera::lastHitInfo;
        t->set_position(hit.get_point());
        if (target->rotatePlacedObject)
            t->set_rotation(OrvelEngine::Quaternion::LookRotation(hit.get_normal()) *
                            OrvelEngine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    }
    Ref<GameObject> self = get_gameObject();
    PexaTools::Destroy(self.Get());
}
