#include "Platform/Occlusion/OcclusionKit.h"

namespace occlusion
{
namespace
{
const Kit* s_Kit = nullptr;
}

const Kit* GetOcclusionKit() { return s_Kit; }
void SetOcclusionKit(const Kit* kit) { s_Kit = kit; }
} // namespace occlusion
