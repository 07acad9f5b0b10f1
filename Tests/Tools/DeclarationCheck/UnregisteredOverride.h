#pragma once
// An override written as a plain member: the base's implementation keeps running.
#include "Platform/Managed/ClassBuilder.h"

class Panel : public System::Object
{
    ORVEL_CLASS(Panel)
public:
    ORVEL_DECLARE_VIRTUAL(OnOpen, void());
};

class ShopPanel : public Panel
{
    ORVEL_CLASS(ShopPanel)
public:
    void OnOpen_Impl();
};
