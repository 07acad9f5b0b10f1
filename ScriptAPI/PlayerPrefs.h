#pragma once
// OrvelEngine.PlayerPrefs: typed preferences in the host's store, and the exception raised when the store
// refuses a value.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/String.h"

namespace OrvelEngine
{
class PreferenceStoreException : public System::Exception
{
    ORVEL_CLASS(PreferenceStoreException)
public:
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    using System::Exception::Ctor;
};

class PlayerPrefs : public System::Object
{
    ORVEL_CLASS(PlayerPrefs)
public:
    ORVEL_DECLARE_STATIC_METHOD(TrySetInt, bool(System::String* key, int32_t value));
    ORVEL_DECLARE_STATIC_METHOD(TrySetFloat, bool(System::String* key, float value));
    ORVEL_DECLARE_STATIC_METHOD(TrySetSetString, bool(System::String* key, System::String* value));
    // Raise PreferenceStoreException when the store refuses the value.
    ORVEL_DECLARE_STATIC_METHOD(SetInt, void(System::String* key, int32_t value));
    ORVEL_DECLARE_STATIC_METHOD(SetFloat, void(System::String* key, float value));
    ORVEL_DECLARE_STATIC_METHOD(SetString, void(System::String* key, System::String* value));
    // A key holding a value of another kind reads as the default.
    ORVEL_DECLARE_STATIC_METHOD(GetInt, int32_t(System::String* key, int32_t defaultValue));
    ORVEL_DECLARE_STATIC_METHOD(GetFloat, float(System::String* key, float defaultValue));
    ORVEL_DECLARE_STATIC_METHOD(GetString, managed::Ref<System::String>(System::String* key, System::String* defaultValue));
    ORVEL_DECLARE_STATIC_METHOD(GetString, managed::Ref<System::String>(System::String* key));
    ORVEL_DECLARE_STATIC_METHOD(HasKey, bool(System::String* key));
    ORVEL_DECLARE_STATIC_METHOD(DeleteKey, void(System::String* key));
};
} // namespace OrvelEngine
