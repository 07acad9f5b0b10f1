#include "Platform/Occlusion/OcclusionKit.h"

#include "Platform/Occlusion/OcclusionShadows.h"

namespace occlusion
{
namespace
{
int VersionCheck(const Data* data) { return data != nullptr && data->version == kVersion ? 0 : 1; }
void Release(Data* data) { delete data; }
size_t Size(const Data* data) { return data != nullptr ? data->bytes.size() : 0; }
const void* Bytes(const Data* data) { return data != nullptr ? data->bytes.data() : nullptr; }
int ObjectCount(const Data* data) { return data != nullptr ? int(data->objects.size()) : 0; }
int ObjectUserIndex(const Data* data, int i)
{
    return data != nullptr && i >= 0 && size_t(i) < data->objects.size() ? data->objects[size_t(i)].userIndex : -1;
}
int PortalCount(const Data* data) { return data != nullptr ? int(data->portals.size()) : 0; }
int PortalUserIndex(const Data* data, int i)
{
    return data != nullptr && i >= 0 && size_t(i) < data->portals.size() ? data->portals[size_t(i)].userIndex : -1;
}
int ClusterCount(const Data* data) { return data != nullptr ? int(data->cells.size()) : 0; }
void DestroyQuery(Query* query)
{
    if (query != nullptr)
        query->~Query();
}
void AttachPortalStates(Query* query, uint32_t* bits)
{
    if (query != nullptr)
        query->portalStates = bits;
}
void SetHook(Query* query, void* hook)
{
    if (query != nullptr)
        query->hook = hook;
}

const Kit s_BuiltInKit = {&ReadOcclusionData, &VersionCheck,     &Release,          &Size,
                          &Bytes,             &ObjectCount,      &ObjectUserIndex,  &PortalCount,
                          &PortalUserIndex,   &ClusterCount,     &CreateQuery,      &DestroyQuery,
                          &AttachPortalStates, &SetHook,         &QueryVisibility,  &BoxVisibleInDepth,
                          &CreateShadowCuller, &StaticCasters,   &DynamicCasters,   &LightSpheres};
const Kit* s_Kit = &s_BuiltInKit;
} // namespace

const Kit* GetOcclusionKit() { return s_Kit; }
void SetOcclusionKit(const Kit* kit) { s_Kit = kit != nullptr ? kit : &s_BuiltInKit; }
} // namespace occlusion
