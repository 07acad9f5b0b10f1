#include "Toolkits/Skrimkit/UI/skrimUIProgressBar.h"

#include "ScriptAPI/Application.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Math/Mathf.h"
#include "Toolkits/Skrimkit/Sprites/skrimClippedSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSlicedSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteInfo.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Object;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(skrimUIProgressBar, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimUIProgressBar")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUIProgressBar"_s);
    });
}

void skrimUIProgressBar::Ctor()
{
    completeMessageName = System::String::Empty();
}

float skrimUIProgressBar::get_Value() { return percent; }

void skrimUIProgressBar::Start()
{
    InitSlicedSizes();
    set_Value(percent);
}

void skrimUIProgressBar::InitSlicedSizes()
{
    if (slicedSizesReady)
        return;
    Ref<skrimSlicedSprite> sliced = slicedSpriteBar;
    if (Object::op_Implicit(sliced.Get()))
    {
        Ref<skrimSpriteInfo> sprite = sliced->get_CurrentSprite();
        if (sprite == nullptr)
            managed::RaiseNullReference();
        Ref<managed::Array<Vector3>> bounds = sprite->boundsData;
        if (bounds == nullptr)
            managed::RaiseNullReference();
        const float boundsWidth = (*bounds)[1].x;  // fewer than two entries: the index error
        fullSlicedSize = sliced->get_dimensions();
        emptySlicedSize = Vector2(boundsWidth * (sliced->borderLeft + sliced->borderRight) / sprite->texelSize.x,
                                  fullSlicedSize.y);
    }
    slicedSizesReady = true;
}

void skrimUIProgressBar::set_Value(float value)
{
    percent = OrvelEngine::Mathf::Clamp(value, 0.0f, 1.0f);
    if (!OrvelEngine::Application::get_isPlaying())
        return;
    Ref<skrimUIProgressBar> keep(this);
    if (Object::op_Implicit(clippedSpriteBar.Get()))
        clippedSpriteBar->set_clipTopRight(Vector2(percent, 1.0f));
    else if (Object::op_Implicit(scalableBar.Get()))
    {
        const Vector3 scale = scalableBar->get_localScale();
        scalableBar->set_localScale(Vector3(percent, scale.y, scale.z));
    }
    else if (Object::op_Implicit(slicedSpriteBar.Get()))
    {
        InitSlicedSizes();
        currentSlicedSize = Vector2(emptySlicedSize.x + (fullSlicedSize.x - emptySlicedSize.x) * percent, fullSlicedSize.y);
        slicedSpriteBar->set_dimensions(currentSlicedSize);
    }
    if (isProgressComplete)
    {
        if (percent < 1.0f)
            isProgressComplete = false;
        return;
    }
    if (percent != 1.0f)
        return;
    isProgressComplete = true;
    OnProgressComplete.Raise();
    Ref<OrvelEngine::GameObject> target = completeMessageTarget;
    if (Object::op_Implicit(target.Get()) && !System::String::IsNullOrEmpty(completeMessageName.Get()))
        target->SendMessage(completeMessageName.Get(), this, OrvelEngine::SendMessageOptions::RequireReceiver);
}
} // namespace Skrimkit
