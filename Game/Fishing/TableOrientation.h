#pragma once
// TableOrientation: whether the table is drawn turned by 180 degrees. True when the local seat is 2 or 3, so that
// the local cannon is always at the bottom of the screen; the cannon controllers set it on wake-up, bullets and fish
// read it.
#include "Platform/Managed/ClassBuilder.h"

class TableOrientation : public System::Object
{
    ORVEL_CLASS(TableOrientation)
public:
    ORVEL_DECLARE_STATIC_FIELD(Flipped, bool);
};
