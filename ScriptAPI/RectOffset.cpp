#include "ScriptAPI/RectOffset.h"

#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

// Releasing a record is engine work: the finalizer runs on the main thread.
ORVEL_DEFINE_CLASS(RectOffset, System::Object, "OrvelEngine.dll", "OrvelEngine", "RectOffset")
{
    c.Serializable();
    c.Finalizer<&RectOffset::Finalize>(true);
}

void RectOffset::Ctor()
{
    Init();
}

void RectOffset::Ctor(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    Init();
    set_left(left);
    set_right(right);
    set_top(top);
    set_bottom(bottom);
}

void RectOffset::Ctor(System::Object* sourceStyle, void* source)
{
    m_SourceStyle = sourceStyle;
    m_Ptr = source;
}

void RectOffset::Init()
{
    ORVEL_ICALL(void (*)(RectOffset*), "OrvelEngine.RectOffset::Init()")(this);
}

void RectOffset::Cleanup()
{
    ORVEL_ICALL(void (*)(RectOffset*), "OrvelEngine.RectOffset::Cleanup()")(this);
}

int32_t RectOffset::get_left() { return ORVEL_ICALL(int32_t (*)(RectOffset*), "OrvelEngine.RectOffset::get_left()")(this); }
void RectOffset::set_left(int32_t value)
{
    ORVEL_ICALL(void (*)(RectOffset*, int32_t), "OrvelEngine.RectOffset::set_left(System.Int32)")(this, value);
}
int32_t RectOffset::get_right() { return ORVEL_ICALL(int32_t (*)(RectOffset*), "OrvelEngine.RectOffset::get_right()")(this); }
void RectOffset::set_right(int32_t value)
{
    ORVEL_ICALL(void (*)(RectOffset*, int32_t), "OrvelEngine.RectOffset::set_right(System.Int32)")(this, value);
}
int32_t RectOffset::get_top() { return ORVEL_ICALL(int32_t (*)(RectOffset*), "OrvelEngine.RectOffset::get_top()")(this); }
void RectOffset::set_top(int32_t value)
{
    ORVEL_ICALL(void (*)(RectOffset*, int32_t), "OrvelEngine.RectOffset::set_top(System.Int32)")(this, value);
}
int32_t RectOffset::get_bottom()
{
    return ORVEL_ICALL(int32_t (*)(RectOffset*), "OrvelEngine.RectOffset::get_bottom()")(this);
}
void RectOffset::set_bottom(int32_t value)
{
    ORVEL_ICALL(void (*)(RectOffset*, int32_t), "OrvelEngine.RectOffset::set_bottom(System.Int32)")(this, value);
}
int32_t RectOffset::get_horizontal()
{
    return ORVEL_ICALL(int32_t (*)(RectOffset*), "OrvelEngine.RectOffset::get_horizontal()")(this);
}
int32_t RectOffset::get_vertical()
{
    return ORVEL_ICALL(int32_t (*)(RectOffset*), "OrvelEngine.RectOffset::get_vertical()")(this);
}

Rect RectOffset::Remove(Rect rect)
{
    return ORVEL_ICALL(Rect (*)(RectOffset*, Rect*),
                       "OrvelEngine.RectOffset::INTERNAL_CALL_Remove(OrvelEngine.RectOffset,OrvelEngine.Rect&)")(this, &rect);
}

Ref<System::String> RectOffset::ToString_Impl()
{
    return bcl::Format(ORVEL_STR("RectOffset (l:{0} r:{1} t:{2} b:{3})"), get_left(), get_right(), get_top(), get_bottom());
}

void RectOffset::Finalize()
{
    if (m_SourceStyle == nullptr)
        Cleanup();
}
} // namespace OrvelEngine
