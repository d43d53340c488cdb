#pragma once
// ContentFields: reading the fields of one record of a JSON content file (the job list, the
// training tasks) with one rule for every file: a missing field or a value of the wrong kind is
// thrown as a FieldError naming the field, which the file's reader turns into its one error line
// (file, record, field). Enum fields take the value's name (letter case ignored) or its number.
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/EnumNames.h"
#include "platform/engine/Math.h"

namespace ContentFields {

using nlohmann::json;

struct FieldError {
    std::string field;
    std::string problem;
};

const json& Field(const json& record, const char* name);
std::string Text(const json& record, const char* name);
float Number(const json& value, const std::string& name);
// The number, which must lie in [low, high].
float NumberIn(const json& value, const std::string& name, double low, double high);
// A whole number in [low, high] (within int32).
int32_t WholeNumber(const json& record, const char* name, int64_t low, int64_t high);
bool Flag(const json& record, const char* name);
// An object {x, y, z}, each part within ±limits (x, y, z).
engine::Vector3 Position(const json& record, const char* name, const std::array<double, 3>& limits);
// An object {x, y, z, w} of length 1 (to 1%).
engine::Quaternion Rotation(const json& record, const char* name);

template <class E>
E EnumValue(const json& record, const char* name) {
    const json& v = Field(record, name);
    E value{};
    if (v.is_string()) {
        std::string text = v.get<std::string>();
        bool isNumber =
            !text.empty() && (std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-');
        if (!isNumber && engine::TryParseEnum(text, true, value)) return value;
        throw FieldError{name, "has the unknown value \"" + text + "\""};
    }
    if (v.is_number_integer()) {
        auto n = v.get<long long>();
        if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
            value = static_cast<E>(static_cast<int32_t>(n));
            if (engine::EnumDefined(value)) return value;
        }
        throw FieldError{name, "has the unknown value " + std::to_string(n)};
    }
    throw FieldError{name, "must be a value name or number"};
}

}  // namespace ContentFields
