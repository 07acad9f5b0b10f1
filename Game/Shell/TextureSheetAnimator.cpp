#include "Game/Shell/TextureSheetAnimator.h"

#include <cmath>

#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Time.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(TextureSheetAnimator, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "TextureSheetAnimator") {}

void TextureSheetAnimator::Ctor()
{
    Columns = 24.0f;
    Rows = 1.0f;
    FramesPerSecond = 10.0f;
}

int32_t TextureSheetAnimator::FrameAt(float time)
{
    return managed::Rem(managed::ConvToInt32(time * FramesPerSecond), managed::ConvToInt32(Columns * Rows));
}

void TextureSheetAnimator::Update()
{
    const int32_t index = FrameAt(OrvelEngine::Time::get_time());
    const OrvelEngine::Vector2 size(1.0f / Columns, 1.0f / Rows);
    const float column = std::trunc(std::fmod(static_cast<float>(index), Columns));
    const float row = std::trunc(static_cast<float>(index) / Columns);
    Ref<OrvelEngine::Material> material = GetComponent<OrvelEngine::Renderer>()->get_material();
    Ref<System::String> property = System::String::New(kTextureProperty);
    material->SetTextureScale(property.Get(), size);
    material->SetTextureOffset(property.Get(), OrvelEngine::Vector2(size.x * column, row * size.y));
}
