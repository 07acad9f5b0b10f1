#pragma once
// The mail panel's child names, its row and cell prefix and its icon sprites, shared by the panel, its prefab
// writer and its tests.
namespace MailPanelLayout
{
inline constexpr char kCloseButton1[] = "CloseButton";
inline constexpr char kCloseButton2[] = "Detail/CloseButton";
inline constexpr char kCountLabel[] = "Count";
inline constexpr char kHeadingLabel[] = "Heading";
inline constexpr char kStatusLabel[] = "Status";
inline constexpr char kListRoot[] = "ListArea/List";
inline constexpr char kRowTemplate[] = "RowTemplate";
inline constexpr char kRowPool[] = "RowPool";
// The further inner panel that draws over the panel's own depth.
inline constexpr char kInnerPanel[] = "Detail";
inline constexpr char kDetailView[] = "Detail";
inline constexpr char kDeleteButton[] = "Detail/Delete";
inline constexpr char kCollectButton[] = "Detail/Collect";
inline constexpr char kCollectRemoveButton[] = "Detail/CollectRemove";
inline constexpr char kTitleLabel[] = "Detail/Title";
inline constexpr char kBodyLabel[] = "Detail/Body";
inline constexpr char kSecondTextLabel[] = "Detail/SecondText";
inline constexpr char kSingleAttachment[] = "Detail/Single";
inline constexpr char kSingleIcon[] = "Detail/Single/Icon";
inline constexpr char kSingleAmount[] = "Detail/Single/Amount";
inline constexpr char kGridBox[] = "Detail/GridBox";
inline constexpr char kGridRoot[] = "Detail/GridBox/Grid";
inline constexpr char kCellPool[] = "Detail/GridBox/CellPool";
// Rows and cells: the prefix and their 1-based position; the cell template is the grid box's child of the bare prefix.
inline constexpr char kItemPrefix[] = "Item";
inline constexpr char kCellTemplate[] = "Detail/GridBox/Item";
// A row's and a cell's parts.
inline constexpr char kRowStateIcon[] = "State";
inline constexpr char kRowAttachmentIcon[] = "Attachment";
inline constexpr char kRowTitle[] = "Title";
inline constexpr char kRowSecondText[] = "SecondText";
inline constexpr char kCellIcon[] = "Icon";
inline constexpr char kCellAmount[] = "Amount";
inline constexpr char kReadSprite[] = "mail_read";
inline constexpr char kUnreadSprite[] = "mail_unread";
inline constexpr char kCollectedSprite[] = "mail_collected";
inline constexpr char kUncollectedSprite[] = "mail_gift";
// The body's attachment lines: "[name] x amount pcs (text 5604)", one a line, closed by the end text.
inline constexpr char kLineOpen[] = "\n[";
inline constexpr char kLineSeparator[] = "] x ";
inline constexpr char kLineUnit[] = " pcs";
inline constexpr char kLineNoteOpen[] = " (";
inline constexpr char kLineNoteClose[] = ")";
inline constexpr char kLineBreak[] = "";
inline constexpr char kLineEnd[] = "";
} // namespace MailPanelLayout
