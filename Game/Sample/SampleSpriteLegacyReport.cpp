#include "Game/Sample/SampleSpriteLegacyReport.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "Toolkits/Skrimkit/Legacy/skrimPixelPerfectHelper.h"

ORVEL_DEFINE_CLASS(SampleSpriteLegacyReport, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "SampleSpriteLegacyReport")
{
}

namespace
{
void LegacyReportLine(const char* line) { OrvelEngine::Debug::Log(System::String::New(line).Get()); }

void LegacyButtonLine(Skrimkit::skrimButton* button, const char* what)
{
    const std::string name = OrvelEngine::Object::op_Implicit(button) ? button->get_gameObject()->get_name()->ToUtf8() : "?";
    LegacyReportLine(("SampleSpriteLegacyReport: " + name + " " + what).c_str());
}
} // namespace

void SampleSpriteLegacyReport::Start()
{
    char line[200];
    managed::Ref<Skrimkit::skrimPixelPerfectHelper> helper = Skrimkit::skrimPixelPerfectHelper::get_Instance();
    if (OrvelEngine::Object::op_Implicit(helper.Get()))
        snprintf(line, sizeof(line),
                 "SampleSpriteLegacyReport: pixel-perfect helper %s, constant scale %.4f, depth factor %.4f",
                 helper->CameraIsOrthographic() ? "orthographic" : "perspective",
                 static_cast<double>(helper->constantScale), static_cast<double>(helper->depthFactor));
    else
        snprintf(line, sizeof(line), "SampleSpriteLegacyReport: no pixel-perfect helper");
    LegacyReportLine(line);
    Listen(tapButton);
    Listen(blockedButton);
    if (!OrvelEngine::Object::op_Implicit(buildSettings.Get()))
    {
        LegacyReportLine("SampleSpriteLegacyReport: no build settings");
        return;
    }
    ReportSettings("stored");
    buildSettings->Upgrade();
    ReportSettings("upgraded");
}

void SampleSpriteLegacyReport::ReportSettings(const char* when)
{
    managed::Ref<Skrimkit::skrimSpriteCollection> settings = buildSettings;
    managed::Ref<Skrimkit::skrimCollectionSize> size = settings->sizeSettings;
    const int32_t sprites = settings->sourceSprites != nullptr ? settings->sourceSprites->get_Length() : -1;
    const int32_t references = settings->legacyReferences != nullptr ? settings->legacyReferences->get_Length() : -1;
    char line[240];
    snprintf(line, sizeof(line),
             "SampleSpriteLegacyReport: %s build settings format %d, %d source sprites, %d legacy references, "
             "sizing mode %d ortho %.1f height %.1f",
             when, settings->formatVersion, sprites, references, size != nullptr ? size->mode : -1,
             size != nullptr ? static_cast<double>(size->orthoSize) : 0.0,
             size != nullptr ? static_cast<double>(size->height) : 0.0);
    LegacyReportLine(line);
}

void SampleSpriteLegacyReport::Listen(Skrimkit::skrimButton* button)
{
    if (!OrvelEngine::Object::op_Implicit(button))
        return;
    using Handler = Skrimkit::skrimButtonHandler;
    button->wentDown += Handler::Create<&SampleSpriteLegacyReport::OnWentDown>(this);
    button->heldEachFrame += Handler::Create<&SampleSpriteLegacyReport::OnHeldEachFrame>(this);
    button->wentUp += Handler::Create<&SampleSpriteLegacyReport::OnWentUp>(this);
    button->clicked += Handler::Create<&SampleSpriteLegacyReport::OnClicked>(this);
}

void SampleSpriteLegacyReport::OnWentDown(Skrimkit::skrimButton* button)
{
    heldLogged = false;
    LegacyButtonLine(button, "went down");
}

void SampleSpriteLegacyReport::OnHeldEachFrame(Skrimkit::skrimButton* button)
{
    if (heldLogged)
        return;
    heldLogged = true;
    LegacyButtonLine(button, "is held");
}

void SampleSpriteLegacyReport::OnWentUp(Skrimkit::skrimButton* button)
{
    LegacyButtonLine(button, "went up");
}

void SampleSpriteLegacyReport::OnClicked(Skrimkit::skrimButton* button)
{
    LegacyButtonLine(button, "was clicked");
}

void SampleSpriteLegacyReport::OnLegacyButtonClick()
{
    LegacyReportLine("SampleSpriteLegacyReport: the click message arrived");
}
