#pragma once
// A block of recorded device commands with the patch tables that refresh its property-bound values when it is
// called. A call reads the current values on the calling thread; threaded, the values travel behind the call
// command and the worker patches the commands before it replays them; unthreaded, the list is patched in place
// and replayed at once. Afterwards the client's fog and stage mirrors follow what the list did.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/ThreadSharedObject.h"

class CommandRingBuffer;
class GfxDeviceClient;

class ThreadedDisplayList : public ThreadSharedObject
{
public:
    ThreadedDisplayList(const void* data, uint32_t size, const RecordedBindingSet& patches, bool programsSet,
                        const bool stageBound[6], int32_t fogRecordOffset);

    // One patch value in the order and form the call command carries it.
    struct PatchValue
    {
        enum Kind : uint8_t { kFloat, kVector, kMatrix, kTextureBinding, kTextureMatrix, kBuffer };
        Kind kind;
        uint32_t offset;
        alignas(8) uint8_t bytes[64];
    };
    static uint32_t SizeOf(PatchValue::Kind kind);
    static uint32_t AlignmentOf(PatchValue::Kind kind);

    void Call(GfxDeviceClient& client);
    // The current values of the patched parameters, in patch order, in place of what out held.
    void CollectPatchValues(std::vector<PatchValue>& out) const;
    // Copies the values into the recorded commands (the caller's thread owns the list's bytes now).
    void ApplyPatchValues(const std::vector<PatchValue>& values);
    // The worker's half: reads the values that follow a call command and patches the commands; false when the
    // stream refused a value.
    bool ApplyStreamedPatches(CommandRingBuffer& reader);

    const std::vector<uint8_t>& GetBytes() const { return m_Bytes; }
    const RecordedBindingSet& GetPatches() const { return m_Patches; }
    bool SetsPrograms() const { return m_ProgramsSet; }
    bool IsStageBound(int stage) const { return stage >= 0 && stage < 6 && m_StageBound[stage]; }
    int32_t GetFogRecordOffset() const { return m_FogRecordOffset; }

private:
    // Writes one value into bytes (size bytes long) at its offset by the patching rules.
    static void Patch(uint8_t* bytes, size_t size, PatchValue::Kind kind, uint32_t offset, const uint8_t* value);
    template <class Visit> void ForEachPatch(Visit visit) const;

    std::vector<uint8_t> m_Bytes;
    RecordedBindingSet m_Patches;
    bool m_ProgramsSet;
    bool m_StageBound[6];
    int32_t m_FogRecordOffset;
    // The list's last fog record as recorded: the calling thread patches its own copy for the client's mirror.
    uint8_t m_FogRecord[32] = {};
    // The calling thread's values of the last call, kept so a call allocates nothing once warm.
    std::vector<PatchValue> m_CallValues;
};
