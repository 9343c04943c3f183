/*
 * Turns values into text for labels and reads decimal integers back out of text. The TextOf
 * overloads stand behind the header's ToString templates, and floating values, alone or in tuples,
 * all go through Shortest. ParseInt is given the text ToString makes, so ToInt judges a value by
 * its text form. The first-run flag is separate from this and lives in the stored settings.
 */
#include "utilities/prefs/data_converter.h"

#include <charconv>
#include <initializer_list>

#include "platform/core/log.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/text.h"

namespace Quorvel::DataConversion {

namespace {
constexpr const char* kFirstTimeKey = "isFirstTime";

template <class F>
std::string Shortest(F value) {
    // With no format or precision given, to_chars writes the fewest digits that read back to the
    // same value: 0.1f becomes "0.1". It writes no terminator, so the string is cut at result.ptr.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Tuple(std::initializer_list<float> values) {
    std::string text = "(";
    for (float value : values) {
        // Before the first value the text holds only the bracket, size 1, so no comma is added: 1
        // and 2.5 give "(1, 2.5)".
        if (text.size() > 1) text += ", ";
        text += Shortest(value);
    }
    return text + ")";
}
}  // namespace

std::string DataConverter::TextOf(bool value) { return value ? "true" : "false"; }
std::string DataConverter::TextOf(long long value) { return std::to_string(value); }
std::string DataConverter::TextOf(unsigned long long value) { return std::to_string(value); }
std::string DataConverter::TextOf(float value) { return Shortest(value); }
std::string DataConverter::TextOf(double value) { return Shortest(value); }
std::string DataConverter::TextOf(const engine::Vector2& v) { return Tuple({v.x, v.y}); }
std::string DataConverter::TextOf(const engine::Vector3& v) { return Tuple({v.x, v.y, v.z}); }
std::string DataConverter::TextOf(const engine::Vector4& v) { return Tuple({v.x, v.y, v.z, v.w}); }
std::string DataConverter::TextOf(const engine::Quaternion& q) { return Tuple({q.x, q.y, q.z, q.w}); }
std::string DataConverter::TextOf(const engine::Color& c) { return Tuple({c.r, c.g, c.b, c.a}); }

void DataConverter::SetLabel(engine::Text* label, std::string text) {
    if (!label) {
        engine::Log::Error("DataConverter: no text label to show \"" + text + "\"");
        return;
    }
    label->SetText(std::move(text));
}

int DataConverter::ParseInt(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (begin < end && blank(*begin)) ++begin;
    while (end > begin && blank(end[-1])) --end;
    const bool plus = begin < end && *begin == '+';
    // from_chars takes a minus but no plus, so the plus is stepped over by hand.
    if (plus) ++begin;
    int value = 0;
    auto result = std::from_chars(begin, end, value);
    // The empty test comes first so that *begin is not read at the end, as with a lone "+". The
    // others refuse "+-5", a number too large for int, and leftovers as in "3.5".
    if (begin == end || (plus && *begin == '-') || result.ec != std::errc() || result.ptr != end) {
        engine::Log::Error("DataConverter: \"" + text + "\" is not a decimal integer; using 0");
        return 0;
    }
    return value;
}

bool DataConverter::IsFirstTime() { return engine::StoredSettings::GetInt(kFirstTimeKey, 0) == 1; }

void DataConverter::SetIsFirstTime(bool value) { engine::StoredSettings::SetInt(kFirstTimeKey, value ? 1 : 0); }

}  // namespace Quorvel::DataConversion
