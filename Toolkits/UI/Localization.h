#pragma once
// Texts by key in the current language. Until language tables are loaded every key stands for itself.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class Localization : public System::Object
{
    ORVEL_CLASS(Localization)
public:
    void Ctor() {}
    ORVEL_DECLARE_STATIC_METHOD(Get, managed::Ref<System::String>(System::String* key));
};
