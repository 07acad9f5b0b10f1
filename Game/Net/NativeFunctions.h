#pragma once
// The game's native plug-in functions, called by NativeBridge. Every text crosses as a
// zero-terminated UTF-8 string; a returned text is a block of the C heap that the caller frees
// with free().
extern "C"
{
// The address the host resolves to, followed by "&&ipv6" or "&&ipv4"; null when it does not
// resolve. Prints the resolver's messages to standard output.
char* getIPv6Address(const char* host, const char* port);
// The device identity kept in the keychain, made on first use; null when there is none.
char* keychainDeviceId();
// A deployment setting by name (see DeploymentSettings.h); null when it is not set.
char* deploymentSetting(const char* name);
}
