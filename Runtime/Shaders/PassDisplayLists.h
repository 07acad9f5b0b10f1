#pragma once
// The display lists a pass recorded on the device client, one for each combination of what the recorded commands
// bake in (the key). A recording that failed is kept as an entry without a list: that state is applied directly
// from then on and never recorded again. Calling a list refreshes the values it took from the global sheet or the
// device; everything else in the key must match. A material sheet that changes between every two applies would
// only ever make lists nobody calls: once two of its lists went uncalled, it is recorded again only when it shows
// the same version twice in a row.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GraphicsHelper.h"

class GfxDevice;
class GfxDeviceClient;
class Shader;
class ThreadedDisplayList;
struct DevicePipelineState;

namespace Vitrail
{
class PropertySheet;
class SubProgram;

struct PassListKey
{
    // The device the list was recorded on: its address, generation and list epoch (invalid states handled).
    const GfxDevice* device = nullptr;
    uint32_t deviceGeneration = 0, listEpoch = 0;
    // The material's values are fixed in the list; sheet versions are unique across sheets.
    const PropertySheet* sheet = nullptr;
    uint64_t sheetVersion = 0;
    // Values recorded from the global sheet are read through its storage at each call.
    const PropertySheet* global = nullptr;
    Shader* shader = nullptr;
    uint64_t fieldsVersion = 0;
    int fogMode = 0;
    bool applyStencil = true;
    int stencilRef = 0;
    const DevicePipelineState* pipeline = nullptr;
    SubProgram* chosen[kShaderStageCount] = {};

    bool SameDevice(const PassListKey& other) const
    {
        return device == other.device && deviceGeneration == other.deviceGeneration && listEpoch == other.listEpoch;
    }
    bool operator==(const PassListKey& other) const;
};

class PassDisplayLists
{
public:
    // Lists kept per pass: a pass drawn with more materials than this records the least recently used again.
    enum { kCapacity = 64 };

    PassDisplayLists() = default;
    ~PassDisplayLists() { Clear(); }
    PassDisplayLists(const PassDisplayLists&) = delete;
    PassDisplayLists& operator=(const PassDisplayLists&) = delete;

    // True when the key has an entry; list is its list, null when its recording failed. Entries of another device
    // (or of one that handled an invalid state since) are dropped on the way.
    bool Find(const PassListKey& key, ThreadedDisplayList*& list);
    // Whether a state found nowhere is worth recording now (see the restless sheets above).
    bool ShouldRecord(const PassListKey& key);
    // Keeps the list, taking over the caller's reference, or (null) the failure.
    void Store(const PassListKey& key, ThreadedDisplayList* list);
    void Clear();
    size_t GetCount() const { return m_Entries.size(); }

private:
    struct Entry
    {
        PassListKey key;
        ThreadedDisplayList* list;
        uint32_t lastUse;
        uint32_t calls;
    };
    void DropOtherDevices(const PassListKey& key);

    std::vector<Entry> m_Entries;
    uint32_t m_Uses = 0;
    // The restless sheet and version last applied without recording.
    const PropertySheet* m_WaitingSheet = nullptr;
    uint64_t m_WaitingVersion = 0;
};

// The device client when device is one that can record lists now (not already recording); null otherwise.
GfxDeviceClient* GetListRecordingClient(GfxDevice& device);
} // namespace Vitrail
