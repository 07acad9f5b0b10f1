#include "Tests/Runtime/Mono/Behaviour/ScriptCallbackTestScripts.h"

#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(GUIUtility, System::Object, "OrvelEngine.dll", "OrvelEngine", "GUIUtility") {}

void GUIUtility::StartGUIPass(int32_t skinMode, int32_t instanceID, int32_t layoutMode)
{
    scripttest::ScriptCalls().push_back("begin " + std::to_string(skinMode) + " " + std::to_string(instanceID != 0) +
                                        " " + std::to_string(layoutMode));
}

void GUIUtility::EndGUI(int32_t layoutMode)
{
    scripttest::ScriptCalls().push_back("end " + std::to_string(layoutMode));
}

bool GUIUtility::EndGUIFromException(System::Exception* exception)
{
    scripttest::ScriptCalls().push_back("end from exception");
    return exception != nullptr && exception->get_Message()->ToUtf8() == "exit";
}
} // namespace OrvelEngine

namespace scripttest
{
std::string GUIScript::s_Throw;
std::string ImageFilterScript::s_Throw;

ORVEL_DEFINE_CLASS(GUIScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "GUIScript") {}
ORVEL_DEFINE_CLASS(RenderObjectScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "RenderObjectScript") {}
ORVEL_DEFINE_CLASS(ImageFilterScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "ImageFilterScript") {}
ORVEL_DEFINE_CLASS(AudioFilterScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "AudioFilterScript") {}
ORVEL_DEFINE_CLASS(Collision2DScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "Collision2DScript") {}
ORVEL_DEFINE_CLASS(OperationWaiterScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "OperationWaiterScript")
{
}
ORVEL_DEFINE_CLASS(LifeAsset, OrvelEngine::ScriptableObject, "Assembly-CSharp.dll", "", "LifeAsset") {}

void GUIScript::Start() { ScriptCalls().push_back("start"); }

void GUIScript::OnGUI()
{
    ScriptCalls().push_back("gui");
    if (!s_Throw.empty())
        managed::RaiseInvalidOperation(s_Throw.c_str());
}

void RenderObjectScript::OnRenderObject()
{
    ScriptCalls().push_back("render object");
}

void ImageFilterScript::OnRenderImage(OrvelEngine::RenderTexture* source, OrvelEngine::RenderTexture* destination)
{
    ScriptCalls().push_back("image " + std::to_string(source != nullptr) + std::to_string(destination != nullptr));
    if (!s_Throw.empty())
        managed::RaiseInvalidOperation(s_Throw.c_str());
}

void AudioFilterScript::OnAudioFilterRead(managed::Array<float>*, int32_t) {}

void Collision2DScript::OnCollisionEnter2D(System::Object* collision)
{
    ScriptCalls().push_back(collision != nullptr ? "collision" : "collision null");
}

managed::Enumerator OperationWaiterScript::WaitOperation()
{
    ScriptCalls().push_back("waiting");
    co_yield s_Operation;
    ScriptCalls().push_back("operation done");
}

void LifeAsset::Awake() { ScriptCalls().push_back("asset awake"); }
void LifeAsset::OnEnable() { ScriptCalls().push_back("asset enable"); }
void LifeAsset::OnDisable() { ScriptCalls().push_back("asset disable"); }
void LifeAsset::OnDestroy() { ScriptCalls().push_back("asset destroy"); }
void LifeAsset::Reset() { ScriptCalls().push_back("asset reset"); }
} // namespace scripttest
