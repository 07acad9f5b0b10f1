#include <cmath>

#include "Game/Shell/Lightning.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GameObject;
using OrvelEngine::Quaternion;
using OrvelEngine::SpriteRenderer;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(BoltSegment, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "BoltSegment") {}

namespace
{
constexpr float kBoltRadiansToDegrees = 57.29578f;

void BoltTint(GameObject* part, Color colour)
{
    Ref<SpriteRenderer> renderer = managed::NullCheck(part)->GetComponent<SpriteRenderer>();
    managed::NullCheck(renderer.Get())->set_color(colour);
}

// The pixel width of the part's sprite (sprites count 100 pixels a unit).
float BoltPixelWidth(GameObject* part)
{
    Ref<SpriteRenderer> renderer = managed::NullCheck(part)->GetComponent<SpriteRenderer>();
    Ref<OrvelEngine::Sprite> sprite = managed::NullCheck(renderer.Get())->get_sprite();
    return managed::NullCheck(sprite.Get())->get_rect().width;
}
} // namespace

void BoltSegment::SetColour(Color colour)
{
    BoltTint(StartCap.Get(), colour);
    BoltTint(Middle.Get(), colour);
    BoltTint(EndCap.Get(), colour);
}

void BoltSegment::Draw()
{
    const Vector2 t = PointB - PointA;
    const float angle = std::atan2(t.y, t.x);
    const float length = t.get_magnitude();
    const Vector2 dir = Vector2(std::cos(angle), std::sin(angle)) * 0.01f;

    Ref<Transform> middle = managed::NullCheck(Middle.Get())->get_transform();
    Ref<Transform> startCap = managed::NullCheck(StartCap.Get())->get_transform();
    Ref<Transform> endCap = managed::NullCheck(EndCap.Get())->get_transform();

    const float wm = BoltPixelWidth(Middle.Get());
    Vector3 scale = middle->get_localScale();
    middle->set_localScale(Vector3(length / wm * 100.0f, Thickness, scale.z));
    scale = startCap->get_localScale();
    startCap->set_localScale(Vector3(scale.x, Thickness, scale.z));
    scale = endCap->get_localScale();
    endCap->set_localScale(Vector3(scale.x, Thickness, scale.z));

    const float degrees = angle * kBoltRadiansToDegrees;
    middle->set_localRotation(Quaternion::Euler(0.0f, 0.0f, degrees));
    startCap->set_localRotation(Quaternion::Euler(0.0f, 0.0f, degrees));
    endCap->set_localRotation(Quaternion::Euler(0.0f, 0.0f, degrees + 180.0f));

    const float hm = 0.5f * wm * middle->get_localScale().x;
    const float hs = 0.5f * BoltPixelWidth(StartCap.Get()) * startCap->get_localScale().x;
    const float he = 0.5f * BoltPixelWidth(EndCap.Get()) * endCap->get_localScale().x;
    auto place = [&](Transform* part, float along) {
        const float z = part->get_localPosition().z;
        part->set_localPosition(Vector3(PointA.x + along * dir.x, PointA.y + along * dir.y, z));
    };
    place(middle.Get(), hm);
    place(startCap.Get(), -hs);
    place(endCap.Get(), 2.0f * hm + he);
}
