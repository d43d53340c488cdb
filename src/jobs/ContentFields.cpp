/*
 * Turns the fields of a parsed JSON record into checked values. Field does the lookup for the
 * readers that take a record; Number and NumberIn take the value itself, so they also serve the
 * parts of a vector, under a dotted name such as StartPoint.x. A failed check throws FieldError
 * instead of returning a partial result, so callers must catch it.
 */
#include "jobs/ContentFields.h"

#include <cmath>

#include "platform/engine/Format.h"

namespace ContentFields {

// The returned reference points into the record, which must outlive it. A field holding null
// counts as present here and fails later in the reader's own type check.
const json& Field(const json& record, const char* name) {
    auto it = record.find(name);
    if (it == record.end()) throw FieldError{name, "is missing"};
    return *it;
}

std::string Text(const json& record, const char* name) {
    const json& v = Field(record, name);
    if (!v.is_string()) throw FieldError{name, "must be a text"};
    return v.get<std::string>();
}

float Number(const json& v, const std::string& name) {
    if (!v.is_number()) throw FieldError{name, "must be a number"};
    // The range is tested as a double, before narrowing: 1e300 is finite here but has no float
    // value.
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        throw FieldError{name, "is out of range"};
    return static_cast<float>(d);
}

float NumberIn(const json& v, const std::string& name, double low, double high) {
    // The bounds are compared after rounding to float, so 1.00000001 against a high of 1 becomes
    // exactly 1 and passes.
    const float value = Number(v, name);
    if (value < low || value > high) {
        throw FieldError{name, "is " + engine::FormatGeneral(value) + ", outside " +
                                   engine::FormatGeneral(static_cast<float>(low)) + " to " +
                                   engine::FormatGeneral(static_cast<float>(high))};
    }
    return value;
}

int32_t WholeNumber(const json& record, const char* name, int64_t low, int64_t high) {
    const json& v = Field(record, name);
    // A number written as 5.0 is stored as floating point and is refused here, although it is
    // whole.
    if (!v.is_number_integer()) throw FieldError{name, "must be a whole number"};
    // An unsigned value above the signed range reads as negative through int64; it is out of
    // range either way.
    const bool tooLarge = v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(high);
    // For an oversized unsigned value, high + 1 makes the range check below fail: with a high of
    // 100, n becomes 101. The message still prints the number as it was read.
    const int64_t n = tooLarge ? high + 1 : v.get<int64_t>();
    if (n < low || n > high) {
        throw FieldError{name, "is " +
                                   (v.is_number_unsigned() ? std::to_string(v.get<uint64_t>()) : std::to_string(n)) +
                                   ", outside " + std::to_string(low) + " to " + std::to_string(high)};
    }
    return static_cast<int32_t>(n);
}

bool Flag(const json& record, const char* name) {
    const json& v = Field(record, name);
    if (!v.is_boolean()) throw FieldError{name, "must be true or false"};
    return v.get<bool>();
}

engine::Vector3 Position(const json& record, const char* name, const std::array<double, 3>& limits) {
    const json& v = Field(record, name);
    if (!v.is_object()) throw FieldError{name, "must be an object with x, y and z"};
    engine::Vector3 p;
    float* parts[] = {&p.x, &p.y, &p.z};
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        auto it = v.find(axes[i]);
        if (it == v.end()) throw FieldError{std::string(name) + "." + axes[i], "is missing"};
        *parts[i] = NumberIn(*it, std::string(name) + "." + axes[i], -limits[static_cast<std::size_t>(i)],
                             limits[static_cast<std::size_t>(i)]);
    }
    return p;
}

engine::Quaternion Rotation(const json& record, const char* name) {
    const json& v = Field(record, name);
    if (!v.is_object()) throw FieldError{name, "must be an object with x, y, z and w"};
    engine::Quaternion q{0, 0, 0, 0};
    float* parts[] = {&q.x, &q.y, &q.z, &q.w};
    const char* axes[] = {"x", "y", "z", "w"};
    for (int i = 0; i < 4; ++i) {
        auto it = v.find(axes[i]);
        if (it == v.end()) throw FieldError{std::string(name) + "." + axes[i], "is missing"};
        *parts[i] = NumberIn(*it, std::string(name) + "." + axes[i], -1.0, 1.0);
    }
    // A rotation is a unit quaternion; anything far from one would scale or shear the truck.
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // All zeros, the default in a JobObject, has length 0 and is refused. Two parts of 0.7 give
    // 0.98995 and just fail; two of 0.707 give 0.99985 and pass.
    if (std::fabs(length - 1.0f) > 0.01f)
        throw FieldError{name, "is not a rotation (its length is " + engine::FormatGeneral(length) + ")"};
    return q;
}

}  // namespace ContentFields
