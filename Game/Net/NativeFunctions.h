#pragma once
// The game's native plug-in functions, called by NativeBridge. Every text crosses as a
// zero-terminated UTF-8 string; a returned text is a block of the C heap that the caller frees
// with free().
extern "C"
{
// The address the host resolves to, followed by "&&ipv6" or "&&ipv4"; null when it does not
// resolve. Logs the resolver's messages as one line.
char* getIPv6Address(const char* host, const char* port);
// The device identity kept in the keychain, made on first use; null when there is none.
char* keychainDeviceId();
// A deployment setting by name (see DeploymentSettings.h); null when it is not set.
char* deploymentSetting(const char* name);
// The game cannot go on (its server cannot be reached, refuses the session, or the game failed to start): one
// line naming the server or the message and the reason, for the host that drives the run.
void reportRunFailure(const char* line);
// The game went on after all (a reconnect went through).
void withdrawRunFailure();
// The name of a level the engine could not load while such a failure stands; null when there is none.
char* unloadableLevel();
}
