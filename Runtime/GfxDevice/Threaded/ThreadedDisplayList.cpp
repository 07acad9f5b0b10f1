#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/PropertySheetAccess.h"
#include "Runtime/GfxDevice/TextureStateRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Threads/CommandRingBuffer.h"

namespace
{
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Where a texture patch puts its matrix, from the start of the recorded texture record.
constexpr uint32_t kTextureMatrixOffset = 20;
// The recorded texture record's bit that the patched word keeps.
constexpr uint16_t kKeptTextureBit = 0x100;
} // namespace

ThreadedDisplayList::ThreadedDisplayList(const void* data, uint32_t size, const RecordedBindingSet& patches,
                                         bool programsSet, const bool stageBound[6], int32_t fogRecordOffset)
    : m_Bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size), m_Patches(patches),
      m_ProgramsSet(programsSet), m_FogRecordOffset(fogRecordOffset)
{
    std::copy(stageBound, stageBound + 6, m_StageBound);
    if (fogRecordOffset >= 0 && uint64_t(fogRecordOffset) + sizeof(m_FogRecord) <= m_Bytes.size())
        memcpy(m_FogRecord, m_Bytes.data() + fogRecordOffset, sizeof(m_FogRecord));
}

uint32_t ThreadedDisplayList::SizeOf(PatchValue::Kind kind)
{
    switch (kind)
    {
    case PatchValue::kFloat: return 4;
    case PatchValue::kVector: return 16;
    case PatchValue::kTextureBinding: return 24;
    case PatchValue::kBuffer: return 8;
    default: return 64;
    }
}

uint32_t ThreadedDisplayList::AlignmentOf(PatchValue::Kind kind)
{
    return kind == PatchValue::kTextureBinding || kind == PatchValue::kBuffer ? 8 : 4;
}

template <class Visit> void ThreadedDisplayList::ForEachPatch(Visit visit) const
{
    for (const RecordedValueBinding& binding : m_Patches.floats)
        visit(PatchValue::kFloat, binding.offset, &binding, nullptr);
    for (const RecordedValueBinding& binding : m_Patches.vectors)
        visit(PatchValue::kVector, binding.offset, &binding, nullptr);
    for (const RecordedValueBinding& binding : m_Patches.matrices)
        visit(PatchValue::kMatrix, binding.offset, &binding, nullptr);
    for (const RecordedTextureBinding& texture : m_Patches.textures)
    {
        if (texture.flags & RecordedTextureBinding::kTextureNotFromMaterial)
            visit(PatchValue::kTextureBinding, texture.offset, nullptr, &texture);
        if (texture.flags & RecordedTextureBinding::kScaleOffsetNotFromMaterial)
            visit(PatchValue::kTextureMatrix, texture.offset, nullptr, &texture);
    }
    for (const RecordedValueBinding& binding : m_Patches.buffers)
        visit(PatchValue::kBuffer, binding.offset, &binding, nullptr);
}

void ThreadedDisplayList::CollectPatchValues(std::vector<PatchValue>& values) const
{
    values.clear();
    const PropertySheetLookups& lookups = GetPropertySheetLookups();
    ForEachPatch([&](PatchValue::Kind kind, uint32_t offset, const RecordedValueBinding* value,
                     const RecordedTextureBinding* texture) {
        PatchValue patch = {kind, offset, {}};
        Vitrail::PropertySource source;
        switch (kind)
        {
        case PatchValue::kFloat:
        {
            const float* current =
                value->source != nullptr ? static_cast<const float*>(value->source) : lookups.findFloat(nullptr, value->nameId, source);
            if (current != nullptr)
                memcpy(patch.bytes, current, 4);
            break;
        }
        case PatchValue::kVector:
        {
            const void* current = value->source != nullptr ? value->source
                                                           : static_cast<const void*>(lookups.findVector(nullptr, value->nameId, source));
            if (current != nullptr)
                memcpy(patch.bytes, current, 16);
            break;
        }
        case PatchValue::kMatrix:
        {
            int count = 0;
            const float* current = lookups.findMatrix(nullptr, value->nameId, 16, count, source);
            // A value of fewer than 16 floats is no matrix: the identity stands in.
            memcpy(patch.bytes, current != nullptr && count >= 16 ? current : kIdentity, 64);
            break;
        }
        case PatchValue::kTextureBinding:
        case PatchValue::kTextureMatrix:
        {
            Vitrail::TextureStateRecord state = {};
            // The binding comes from the environment the recording found (a material's fallback to a global
            // texture is not found again from the global sheet alone); the matrix from a lookup.
            if (kind == PatchValue::kTextureBinding && texture->source != nullptr)
                lookups.prepareEnvironmentTexture(texture->source, texture->textureId, state);
            else
                lookups.prepareTextureState(nullptr, texture->textureId, Vitrail::kTexEnvDimAny, state, source);
            if (kind == PatchValue::kTextureBinding)
            {
                memcpy(patch.bytes, &state, 16);
                const uint16_t word = uint16_t(state.flags & 0xFFFF);
                memcpy(patch.bytes + 16, &word, 2);
            }
            else
                memcpy(patch.bytes, state.matrix, 64);
            break;
        }
        case PatchValue::kBuffer:
        {
            const void* current = value->source != nullptr
                                      ? value->source
                                      : static_cast<const void*>(lookups.findBuffer(nullptr, value->nameId, source));
            if (current != nullptr)
                memcpy(patch.bytes, current, 8);
            break;
        }
        }
        values.push_back(patch);
    });
}

