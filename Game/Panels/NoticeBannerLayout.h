#pragma once
// The notice banner's prefab name and children, shared by the banner and the sample writer.
namespace NoticeBannerLayout
{
inline constexpr char kPrefabName[] = "NoticeBanner";
inline constexpr char kLabel[] = "Label";
inline constexpr char kBadge[] = "Badge";        // the first bound object, hidden by HideFirstChild
inline constexpr char kCloseMark[] = "Close";    // the second, hidden when the banner starts
inline constexpr char kBackdrop[] = "Backdrop";  // the third
inline constexpr char kStartText[] = "Notice";
} // namespace NoticeBannerLayout
