#include "Platform/Host/HostURLOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "Platform/Host/HostDeploymentSettings.h"

extern char** environ;

namespace host
{
namespace
{
std::mutex s_URLOpenerMutex;
std::vector<std::string> s_Opened;
std::vector<pid_t> s_Openers;

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool IsURLCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("-._~:/?#[]@!$&'()*+,;=", c) != nullptr;
}

// Openers that have ended leave no zombie behind.
void ReapEndedOpeners()
{
    std::vector<pid_t> running;
    for (const pid_t pid : s_Openers)
    {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == 0)
            running.push_back(pid);
    }
    s_Openers.swap(running);
}

void StartOpener(const std::string& program, const std::string& url)
{
    ReapEndedOpeners();
    std::vector<char> programText(program.begin(), program.end());
    programText.push_back('\0');
    std::vector<char> urlText(url.begin(), url.end());
    urlText.push_back('\0');
    char* argv[] = {programText.data(), urlText.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, programText.data(), nullptr, nullptr, argv, environ);
    if (error != 0)
    {
        fprintf(stderr, "Cannot start the URL opener '%s': %s\n", program.c_str(), strerror(error));
        return;
    }
    s_Openers.push_back(pid);
}
} // namespace

bool IsURLText(const std::string& text)
{
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (size_t i = 1; i < colon; i++)
        if (!std::isalnum(static_cast<unsigned char>(text[i])) && text[i] != '+' && text[i] != '-' && text[i] != '.')
            return false;
    for (size_t i = colon + 1; i < text.size(); i++)
    {
        if (text[i] == '%')
        {
            if (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2]))
                return false;
            i += 2;
        }
        else if (text[i] == '\0' || !IsURLCharacter(text[i]))
            return false;
    }
    return true;
}

bool OpenURL(const std::string& text)
{
    if (!IsURLText(text))
        return false;
    const std::string program = GetHostSetting(kURLOpener);
    std::lock_guard<std::mutex> lock(s_URLOpenerMutex);
    s_Opened.push_back(text);
    if (!program.empty())
        StartOpener(program, text);
    return true;
}

const std::vector<std::string>& GetOpenedURLs() { return s_Opened; }

void ClearOpenedURLs()
{
    std::lock_guard<std::mutex> lock(s_URLOpenerMutex);
    s_Opened.clear();
}

int WaitForURLOpeners()
{
    std::lock_guard<std::mutex> lock(s_URLOpenerMutex);
    int succeeded = 0;
    for (const pid_t pid : s_Openers)
    {
        int status = 0;
        pid_t done;
        do
            done = waitpid(pid, &status, 0);
        while (done < 0 && errno == EINTR);
        if (done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            succeeded++;
    }
    s_Openers.clear();
    return succeeded;
}
} // namespace host
