#pragma once
// Bodies of the scene's basic objects for fixture files: a game object with its one transform component (or
// with a script component after it), a transform with its position's x and y, children and father, a script
// asset and the header of a script component's body (path IDs in the same file).
#include <cstdint>
#include <string>
#include <vector>

class ObjectBodyWriter;

std::vector<uint8_t> GameObjectBody(int32_t transformPathID, const std::string& name);
std::vector<uint8_t> TransformBody(int32_t gameObjectPathID, const std::vector<int32_t>& children, int32_t father,
                                   float positionX = 0.0f, float positionY = 0.0f);
std::vector<uint8_t> ScriptedGameObjectBody(int32_t transformPathID, int32_t behaviourPathID, const std::string& name);
// The script asset of a class by its name, namespace and image (the assembly file name).
std::vector<uint8_t> ScriptAssetBody(const std::string& className, const std::string& nameSpace,
                                     const std::string& image);
// A script component's own fields before its script's: its game object, enabled, its script asset, no name.
void ScriptBehaviourHeader(ObjectBodyWriter& body, int32_t gameObjectPathID, int32_t scriptPathID);
