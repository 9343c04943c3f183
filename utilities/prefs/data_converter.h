#pragma once
// Values as text: for labels, and integers read back from text.
//   DataConverter::ToString(hitLabel, hits);    // the label shows "12"
// Text forms: "true" / "false", integers in decimal, floats in the shortest
// form that reads back to the same value, strings as they are, vectors,
// quaternions and colours as "(x, y, z)".
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/color.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/core/vector4.h"

namespace engine {
class Text;
}

namespace Quorvel::DataConversion {

class DataConverter {
public:
    DataConverter() = delete;

    template <class T>
    static std::string ToString(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            return TextOf(value);
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
            return TextOf(static_cast<long long>(value));
        else if constexpr (std::is_integral_v<T>)
            return TextOf(static_cast<unsigned long long>(value));
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(std::string_view(value));
        else
            return TextOf(value);
    }

    /// Sets the label's text to the value's text form; an unset label is
    /// reported and skipped.
    template <class T>
    static void ToString(engine::Text* reciever, const T& toConvert) {
        SetLabel(reciever, ToString(toConvert));
    }

    /// The value's text form read as a decimal integer (surrounding blanks
    /// and a sign allowed). Anything else is reported and gives 0.
    template <class T>
    static int ToInt(const T& toConvert) {
        return ParseInt(ToString(toConvert));
    }

    /// The stored first-run flag "isFirstTime": true only when it is 1.
    static bool IsFirstTime();
    static void SetIsFirstTime(bool value);

private:
    static std::string TextOf(bool value);
    static std::string TextOf(long long value);
    static std::string TextOf(unsigned long long value);
    static std::string TextOf(float value);
    static std::string TextOf(double value);
    static std::string TextOf(const engine::Vector2& value);
    static std::string TextOf(const engine::Vector3& value);
    static std::string TextOf(const engine::Vector4& value);
    static std::string TextOf(const engine::Quaternion& value);
    static std::string TextOf(const engine::Color& value);
    static void SetLabel(engine::Text* label, std::string text);
    static int ParseInt(const std::string& text);
};

}  // namespace Quorvel::DataConversion