void ThreadedDisplayList::Patch(uint8_t* bytes, size_t size, PatchValue::Kind kind, uint32_t offset,
                                const uint8_t* value)
{
    switch (kind)
    {
    case PatchValue::kTextureBinding:
    {
        if (uint64_t(offset) + 18 > size)
            return;
        uint16_t recorded, patched;
        memcpy(&recorded, bytes + offset + 16, 2);
        memcpy(&patched, value + 16, 2);
        patched = uint16_t((patched & ~kKeptTextureBit) | (recorded & kKeptTextureBit));
        memcpy(bytes + offset, value, 16);
        memcpy(bytes + offset + 16, &patched, 2);
        return;
    }
    case PatchValue::kTextureMatrix:
        if (uint64_t(offset) + kTextureMatrixOffset + 64 <= size)
            memcpy(bytes + offset + kTextureMatrixOffset, value, 64);
        return;
    case PatchValue::kMatrix:
    {
        // The recorded matrix is its float count followed by the floats.
        if (uint64_t(offset) + 4 + 64 > size)
            return;
        const uint32_t count = 16;
        memcpy(bytes + offset, &count, 4);
        memcpy(bytes + offset + 4, value, 64);
        return;
    }
    default:
        if (uint64_t(offset) + SizeOf(kind) <= size)
            memcpy(bytes + offset, value, SizeOf(kind));
        return;
    }
}

void ThreadedDisplayList::ApplyPatchValues(const std::vector<PatchValue>& values)
{
    for (const PatchValue& value : values)
        Patch(m_Bytes.data(), m_Bytes.size(), value.kind, value.offset, value.bytes);
}

bool ThreadedDisplayList::ApplyStreamedPatches(CommandRingBuffer& reader)
{
    bool complete = true;
    ForEachPatch([&](PatchValue::Kind kind, uint32_t offset, const RecordedValueBinding*, const RecordedTextureBinding*) {
        if (!complete)
            return;
        const void* value = reader.GetReadDataPointer(SizeOf(kind), AlignmentOf(kind));
        if (value == nullptr)
        {
            complete = false;
            return;
        }
        Patch(m_Bytes.data(), m_Bytes.size(), kind, offset, static_cast<const uint8_t*>(value));
    });
    return complete;
}

void ThreadedDisplayList::Call(GfxDeviceClient& client)
{
    CollectPatchValues(m_CallValues);
    const std::vector<PatchValue>& values = m_CallValues;
    client.PlayDisplayList(*this, values);
    if (m_FogRecordOffset == -2)
        client.OnListDisabledFog();
    else if (m_FogRecordOffset >= 0)
    {
        uint8_t fog[sizeof(m_FogRecord)];
        memcpy(fog, m_FogRecord, sizeof(fog));
        for (const PatchValue& value : values)
            if (value.offset >= uint32_t(m_FogRecordOffset) && value.offset < uint32_t(m_FogRecordOffset) + sizeof(fog))
                Patch(fog, sizeof(fog), value.kind, value.offset - uint32_t(m_FogRecordOffset), value.bytes);
        client.OnListFogRecord(fog);
    }
    if (m_ProgramsSet)
        client.OnListSetPrograms(m_StageBound);
}
