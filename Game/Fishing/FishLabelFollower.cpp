#include "Game/Fishing/FishLabelFollower.h"

#include <cmath>
#include <string>

#include "Game/Fishing/Fish.h"
#include "Game/Fishing/TableOrientation.h"
#include "ScriptAPI/Debug.h"

namespace
{
using managed::Ref;
using OrvelEngine::Vector3;

constexpr Vector3 kLabelOffsets[FishLabelOffsets::kLastKind - FishLabelOffsets::kFirstKind + 1] = {
    {6.9f, 8.0f, 3.0f}, {8.0f, 8.0f, 3.0f}, {4.0f, 4.0f, 3.0f}, {4.0f, 4.0f, 3.0f}, {8.0f, 4.0f, 4.0f}, {6.9f, 9.0f, 2.0f},
    {4.0f, 4.0f, 4.0f}, {2.0f, 2.0f, 3.0f}, {2.0f, 2.0f, 9.0f}, {4.0f, 8.0f, 4.0f}, {4.0f, 2.0f, 3.0f}, {2.0f, 2.0f, 9.0f},
};
constexpr float kLabelRollWrap = 60.0f;
constexpr float kLabelPi = 3.14f;
} // namespace

Vector3 FishLabelOffsets::Of(int32_t kind)
{
    return kLabelOffsets[kind - kFirstKind];
}

ORVEL_DEFINE_CLASS(FishLabelFollower, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "FishLabelFollower") {}

void FishLabelFollower::Ctor()
{
    offsetIndex = -1;
}

void FishLabelFollower::Start()
{
    Bind();
}

// A label on anything but a fish of kind 6 to 17 has no place to keep: it says so once and stays where it is.
void FishLabelFollower::Bind()
{
    Ref<OrvelEngine::Transform> parent = get_transform()->get_parent();
    Ref<Fish> fish = parent != nullptr ? parent->GetComponent<Fish>() : nullptr;
    if (fish == nullptr || !FishLabelOffsets::Has(fish->get_Kind()))
    {
        OrvelEngine::Debug::LogError(System::String::New("FishLabelFollower: the label's parent is no fish of kind 6 to 17").Borrow());
        return;
    }
    offsetIndex = fish->get_Kind() - FishLabelOffsets::kFirstKind;
    anchor = parent->Find(System::String::New(kAnchorName).Borrow());
    if (anchor == nullptr)
        OrvelEngine::Debug::LogError(System::String::New(std::string("FishLabelFollower: the fish has no child ") + kAnchorName).Borrow());
}

Vector3 FishLabelFollower::LocalPoint(Vector3 offset, float roll)
{
    const float r = roll > kLabelRollWrap ? roll - 360.0f : roll;
    return Vector3{offset.x * std::sin(r * kLabelPi / 180.0f), offset.y, 0.0f};
}

void FishLabelFollower::Follow()
{
    if (offsetIndex < 0 || !OrvelEngine::Object::op_Implicit(anchor.Get()))
        return;
    Vector3 euler = anchor->get_eulerAngles();
    anchor->set_eulerAngles(Vector3{euler.x, euler.y, 0.0f});
    const float roll = anchor->get_localEulerAngles().z;
    const Vector3 offset = FishLabelOffsets::Of(offsetIndex + FishLabelOffsets::kFirstKind);
    Ref<OrvelEngine::Transform> label = get_transform();
    label->set_position(anchor->TransformPoint(LocalPoint(offset, roll)));
    label->set_eulerAngles(TableOrientation::Flipped ? Vector3{90.0f, 180.0f, 0.0f} : Vector3{90.0f, 0.0f, 0.0f});
}

void FishLabelFollower::Update()
{
    Follow();
}
