#include "Platform/Host/HostCapture.h"

namespace host
{
bool HostCaptureSession::CanSetSessionPreset(const std::string& preset) const
{
    return GetHostCaptureSystem().acceptedPresets.count(preset) != 0;
}

bool HostCaptureSession::DeliverFrame(const std::shared_ptr<HostPixelBuffer>& frame)
{
    if (!m_Running || !m_Output || !m_Output->delegate())
        return false;
    m_Output->delegate()(frame);
    return true;
}

HostCaptureSystem& GetHostCaptureSystem()
{
    static HostCaptureSystem system;
    return system;
}

void ResetHostCaptureSystem() { GetHostCaptureSystem() = HostCaptureSystem{}; }

std::shared_ptr<HostCaptureSession> MakeHostCaptureSession()
{
    auto session = std::make_shared<HostCaptureSession>();
    GetHostCaptureSystem().sessions.push_back(session);
    return session;
}
} // namespace host
