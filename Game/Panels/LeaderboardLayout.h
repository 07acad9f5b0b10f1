#pragma once
// The leaderboard panel's child names, its row prefix and parts and the medal sprites, shared by the panel, its
// prefab writer and its tests.
namespace LeaderboardLayout
{
inline constexpr char kTitle[] = "Title";
inline constexpr char kTab1[] = "Tab1";
inline constexpr char kTab2[] = "Tab2";
inline constexpr char kTab3[] = "Tab3";
inline constexpr char kCloseButton1[] = "CloseButton";
inline constexpr char kCloseButton2[] = "BackButton";
inline constexpr char kEmptyNote[] = "EmptyNote";
inline constexpr char kEmptyNoteLabel[] = "EmptyNote/Label";
inline constexpr char kList[] = "List";
inline constexpr char kRowTemplate[] = "List/RowTemplate";
inline constexpr char kRowPrefix[] = "Row";
inline constexpr char kMedalPrefix[] = "rank_medal_";
// A row's parts.
inline constexpr char kRankMark[] = "RankMark";
inline constexpr char kRankLabel[] = "Rank";
inline constexpr char kNameLabel[] = "Name";
inline constexpr char kGoldLabel[] = "Gold";
inline constexpr char kBadge[] = "Badge";
inline constexpr char kAvatar[] = "Avatar";
// The row's highlight, off on every filled row.
inline constexpr char kHighlight[] = "Highlight";
inline constexpr float kRowX = -22.0f;
inline constexpr float kRowTopY = 20.0f;
inline constexpr float kRowStepY = 98.0f;
} // namespace LeaderboardLayout
