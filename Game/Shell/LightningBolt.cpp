#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/Shell/Lightning.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GameObject;
using OrvelEngine::Vector2;

ORVEL_DEFINE_CLASS(LightningBolt, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "LightningBolt") {}

namespace
{
// The positions along a bolt, kept between bolts so a frame allocates nothing once they have grown.
std::vector<float>& BoltPositions()
{
    thread_local std::vector<float> positions;
    return positions;
}
} // namespace

void LightningBolt::Init(int32_t segmentCount)
{
    Ref<LightningBolt> keep(this);
    ActiveSegments = managed::New<Objects>();
    FreeSegments = managed::New<Objects>();
    Ref<OrvelEngine::Transform> own = get_transform();
    for (int32_t i = 0; i < segmentCount; ++i)
    {
        Ref<GameObject> segment = managed::As<GameObject>(OrvelEngine::Object::Instantiate(SegmentPrefab.Get()).Get());
        managed::NullCheck(segment.Get())->get_transform()->set_parent(own.Get());
        segment->SetActive(false);
        FreeSegments->Add(segment);
    }
}

void LightningBolt::Activate(Vector2 source, Vector2 target, Color colour, float thickness)
{
    Colour = colour;
    Alpha = 1.5f;
    FadeRate = 0.03f;
    if (target == source)
    {
        Vector2 r = OrvelEngine::Random::get_PointInUnitCircle();
        if (r.get_magnitude() == 0.0f)
            r.x += 0.1f;
        target = target + r;
    }
    const Vector2 tangent = target - source;
    const Vector2 normal = Vector2(tangent.y, -tangent.x).get_normalized();
    const float length = tangent.get_magnitude();

    std::vector<float>& positions = BoltPositions();
    positions.clear();
    positions.push_back(0.0f);
    const int64_t count = static_cast<int64_t>(std::ceil(length / 10.0f));
    for (int64_t i = 0; i < count; ++i)
        positions.push_back(OrvelEngine::Random::Range(0.01f, 0.95f));
    std::sort(positions.begin() + 1, positions.end());

    Vector2 previous = source;
    float previousDisplacement = 0.0f;
    for (size_t i = 1; i < positions.size() && FreeSegments->get_Count() > 0; ++i)
    {
        const float p = positions[i];
        const float scale = length * 0.0125f * (p - positions[i - 1]);
        const float envelope = p > 0.95f ? 20.0f * (1.0f - p) : 0.2f;
        float d = OrvelEngine::Random::Range(-80.0f, 80.0f);
        d = d - (d - previousDisplacement) * (1.0f - scale);
        d = d * envelope;
        previousDisplacement = d;
        const Vector2 point = source + p * tangent + d * normal;
        AddSegment(previous, point, thickness);
        previous = point;
    }
    AddSegment(previous, target, thickness);
}

void LightningBolt::AddSegment(Vector2 a, Vector2 b, float thickness)
{
    const int32_t free = FreeSegments->get_Count();
    if (free == 0)
        return;
    Ref<GameObject> segment = FreeSegments->get_Item(free - 1);
    segment->SetActive(true);
    Ref<BoltSegment> piece = segment->GetComponent<BoltSegment>();
    piece->SetColour(Color(1.0f, 1.0f, 1.0f, 1.0f));
    piece->PointA = a;
    piece->PointB = b;
    piece->Thickness = thickness;
    FreeSegments->RemoveAt(free - 1);
    ActiveSegments->Add(segment);
}

void LightningBolt::Deactivate()
{
    for (int32_t i = ActiveSegments->get_Count() - 1; i >= 0; --i)
    {
        Ref<GameObject> segment = ActiveSegments->get_Item(i);
        segment->SetActive(false);
        ActiveSegments->RemoveAt(i);
        FreeSegments->Add(segment);
    }
}

void LightningBolt::Draw()
{
    if (Alpha <= 0.0f)
        return;
    const Color shade = Colour * (Alpha * 0.6f);
    const int32_t count = ActiveSegments->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<BoltSegment> piece = ActiveSegments->get_Item(i)->GetComponent<BoltSegment>();
        piece->SetColour(shade);
        piece->Draw();
    }
}

Vector2 LightningBolt::StartPoint()
{
    return ActiveSegments->get_Item(0)->GetComponent<BoltSegment>()->PointA;
}

Vector2 LightningBolt::EndPoint()
{
    return ActiveSegments->get_Item(ActiveSegments->get_Count() - 1)->GetComponent<BoltSegment>()->PointB;
}
