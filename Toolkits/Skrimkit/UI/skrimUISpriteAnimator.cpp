#include "Toolkits/Skrimkit/UI/skrimUISpriteAnimator.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "Toolkits/Skrimkit/UI/skrimUIUnscaledTime.h"

namespace Skrimkit
{
using namespace managed::literals;

ORVEL_DEFINE_CLASS(skrimUISpriteAnimator, skrimSpriteAnimator, "Assembly-CSharp-firstpass.dll", "", "skrimUISpriteAnimator")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUISpriteAnimator"_s);
    });
}

void skrimUISpriteAnimator::LateUpdate_Impl()
{
    UpdateAnimation(skrimUIUnscaledTime::deltaTime);
}
} // namespace Skrimkit
