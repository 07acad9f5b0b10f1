#pragma once
// A video texture fed by a capture device, known by the device's name (empty: the first device).
#include <string>

#include "Runtime/Video/BaseVideoTexture.h"

class BaseWebCamTexture : public BaseVideoTexture
{
public:
    BaseWebCamTexture(MemLabelId label, ObjectCreationMode mode) : BaseVideoTexture(label, mode) {}

    const std::string& GetDevice() const { return m_DeviceName; }
    void SetDevice(const std::string& name) { m_DeviceName = name; }

protected:
    std::string m_DeviceName;
};
