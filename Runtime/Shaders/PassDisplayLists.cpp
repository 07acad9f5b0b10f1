#include "Runtime/Shaders/PassDisplayLists.h"

#include <algorithm>

#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"

namespace Vitrail
{
bool PassListKey::operator==(const PassListKey& other) const
{
    return SameDevice(other) && sheet == other.sheet && sheetVersion == other.sheetVersion &&
           global == other.global && shader == other.shader && fieldsVersion == other.fieldsVersion &&
           fogMode == other.fogMode && applyStencil == other.applyStencil && stencilRef == other.stencilRef &&
           pipeline == other.pipeline && std::equal(chosen, chosen + kShaderStageCount, other.chosen);
}

void PassDisplayLists::DropOtherDevices(const PassListKey& key)
{
    auto stale = std::remove_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& entry) {
        if (entry.key.SameDevice(key))
            return false;
        if (entry.list != nullptr)
            entry.list->Release();
        return true;
    });
    m_Entries.erase(stale, m_Entries.end());
}

bool PassDisplayLists::Find(const PassListKey& key, ThreadedDisplayList*& list)
{
    list = nullptr;
    if (!m_Entries.empty() && !m_Entries.front().key.SameDevice(key))
        DropOtherDevices(key);
    for (Entry& entry : m_Entries)
        if (entry.key == key)
        {
            entry.lastUse = ++m_Uses;
            ++entry.calls;
            list = entry.list;
            return true;
        }
    return false;
}

bool PassDisplayLists::ShouldRecord(const PassListKey& key)
{
    const size_t uncalled = size_t(std::count_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& entry) {
        return entry.key.sheet == key.sheet && entry.list != nullptr && entry.calls == 0;
    }));
    if (uncalled < 2 || (m_WaitingSheet == key.sheet && m_WaitingVersion == key.sheetVersion))
        return true;
    m_WaitingSheet = key.sheet;
    m_WaitingVersion = key.sheetVersion;
    return false;
}

void PassDisplayLists::Store(const PassListKey& key, ThreadedDisplayList* list)
{
    DropOtherDevices(key);
    if (m_Entries.size() >= kCapacity)
    {
        auto oldest = std::min_element(m_Entries.begin(), m_Entries.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        if (oldest->list != nullptr)
            oldest->list->Release();
        m_Entries.erase(oldest);
    }
    if (m_Entries.capacity() < kCapacity)
        m_Entries.reserve(kCapacity);
    m_Entries.push_back({key, list, ++m_Uses, 0});
}

void PassDisplayLists::Clear()
{
    for (const Entry& entry : m_Entries)
        if (entry.list != nullptr)
            entry.list->Release();
    m_Entries.clear();
    m_WaitingSheet = nullptr;
}

GfxDeviceClient* GetListRecordingClient(GfxDevice& device)
{
    // The device rarely changes: its kind is asked once per device.
    static thread_local const GfxDevice* s_Device = nullptr;
    static thread_local uint32_t s_Generation = 0;
    static thread_local GfxDeviceClient* s_Client = nullptr;
    if (s_Device != &device || s_Generation != device.GetGeneration())
    {
        s_Device = &device;
        s_Generation = device.GetGeneration();
        s_Client = dynamic_cast<GfxDeviceClient*>(&device);
    }
    return s_Client != nullptr && !device.IsRecording() ? s_Client : nullptr;
}
} // namespace Vitrail
