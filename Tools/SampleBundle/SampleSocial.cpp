#include "Tools/SampleBundle/SampleSocial.h"

#include <cstdint>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplesocial
{
namespace
{
constexpr int32_t kSocialGameObjectClass = 1;
constexpr int32_t kSocialTransformClass = 4;
constexpr int32_t kSocialCameraClass = 20;
constexpr int32_t kSocialBehaviourClass = 114;
constexpr int32_t kSocialScriptClass = 115;

enum : int32_t
{
    kCameraObject = 3670,
    kCameraTransform = 3671,
    kCamera = 3672,
    kReportObject = 3673,
    kReportTransform = 3674,
    kReportBehaviour = 3675,
    kReportScript = 3676,
};

std::vector<uint8_t> SocialCameraBody()
{
    ObjectBodyWriter body;
    body.PPtr(0, kCameraObject).Bool(true).Align();
    body.UInt32Value(2).Float(0.1f).Float(0.3f).Float(0.2f).Float(1.0f);  // a dark green
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
    body.Float(0.3f).Float(100.0f).Float(60.0f).Bool(false).Align();
    body.Float(5.0f).Float(0.0f).UInt32Value(~0u);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0).Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}
} // namespace

bool WriteSocialLevel(const std::string& path)
{
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(kCameraObject, kSocialGameObjectClass,
                   samplesprites::GameObjectBodyWith("Social Camera", {{kSocialTransformClass, kCameraTransform},
                                                                       {kSocialCameraClass, kCamera}}));
    file.AddObject(kCameraTransform, kSocialTransformClass, samplesprites::PlacedTransformBody(kCameraObject, 0, 0, 0));
    file.AddObject(kCamera, kSocialCameraClass, SocialCameraBody());
    file.AddObject(kReportObject, kSocialGameObjectClass,
                   samplesprites::GameObjectBodyWith("Social Report", {{kSocialTransformClass, kReportTransform},
                                                                       {kSocialBehaviourClass, kReportBehaviour}}));
    file.AddObject(kReportTransform, kSocialTransformClass, samplesprites::PlacedTransformBody(kReportObject, 0, 0, 0));
    ObjectBodyWriter report;
    samplesprites::AddBehaviourHeader(report, kReportObject, kReportScript);
    file.AddObject(kReportBehaviour, kSocialBehaviourClass, report.Bytes());
    file.AddObject(kReportScript, kSocialScriptClass, sampleuiscene::UISceneScriptBody("SampleGameCenter"));
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace samplesocial
