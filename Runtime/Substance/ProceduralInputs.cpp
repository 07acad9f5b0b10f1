// Input values of procedural materials: lookup, validation and storage. The kit is given no input values yet:
// a linked material has no inputs, so the pushes only settle the flags.
#include <cmath>
#include <cstring>

#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr int kInputComponentCounts[11] = {1, 2, 3, 4, 1, -1, -1, -1, 2, 3, 4};

int InputComponentCount(int32_t internalType)
{
    return internalType >= 0 && internalType < 11 ? kInputComponentCounts[internalType] : -1;
}

bool InputIsInteger(int32_t internalType) { return internalType == 4 || (internalType >= 8 && internalType <= 10); }

bool InputIsSizeOrSeed(const std::string& name) { return name == "$outputsize" || name == "$randomseed"; }
} // namespace

Mutex& GetProceduralInputMutex()
{
    static Mutex mutex;
    return mutex;
}

SubstanceInput* ProceduralMaterial::FindInput(const std::string& name)
{
    for (SubstanceInput& input : m_Inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

void ProceduralMaterial::SetInputValue(const std::string& name, const float value[4])
{
    Mutex::AutoLock lock(GetProceduralInputMutex());
    if (FindInput(name) == nullptr)
        return;
    SubstanceValue record;
    std::memcpy(record.scalar, value, sizeof record.scalar);
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueInputValue(this, name, record);
}

void ProceduralMaterial::ApplyInputValue(const std::string& name, const SubstanceValue& given)
{
    Mutex::AutoLock lock(GetProceduralInputMutex());
    SubstanceInput* input = FindInput(name);
    if (input == nullptr)
        return;
    SubstanceValue value = given;
    bool changed = false;
    if (input->type == 7 && !input->enumValues.empty())
    {
        const int32_t chosen = static_cast<int32_t>(value.scalar[0]);
        bool found = false;
        for (const SubstanceEnumItem& item : input->enumValues)
            found = found || item.value == chosen;
        if (!found)
            value.scalar[0] = static_cast<float>(input->enumValues.front().value);
    }
    const int count = input->type == 7 ? 1 : InputComponentCount(input->internalType);
    if (input->type != 7 && count > 0)
        for (int i = 0; i < count; ++i)
        {
            float& c = value.scalar[i];
            const bool integer = InputIsInteger(input->internalType);
            if ((input->flags & kSubstanceInputClamp) != 0 && integer)
            {
                const float r = std::trunc(c + 0.5f);
                const float low = std::trunc(input->minimum), high = std::trunc(input->maximum);
                c = r < low ? low : r > high ? high : r;
            }
            else if ((input->flags & kSubstanceInputClamp) != 0)
                c = c < input->minimum ? input->minimum : c > input->maximum ? input->maximum : c;
            else if (integer)
                c = std::trunc(c + 0.5f);
        }
    if (input->type == 8)
    {
        input->value.texture = value.texture;
        changed = true;
    }
    else if (count > 0 && std::memcmp(input->value.scalar, value.scalar, 4 * size_t(count)) != 0)
    {
        std::memcpy(input->value.scalar, value.scalar, 4 * size_t(count));
        changed = true;
    }
    if (changed)
    {
        input->flags |= kSubstanceInputValueChanged;
        if (m_LoadingBehavior == kProceduralLoadingCache || m_LoadingBehavior == kProceduralLoadingDoNothingAndCache)
            SetFlag(kProceduralInputsChanged);
    }
}

void ProceduralMaterial::ApplyInputs(bool& changed, bool hintPass, std::set<uint32_t>&)
{
    Mutex::AutoLock lock(GetProceduralInputMutex());
    for (SubstanceInput& input : m_Inputs)
    {
        if (HasFlag(kProceduralSizeAndSeedLinked) && InputIsSizeOrSeed(input.name))
            continue;
        if (!hintPass)
            continue;
        if ((input.flags & (kSubstanceInputValueChanged | kSubstanceInputHinted)) != 0)
        {
            input.flags &= ~uint32_t(kSubstanceInputValueChanged);
            changed = true;
        }
        if ((input.flags & kSubstanceInputDirty) != 0)
        {
            input.flags &= ~uint32_t(kSubstanceInputDirty);
            changed = true;
        }
    }
}

void ProceduralMaterial::FreeTextureInputs()
{
    // No input image is made yet: the slots hold nothing to free.
}
