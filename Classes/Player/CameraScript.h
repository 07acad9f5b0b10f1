#pragma once
// A script of the device's cameras, one command a line:
//   camera NAME front|back      a camera the device lists (NAME may hold blanks), there before the first frame
//   frame N colour RRGGBB       each running capture delivers a 320 x 240 frame of that colour (hex) at frame N
// Frames count the display's refreshes, from 1 in non-decreasing order; blank lines and lines starting with
// '#' are skipped.
#include <cstdint>
#include <string>
#include <vector>

struct CameraScriptCommand
{
    long long frame = 0;
    uint8_t rgb[3] = {};
};

struct CameraScript
{
    struct Device
    {
        std::string name;
        bool front = false;
    };
    std::vector<Device> devices;
    std::vector<CameraScriptCommand> frames;
};

// Reads and checks the script. False with one error line ("FILE:LINE: what is wrong").
bool ParseCameraScript(const std::string& path, CameraScript& outScript, std::string& outError);

class CameraScriptPlayer
{
public:
    explicit CameraScriptPlayer(CameraScript script);
    // Lists the script's cameras as the device's.
    void InstallDevices();
    // Runs the next frame's commands.
    void DeliverNextFrame();

private:
    CameraScript m_Script;
    size_t m_Next = 0;
    long long m_Frame = 0;
};
