#pragma once
// Where panels live: the panel container under a level's UI root, and the resource folder of the panel
// prefabs. Shared by the loader and the tools that write the prefabs and levels; plain text only.

namespace PanelPaths
{
// The container: a direct child of the UI root (so a panel's grandparent is the root); a panel is the
// container's child named as it was loaded.
inline constexpr char kContainer[] = "Panels";
// Composite formats of the loaded panel's path under the UI root and of its prefab's resource path.
inline constexpr char kPanelPathFormat[] = "Panels/{0}";
inline constexpr char kPrefabPathFormat[] = "UI/Panels/{0}";
inline constexpr char kPrefabFolder[] = "UI/Panels/";
} // namespace PanelPaths
