#include "Game/Shell/LightCookieAnimator.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(LightCookieAnimator, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "LightCookieAnimator") {}

void LightCookieAnimator::Ctor()
{
    Frames = managed::New<System::Collections::Generic::List<OrvelEngine::Texture>>();
    Index = -1;
    Reverse = false;
}

void LightCookieAnimator::Start()
{
    Light = GetComponent<OrvelEngine::Light>();
    if (!OrvelEngine::Object::op_Implicit(Light.Get()))
        return;
    Ref<System::String> step = System::String::New(kStepMethod);
    InvokeRepeating(step.Get(), Interval, Interval);
}

void LightCookieAnimator::NextFrame()
{
    Ref<System::Collections::Generic::List<OrvelEngine::Texture>> frames = Frames;
    const int32_t count = frames->get_Count();
    if (Reverse)
    {
        const bool atStart = Index <= 0;
        Index = Index - 1;
        if (atStart)
        {
            Index = 1;
            Reverse = false;
        }
    }
    else
    {
        Index = Index + 1;
        if (Index >= count)
        {
            Index = count - 2;
            Reverse = true;
        }
    }
    // Fewer than two frames step outside the list: the list raises its index error.
    Ref<OrvelEngine::Texture> cookie = frames->get_Item(Index);
    Ref<OrvelEngine::Light> light = Light;
    light->set_cookie(cookie.Get());
}
