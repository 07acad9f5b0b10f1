#include "Runtime/Audio/AudioKitError.h"

#include "Platform/Audio/AudioLayer.h"

const char* KitErrorText(int32_t code)
{
    const char* text = audio::ErrorText(code);
    return text != nullptr ? text : "Unknown error.";
}

std::string AudioKitErrorRecord::GetText() const
{
    const int32_t code = GetCode();
    return code != 0 ? KitErrorText(code) : std::string();
}
