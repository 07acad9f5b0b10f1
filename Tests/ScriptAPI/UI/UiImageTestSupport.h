#pragma once
// Sprites made natively for the image tests (a rect, a border, trimmed margins, no texture: uvs 0 to 1) and the
// geometry an image fills into a fresh list.
#include <vector>

#include "Runtime/Sprites/Sprite.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/UI/UiImage.h"
#include "Tests/ScriptAPI/UI/UiGraphicTestSupport.h"

namespace uitest
{
// A sprite of width x height pixels; the texture rect starts at (trimLeft, trimBottom) and is smaller by the trims.
inline managed::Ref<OrvelEngine::Sprite> TestSprite(float width, float height, Vector4f border = Vector4f(0, 0, 0, 0),
                                                    float trimLeft = 0.0f, float trimBottom = 0.0f, float trimRight = 0.0f,
                                                    float trimTop = 0.0f)
{
    auto* sprite = static_cast<::Sprite*>(
        ::Object::CreateObjectByClassID(::Sprite::kClassID, 0, kMemTexture, kCreateObjectDefault));
    sprite->Reset();
    sprite->SetRect(Rectf(0, 0, width, height));
    sprite->SetBorder(border);
    SpriteRenderData& data = sprite->GetRenderData();
    data.textureRect = Rectf(trimLeft, trimBottom, width - trimLeft - trimRight, height - trimBottom - trimTop);
    data.textureRectOffset = Vector2f(trimLeft, trimBottom);
    data.settingsRaw = kSpritePackedBit | kSpritePackedRectangleBit;
    return managed::Ref<OrvelEngine::Sprite>(reinterpret_cast<OrvelEngine::Sprite*>(ScriptingWrapperFor(sprite)));
}

// The image's fill (before any modifier) as x, y pairs.
inline std::vector<float> FilledPositions(OrvelEngine::UI::UiImage* image)
{
    managed::Ref<OrvelEngine::UI::UiVertexList> list = managed::New<OrvelEngine::UI::UiVertexList>();
    image->FillVertices(list.Get());
    std::vector<float> xy;
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        const OrvelEngine::UIVertex v = list->get_Item(i);
        xy.push_back(v.position.x);
        xy.push_back(v.position.y);
    }
    return xy;
}
} // namespace uitest
