// Effect units: creation, chains, parameters, and units played as a channel's source.
#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioState.h"

namespace audio
{
#define ORVEL_AUDIO_UNIT(unit)                                        \
    std::lock_guard<std::mutex> guard(m_State->lock);                 \
    if ((unit) == nullptr || m_State->units.count(unit) == 0)         \
        return kErrInvalidHandle;

void System::State::DisconnectUnit(Unit& unit)
{
    if (unit.group != nullptr)
    {
        std::vector<Unit*>& chain = unit.group->units;
        chain.erase(std::remove(chain.begin(), chain.end(), &unit), chain.end());
        unit.group = nullptr;
    }
    if (ChannelSlot* slot = Slot(unit.channel))
        FreeSlot(*slot);
    unit.channel = Channel{};
}

int32_t System::CreateUnitByType(int32_t type, Unit** unit)
{
    if (unit == nullptr)
        return kErrInvalidParam;
    *unit = nullptr;
    std::lock_guard<std::mutex> guard(m_State->lock);
    if (!m_State->initialised)
        return kErrUninitialized;
    Unit* created = MakeEffectUnit(type, m_State->sampleRate);
    if (created == nullptr)
        return kErrInvalidParam;
    m_State->units.insert(created);
    *unit = created;
    return kOk;
}

int32_t System::CreateUnit(const UnitDescription* description, Unit** unit)
{
    if (unit == nullptr || description == nullptr)
        return kErrInvalidParam;
    *unit = nullptr;
    std::lock_guard<std::mutex> guard(m_State->lock);
    if (!m_State->initialised)
        return kErrUninitialized;
    Unit* created = MakeCustomUnit(*description, m_State->sampleRate);
    m_State->units.insert(created);
    *unit = created;
    return kOk;
}

int32_t System::ReleaseUnit(Unit* unit)
{
    // The mixer holds the lock for a whole block, so taking it waits for a block that runs the unit.
    ORVEL_AUDIO_UNIT(unit)
    m_State->DisconnectUnit(*unit);
    m_State->units.erase(unit);
    delete unit;
    return kOk;
}

int32_t System::AddUnit(ChannelGroup* group, Unit* unit, int32_t position)
{
    ORVEL_AUDIO_UNIT(unit)
    if (group == nullptr || m_State->groups.count(group) == 0)
        return kErrInvalidHandle;
    if (unit->group != nullptr || !unit->channel.IsNull())
        return kErrInvalidParam; // connected elsewhere: disconnect it first
    std::vector<Unit*>& chain = group->units;
    chain.insert(position == kUnitTail ? chain.end() : chain.begin(), unit);
    unit->group = group;
    return kOk;
}

int32_t System::DisconnectUnit(Unit* unit)
{
    ORVEL_AUDIO_UNIT(unit)
    m_State->DisconnectUnit(*unit);
    return kOk;
}

int32_t System::PlayUnit(Unit* unit, bool paused, Channel* channel)
{
    if (channel == nullptr)
        return kErrInvalidParam;
    *channel = Channel{};
    ORVEL_AUDIO_UNIT(unit)
    State& s = *m_State;
    s.DisconnectUnit(*unit);
    ChannelSlot* chosen = nullptr;
    for (ChannelSlot& slot : s.channels)
        if (!slot.active)
        {
            chosen = &slot;
            break;
        }
    if (chosen == nullptr)
        return kErrChannelAlloc;
    const uint32_t generation = chosen->generation;
    *chosen = ChannelSlot{};
    chosen->generation = generation;
    chosen->active = true;
    chosen->unit = unit;
    chosen->paused = paused;
    chosen->frequency = float(s.sampleRate);
    chosen->group = s.master;
    chosen->mode = k2D;
    chosen->order = ++s.playOrder;
    const Channel handle{static_cast<uint32_t>(chosen - s.channels.data()), generation};
    unit->channel = handle;
    *channel = handle;
    return kOk;
}

int32_t System::SetUnitParameter(Unit* unit, int32_t index, float value)
{
    ORVEL_AUDIO_UNIT(unit)
    if (index < 0 || index >= unit->paramCount || !std::isfinite(value))
        return kErrInvalidParam;
    int32_t count = 0;
    const UnitParameterRange& range = UnitParameterRanges(unit->type, &count)[index];
    const float clamped = std::clamp(value, range.min, range.max);
    if (clamped != unit->params[index])
    {
        unit->params[index] = clamped;
        unit->ParametersChanged();
    }
    return kOk;
}

int32_t System::GetUnitParameter(Unit* unit, int32_t index, float* value)
{
    ORVEL_AUDIO_UNIT(unit)
    if (value == nullptr || index < 0 || index >= unit->paramCount)
        return kErrInvalidParam;
    *value = unit->params[index];
    return kOk;
}

int32_t System::SetUnitBypass(Unit* unit, bool bypass)
{
    ORVEL_AUDIO_UNIT(unit)
    unit->bypass = bypass;
    return kOk;
}

int32_t System::GetUnitBypass(Unit* unit, bool* bypass)
{
    ORVEL_AUDIO_UNIT(unit)
    if (bypass == nullptr)
        return kErrInvalidParam;
    *bypass = unit->bypass;
    return kOk;
}

int32_t System::SetUnitActive(Unit* unit, bool active)
{
    ORVEL_AUDIO_UNIT(unit)
    unit->active = active;
    return kOk;
}

int32_t System::GetUnitActive(Unit* unit, bool* active)
{
    ORVEL_AUDIO_UNIT(unit)
    if (active == nullptr)
        return kErrInvalidParam;
    *active = unit->active;
    return kOk;
}

int32_t System::GetUnitType(Unit* unit, int32_t* type)
{
    ORVEL_AUDIO_UNIT(unit)
    if (type == nullptr)
        return kErrInvalidParam;
    *type = unit->type;
    return kOk;
}

int32_t System::GetUnitGroup(Unit* unit, ChannelGroup** group)
{
    ORVEL_AUDIO_UNIT(unit)
    if (group == nullptr)
        return kErrInvalidParam;
    *group = unit->group;
    return kOk;
}

int32_t System::GetNumUnits(ChannelGroup* group, int32_t* count)
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    if (group == nullptr || m_State->groups.count(group) == 0)
        return kErrInvalidHandle;
    if (count == nullptr)
        return kErrInvalidParam;
    *count = static_cast<int32_t>(group->units.size());
    return kOk;
}

int32_t System::GetUnit(ChannelGroup* group, int32_t index, Unit** unit)
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    if (group == nullptr || m_State->groups.count(group) == 0)
        return kErrInvalidHandle;
    if (unit == nullptr || index < 0 || size_t(index) >= group->units.size())
        return kErrInvalidParam;
    *unit = group->units[size_t(index)];
    return kOk;
}

void System::State::RunUnits(ChannelGroup& group, uint32_t frames)
{
    const size_t n = size_t(frames) * 2;
    unitScratch.resize(n);
    for (auto it = group.units.rbegin(); it != group.units.rend(); ++it)
    {
        Unit& unit = **it;
        if (unit.bypass || !unit.active)
            continue;
        unit.Process(group.buffer.data(), unitScratch.data(), frames, 2);
        group.buffer.swap(unitScratch);
    }
}
#undef ORVEL_AUDIO_UNIT
} // namespace audio
