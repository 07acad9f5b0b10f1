#include "Game/Sample/SampleImageFilter.h"

#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;

ORVEL_DEFINE_CLASS(SampleImageFilter, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleImageFilter") {}

void SampleImageFilter::OnRenderImage(RenderTexture* source, RenderTexture* destination)
{
    Graphics::Blit(source, destination, m_Material.Get());
    if (m_Logged)
        return;
    m_Logged = true;
    const std::string name = m_FilterName != nullptr ? m_FilterName->ToUtf8() : std::string("unnamed");
    Debug::Log(System::String::New("SampleImageFilter: " + name + " filter wrote " +
                                   (destination != nullptr ? "the next filter's texture" : "the screen") +
                                   " at frame " + std::to_string(Time::get_frameCount()))
                   .Borrow());
}
