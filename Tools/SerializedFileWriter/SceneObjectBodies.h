#pragma once
// Bodies of the scene's basic objects for fixture files: a game object with its one transform component,
// and a transform with its position's x and y, children and father (path IDs in the same file).
#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> GameObjectBody(int32_t transformPathID, const std::string& name);
std::vector<uint8_t> TransformBody(int32_t gameObjectPathID, const std::vector<int32_t>& children, int32_t father,
                                   float positionX = 0.0f, float positionY = 0.0f);
