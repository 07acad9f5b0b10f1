#include "Tests/Runtime/ScriptBindings/GUIBindingTestSupport.h"

ORVEL_DEFINE_CLASS(GUIRecordOwnerProbe, System::Object, "Assembly-CSharp.dll", "", "GUIRecordOwnerProbe") {}
ORVEL_DEFINE_CLASS(GUIContentProbe, System::Object, "Assembly-CSharp.dll", "", "GUIContentProbe") {}

namespace guibindingtest
{
managed::Ref<GUIContentProbe> Content(const char* text)
{
    managed::Ref<GUIContentProbe> content = managed::New<GUIContentProbe>();
    content->m_Text = System::String::New(text);
    return content;
}
} // namespace guibindingtest
