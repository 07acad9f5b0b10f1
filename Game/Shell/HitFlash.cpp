#include "Game/Shell/HitFlash.h"

#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/UI/PexaDebugLog.h"

using managed::Ref;
using OrvelEngine::Color;
using System::String;

ORVEL_DEFINE_CLASS(HitFlash, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "HitFlash") {}

void HitFlash::Ctor()
{
    Timer = 0.0f;
    BaseRed = 1.0f;
    BaseGreen = 1.0f;
    BaseBlue = 1.0f;
}

void HitFlash::Start()
{
    if (!OrvelEngine::Object::op_Implicit(Material.Get()))
        TakeRendererMaterial();
    else
        TakeBaseColour();
}

void HitFlash::TakeRendererMaterial()
{
    Ref<OrvelEngine::Renderer> renderer = GetComponent<OrvelEngine::Renderer>();
    if (!OrvelEngine::Object::op_Implicit(renderer.Get()))
        renderer = GetComponentInChildren<OrvelEngine::Renderer>();
    if (OrvelEngine::Object::op_Implicit(renderer.Get()))
        Material = renderer->get_material();
    TakeBaseColour();
}

void HitFlash::TakeBaseColour()
{
    Ref<OrvelEngine::Material> material = Material;
    if (!OrvelEngine::Object::op_Implicit(material.Get()))
        return;
    Ref<String> property = String::New(kColorProperty);
    const Color own = material->GetColor(property.Get());
    BaseRed = own.r;
    BaseGreen = own.g;
    BaseBlue = own.b;
}

void HitFlash::Flash()
{
    // A hit reaction adds the component and flashes in the same frame, before Start: the renderer's material is
    // looked for here then, or the fish's first hit would never flash.
    if (!OrvelEngine::Object::op_Implicit(Material.Get()))
        TakeRendererMaterial();
    if (OrvelEngine::Object::op_Implicit(Material.Get()))
    {
        Timer = kFlashSeconds;
        return;
    }
    Ref<managed::Array<System::Object>> values = managed::Array<System::Object>::New(1);
    (*values)[0] = String::New(kNoMaterialText);
    PexaDebugLog::Log(values.Get());
}

void HitFlash::Stop()
{
    Timer = 0.0f;
}

void HitFlash::Update()
{
    Ref<OrvelEngine::Material> material = Material;
    if (!OrvelEngine::Object::op_Implicit(material.Get()) || !(Timer > 0.0f))
        return;
    Ref<String> property = String::New(kColorProperty);
    const float green = material->GetColor(property.Get()).g;
    Timer = Timer - OrvelEngine::Time::get_deltaTime();
    const float t = Timer;
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    const Color own(BaseRed, BaseGreen, BaseBlue, 1.0f);
    if (t > 0.3f && green >= BaseGreen)
        material->SetColor(property.Get(), red);
    else if (t > 0.2f && t < 0.3f && green <= 0.0f)
        material->SetColor(property.Get(), own);
    else if (t > 0.1f && t < 0.2f && green >= BaseGreen)
        material->SetColor(property.Get(), red);
    if (t <= 0.0f)
    {
        Timer = 0.0f;
        material->SetColor(property.Get(), own);
    }
}
