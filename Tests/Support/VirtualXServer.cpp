#include "Tests/Support/VirtualXServer.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace
{
constexpr int kDisplayFd = 3;

// A pipe whose ends both lie above the fd the server writes its display number to, and close at exec.
// A pipe made where fd 3 is free would take it, and the child's dup2 onto fd 3 would then replace one
// of its own ends.
bool PipeAboveDisplayFd(int ends[2])
{
    int made[2];
    if (pipe(made) != 0)
        return false;
    for (int i = 0; i < 2; i++)
    {
        ends[i] = fcntl(made[i], F_DUPFD_CLOEXEC, kDisplayFd + 1);
        close(made[i]);
    }
    if (ends[0] >= 0 && ends[1] >= 0)
        return true;
    for (int i = 0; i < 2; i++)
        if (ends[i] >= 0)
            close(ends[i]);
    return false;
}

bool ServerAnswers(const std::string& display)
{
    ::Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr)
        return false;
    XCloseDisplay(connection);
    return true;
}
} // namespace

VirtualXServer::VirtualXServer()
{
    // The server picks a free display number itself and writes it to the pipe (so parallel tests never
    // share one).
    int pipeEnds[2];
    if (!PipeAboveDisplayFd(pipeEnds))
        return;
    // Both ends close at exec; the copy the server writes to is made at fd 3 and stays open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], kDisplayFd);
    // -noreset: by default the server resets when its last client leaves, and a client connecting during the
    // reset is refused. The window library opens the display once to probe it and closes it before opening it for
    // good, so on a loaded machine that second connection often met the reset its own probe had started.
    std::vector<std::string> arguments = {"Xvfb",   "-displayfd",  std::to_string(kDisplayFd), "-screen", "0",
                                          "1024x768x24", "-nolisten", "tcp",                      "-noreset"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const bool spawned = posix_spawnp(&m_Server, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (!spawned)
    {
        m_Server = -1;
        close(pipeEnds[0]);
        return;
    }
    std::string number;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (!number.empty() && ServerAnswers(":" + number))
        m_Display = ":" + number;
}

VirtualXServer::~VirtualXServer()
{
    if (m_Server > 0)
    {
        kill(m_Server, SIGTERM);
        waitpid(m_Server, nullptr, 0);
    }
}

bool VirtualXServer::RequestClose(const std::string& window) const
{
    ::Display* connection = XOpenDisplay(m_Display.c_str());
    if (connection == nullptr)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(std::strtoul(window.c_str(), nullptr, 10));
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(connection, event.xclient.window, False, NoEventMask, &event) != 0;
    XFlush(connection);
    XCloseDisplay(connection);
    return sent;
}
