#include "Toolkits/Skrimkit/Batching/skrimBatchEntry.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

ORVEL_DEFINE_ENUM(skrimBatchEntryKind, "Assembly-CSharp-firstpass.dll", "", "skrimBatchEntryKind");
ORVEL_DEFINE_ENUM(skrimBatchEntryFlags, "Assembly-CSharp-firstpass.dll", "", "skrimBatchEntryFlags");

ORVEL_DEFINE_CLASS(skrimBatchEntry, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimBatchEntry")
{
    c.Serializable();
}

void skrimBatchEntry::Ctor()
{
    kind = skrimBatchEntryKind::Sprite;
    entryName = ""_s;
    parentIndex = -1;
    textSettingsIndex = -1;
    localRotation = OrvelEngine::Quaternion::get_identity();
    localScale = Vector3(1, 1, 1);
    color = OrvelEngine::Color(1, 1, 1, 1);
    meshScale = Vector3(1, 1, 1);
    boxDepth = Vector2(0, 1);
    text = ""_s;
    anchor = skrimSpriteAnchor::BottomLeft;
    toBatch = OrvelEngine::Matrix4x4::get_identity();
}

Vector2 skrimBatchEntry::get_ClipBottomLeft() { return cornerLow; }
void skrimBatchEntry::set_ClipBottomLeft(Vector2 value) { cornerLow = value; }
Vector2 skrimBatchEntry::get_ClipTopRight() { return cornerHigh; }
void skrimBatchEntry::set_ClipTopRight(Vector2 value) { cornerHigh = value; }
Vector2 skrimBatchEntry::get_BorderBottomLeft() { return cornerLow; }
void skrimBatchEntry::set_BorderBottomLeft(Vector2 value) { cornerLow = value; }
Vector2 skrimBatchEntry::get_BorderTopRight() { return cornerHigh; }
void skrimBatchEntry::set_BorderTopRight(Vector2 value) { cornerHigh = value; }
float skrimBatchEntry::get_BoxOffsetZ() { return boxDepth.x; }
void skrimBatchEntry::set_BoxOffsetZ(float value) { boxDepth.x = value; }
float skrimBatchEntry::get_BoxHalfDepth() { return boxDepth.y; }
void skrimBatchEntry::set_BoxHalfDepth(float value) { boxDepth.y = value; }

bool skrimBatchEntry::get_IsDrawn()
{
    return kind != skrimBatchEntryKind::Empty;
}

bool skrimBatchEntry::CheckFlag(int32_t mask)
{
    return (entryFlags & mask) != 0;
}

void skrimBatchEntry::SetFlag(int32_t mask, bool on)
{
    entryFlags = on ? (entryFlags | mask) : (entryFlags & ~mask);
}

Ref<skrimSpriteInfo> skrimBatchEntry::GetDefinition()
{
    if (collection == nullptr || spriteId == -1)
        return nullptr;
    Ref<skrimSpriteCollectionData> active = collection->get_Active();
    return (*managed::NullCheck(active.Get())->sprites)[spriteId];
}
} // namespace Skrimkit
