#pragma once
// OrvelEngine.RectOffset: four integer insets (left, right, top, bottom) held in a native record that the
// engine owns for this object; the layout groups keep their padding in one. Equality is the object's own.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
class RectOffset : public System::Object
{
    ORVEL_CLASS(RectOffset)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Ptr, (.Private()), void*);

    // All four insets 0.
    void Ctor();
    ORVEL_DECLARE_CONSTRUCTOR(void(int32_t left, int32_t right, int32_t top, int32_t bottom));

    int32_t get_left();
    ORVEL_EXPOSE(get_left);
    void set_left(int32_t value);
    ORVEL_EXPOSE(set_left);
    int32_t get_right();
    ORVEL_EXPOSE(get_right);
    void set_right(int32_t value);
    ORVEL_EXPOSE(set_right);
    int32_t get_top();
    ORVEL_EXPOSE(get_top);
    void set_top(int32_t value);
    ORVEL_EXPOSE(set_top);
    int32_t get_bottom();
    ORVEL_EXPOSE(get_bottom);
    void set_bottom(int32_t value);
    ORVEL_EXPOSE(set_bottom);
    // left + right and top + bottom (wrapping as script integers do).
    int32_t get_horizontal();
    ORVEL_EXPOSE(get_horizontal);
    int32_t get_vertical();
    ORVEL_EXPOSE(get_vertical);

    void Finalize();

private:
    void Init();
    void Cleanup();
};
} // namespace OrvelEngine
