// orvel-game-server-peer: the loopback game-server peer for tests of the game's network client.
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "Tools/GameServerPeer/GameServerPeer.h"

namespace
{
GameServerPeer::Peer* g_Peer = nullptr;

void OnStopSignal(int) { g_Peer->RequestStop(); }
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    GameServerPeer::PeerSettings settings;
    std::string error;
    switch (GameServerPeer::ParseCommandLine(arguments, std::getenv(GameServerPeer::kKeyEnvironmentVariable),
                                             settings, error))
    {
        case GameServerPeer::CommandLineResult::kHelp: std::cout << GameServerPeer::UsageText(); return 0;
        case GameServerPeer::CommandLineResult::kError:
            std::cerr << "orvel-game-server-peer: " << error << '\n';
            return 2;
        case GameServerPeer::CommandLineResult::kRun: break;
    }

    std::signal(SIGPIPE, SIG_IGN);
    GameServerPeer::Peer peer(std::move(settings), std::cout, std::cerr);
    error = peer.Start();
    if (!error.empty())
    {
        std::cerr << "orvel-game-server-peer: " << error << '\n';
        return 2;
    }
    g_Peer = &peer;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    const int result = peer.Run();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    g_Peer = nullptr;
    return result;
}
