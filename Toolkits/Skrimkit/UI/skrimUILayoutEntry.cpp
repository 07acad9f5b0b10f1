#include "Toolkits/Skrimkit/UI/skrimUILayoutEntry.h"

#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"
#include "Toolkits/Skrimkit/UI/skrimUIMask.h"

namespace Skrimkit
{
ORVEL_DEFINE_CLASS(skrimUILayoutEntry, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimUILayoutEntry")
{
    c.Serializable();
}

void skrimUILayoutEntry::Ctor()
{
    sizeProportion = -1.0f;
    fillWeight = 1.0f;
}

managed::Ref<skrimUILayoutEntry> skrimUILayoutEntry::FixedSizeEntry()
{
    managed::Ref<skrimUILayoutEntry> entry = managed::New<skrimUILayoutEntry>();
    entry->fixedSize = true;
    return entry;
}
} // namespace Skrimkit
