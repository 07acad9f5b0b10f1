// Applying a pass on the device client through display lists: the first apply in a state records what it sends
// (with the values of the global sheet and the device left bound), later applies in that state call the list,
// which refreshes those values. What a list bakes in is its key; a state whose recording failed is applied
// directly from then on.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/Shaders/PassState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/ShaderSystem.h"

namespace Vitrail
{
namespace
{
// A chosen program's table that was laid out again since a list wrote its values: the lists are out of date.
bool AnyTableChanged(SubProgram* const chosen[kPassProgramSlotCount])
{
    for (int i = 0; i < kPassProgramSlotCount; ++i)
        for (int fog = 0; chosen[i] != nullptr && fog < kFogModeCount; ++fog)
        {
            const ProgramParameters* table = chosen[i]->GetParameters(fog);
            if (table != nullptr && table->GetState() == ProgramParameters::kStateChanged)
                return true;
        }
    return false;
}
} // namespace

const VertexChannelBinding* PassState::ApplyThroughLists(GfxDeviceClient& client, int key, const PropertySheet* sheet,
                                                         Shader* shader, const RenderLoopState& loop)
{
    m_Applied.valid = false;
    SubProgram* chosen[kPassProgramSlotCount];
    const bool own = ChooseOwnOrErrorSubPrograms(shader, chosen);
    // Made before any recording: device states the client makes on first sight are no commands of a list.
    const PassStateCacheEntry* entry = MakeDeviceStatesForSheet(key, sheet);
    // The error shader's programs may go while this pass lives: nothing is recorded with them.
    if (!own)
        return ApplyDirect(client, sheet, loop, chosen, own, entry);
    if (AnyTableChanged(chosen))
        m_Lists.Clear();

    PassListKey listKey;
    listKey.device = &client;
    listKey.deviceGeneration = client.GetGeneration();
    listKey.listEpoch = client.GetListEpoch();
    listKey.sheet = sheet;
    listKey.sheetVersion = sheet != nullptr ? sheet->GetVersion() : 0;
    listKey.global = GetGlobalProperties();
    listKey.shader = shader;
    listKey.fieldsVersion = m_FieldsVersion;
    listKey.fogMode = fogMode == -1 ? loop.fogMode : fogMode;
    listKey.applyStencil = loop.applyStencil;
    listKey.stencilRef = entry != nullptr ? ResolveStencilRef(sheet, loop) : 0;
    listKey.pipeline = entry != nullptr ? entry->pipeline : nullptr;
    std::copy(chosen, chosen + kPassProgramSlotCount, listKey.chosen);

    ThreadedDisplayList* list = nullptr;
    if (m_Lists.Find(listKey, list))
    {
        if (list == nullptr)
            return ApplyDirect(client, sheet, loop, chosen, own, entry);
        list->Call(client);
        const SubProgram* vertex = chosen[Program::kVertex];
        return vertex != nullptr ? &vertex->GetChannels() : nullptr;
    }
    if (!m_Lists.ShouldRecord(listKey) || !client.BeginRecording())
        return ApplyDirect(client, sheet, loop, chosen, own, entry);
    const VertexChannelBinding* binding = ApplyDirect(client, sheet, loop, chosen, own, entry);
    // Ending the recording plays the list once; a failed one has been played too, and gives no list.
    client.EndRecording(&list);
    m_Lists.Store(listKey, list);
    return binding;
}
} // namespace Vitrail
