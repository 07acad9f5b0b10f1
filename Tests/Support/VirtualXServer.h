#pragma once
// A virtual X server (Xvfb) for tests of windows, started on a free display number, and the requests a
// window manager would make of a test's window.
#include <string>
#include <sys/types.h>

class VirtualXServer
{
public:
    // Starts the server; Display() is empty when it could not (Xvfb missing or refusing).
    VirtualXServer();
    ~VirtualXServer();
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    // ":N", or empty.
    const std::string& Display() const { return m_Display; }
    // Sends the window (an X window id in decimal) the close request of the window-manager protocol.
    bool RequestClose(const std::string& window) const;

private:
    std::string m_Display;
    pid_t m_Server = -1;
};
