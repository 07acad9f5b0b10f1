#pragma once
// The texts of the tween layer's script face.
#include <string_view>

#include "Platform/Managed/String.h"

namespace HOTweenTexts
{
inline constexpr std::string_view kDriverName = "HOTween";
inline constexpr std::string_view kLocalPositionProperty = "localPosition";
// A rotation is driven through its Euler angles.
inline constexpr std::string_view kRotationProperty = "rotation";
inline constexpr std::string_view kRotationAccessor = "eulerAngles";
inline constexpr std::string_view kGetterPrefix = "get_";
inline constexpr std::string_view kSetterPrefix = "set_";
inline constexpr std::string_view kMissingPropertyError = "HOTween: the target has no Vector3 property named ";
inline constexpr std::string_view kPartialPathError = "HOTween: a partial path names a point that is not on the path";
inline constexpr std::string_view kPropertyAccessError = "HOTween: the tween's property could not be read or written";
} // namespace HOTweenTexts

namespace HOTweenKit
{
// The interned managed string of a layer text.
inline System::String* HOTweenText(std::string_view text)
{
    return managed::InternLiteral(text);
}
} // namespace HOTweenKit
