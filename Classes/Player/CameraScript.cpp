#include "Classes/Player/CameraScript.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "Classes/Player/FrameScript.h"
#include "Classes/Player/PlayerLog.h"
#include "Platform/Host/HostCapture.h"

namespace
{
constexpr uint32_t kCameraScriptFrameWidth = 320;
constexpr uint32_t kCameraScriptFrameHeight = 240;

bool ParseHexColour(const std::string& text, uint8_t rgb[3])
{
    if (text.size() != 6)
        return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    const unsigned long value = std::stoul(text, nullptr, 16);
    rgb[0] = uint8_t(value >> 16);
    rgb[1] = uint8_t(value >> 8);
    rgb[2] = uint8_t(value);
    return true;
}

// The error for one line, or empty.
std::string ParseCameraScriptLine(const std::vector<std::string>& words, CameraScript& script, long long& lastFrame)
{
    if (words[0] == "camera")
    {
        if (!script.frames.empty())
            return "\"camera\" lines come before the first frame line";
        if (words.size() < 3 || (words.back() != "front" && words.back() != "back"))
            return "expected \"camera NAME front|back\"";
        std::string name = words[1];
        for (size_t i = 2; i + 1 < words.size(); ++i)
            name += " " + words[i];
        script.devices.push_back(CameraScript::Device{name, words.back() == "front"});
        return std::string();
    }
    long long frame = 0;
    if (words[0] != "frame" || words.size() != 4 || words[2] != "colour")
        return "expected \"camera NAME front|back\" or \"frame N colour RRGGBB\"";
    if (!ParseFrameScriptCount(words[1], frame))
        return "the frame \"" + words[1] + "\" is not a whole number from 1";
    if (frame < lastFrame)
        return "frame " + words[1] + " comes before the frame of an earlier line";
    CameraScriptCommand command;
    command.frame = frame;
    if (!ParseHexColour(words[3], command.rgb))
        return "the colour \"" + words[3] + "\" is not six hexadecimal digits";
    lastFrame = frame;
    script.frames.push_back(command);
    return std::string();
}
} // namespace

bool ParseCameraScript(const std::string& path, CameraScript& outScript, std::string& outError)
{
    outScript = CameraScript{};
    std::ifstream in(path);
    if (!in)
    {
        outError = path + ": cannot read the camera script";
        return false;
    }
    std::string text;
    long long lastFrame = 1;
    for (int lineNumber = 1; std::getline(in, text); ++lineNumber)
    {
        std::istringstream line(text);
        std::vector<std::string> words;
        for (std::string word; line >> word;)
            words.push_back(word);
        if (words.empty() || words[0][0] == '#')
            continue;
        const std::string error = ParseCameraScriptLine(words, outScript, lastFrame);
        if (!error.empty())
        {
            outError = path + ":" + std::to_string(lineNumber) + ": " + error;
            outScript = CameraScript{};
            return false;
        }
    }
    return true;
}

CameraScriptPlayer::CameraScriptPlayer(CameraScript script) : m_Script(std::move(script)) {}

void CameraScriptPlayer::InstallDevices()
{
    host::HostCaptureSystem& system = host::GetHostCaptureSystem();
    for (const CameraScript::Device& device : m_Script.devices)
    {
        auto camera = std::make_shared<host::HostCaptureDevice>();
        camera->localizedName = device.name;
        camera->position = device.front ? 2 : 1;
        system.videoDevices.push_back(camera);
    }
}

void CameraScriptPlayer::DeliverNextFrame()
{
    ++m_Frame;
    for (; m_Next < m_Script.frames.size() && m_Script.frames[m_Next].frame <= m_Frame; ++m_Next)
    {
        const CameraScriptCommand& command = m_Script.frames[m_Next];
        const uint8_t bgra[4] = {command.rgb[2], command.rgb[1], command.rgb[0], 255};
        const std::shared_ptr<host::HostPixelBuffer> frame =
            host::HostPixelBuffer::Filled(kCameraScriptFrameWidth, kCameraScriptFrameHeight, bgra);
        int delivered = 0;
        // A copy: a delegate may open or close sessions.
        const std::vector<std::weak_ptr<host::HostCaptureSession>> sessions = host::GetHostCaptureSystem().sessions;
        for (const std::weak_ptr<host::HostCaptureSession>& weak : sessions)
            if (const std::shared_ptr<host::HostCaptureSession> session = weak.lock())
                delivered += session->DeliverFrame(frame) ? 1 : 0;
        PlayerLogInfo("Camera script: frame %lld, colour %02X%02X%02X to %d running camera(s)\n", m_Frame,
                      command.rgb[0], command.rgb[1], command.rgb[2], delivered);
    }
}
