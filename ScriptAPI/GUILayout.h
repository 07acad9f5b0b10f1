#pragma once
// OrvelEngine.GUILayout in its least form: the laid-out labels of the frame's GUI events are recorded, in call
// order, so callers and tests can read what was shown; nothing is measured or drawn yet.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

namespace OrvelEngine
{
class GUILayout : public System::Object
{
    ORVEL_CLASS(GUILayout)
public:
    using Labels = System::Collections::Generic::List<System::String>;

    // The labels of the GUI events of frame `labelsFrame`; the first label of a later frame starts afresh.
    ORVEL_DECLARE_STATIC_FIELD_WITH(recordedLabels, (.Private()), managed::Ref<Labels>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(labelsFrame, (.Private()), int32_t);

    ORVEL_DECLARE_STATIC_METHOD(Label, void(System::String* text));
    // The labels recorded in the latest frame that drew any (never null).
    ORVEL_DECLARE_STATIC_METHOD(get_frameLabels, managed::Ref<Labels>());
};
} // namespace OrvelEngine
