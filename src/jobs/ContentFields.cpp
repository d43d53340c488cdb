#include "jobs/ContentFields.h"

#include <cmath>

namespace ContentFields {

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
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) throw FieldError{name, "is out of range"};
    return static_cast<float>(d);
}

int32_t WholeNumber(const json& record, const char* name) {
    const json& v = Field(record, name);
    if (!v.is_number_integer()) throw FieldError{name, "must be a whole number"};
    auto n = v.get<long long>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        throw FieldError{name, "is out of range"};
    return static_cast<int32_t>(n);
}

bool Flag(const json& record, const char* name) {
    const json& v = Field(record, name);
    if (!v.is_boolean()) throw FieldError{name, "must be true or false"};
    return v.get<bool>();
}

engine::Vector3 Position(const json& record, const char* name) {
    const json& v = Field(record, name);
    if (!v.is_object()) throw FieldError{name, "must be an object with x, y and z"};
    engine::Vector3 p;
    float* parts[] = {&p.x, &p.y, &p.z};
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        auto it = v.find(axes[i]);
        if (it == v.end()) throw FieldError{std::string(name) + "." + axes[i], "is missing"};
        *parts[i] = Number(*it, std::string(name) + "." + axes[i]);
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
        *parts[i] = Number(*it, std::string(name) + "." + axes[i]);
    }
    return q;
}

}  // namespace ContentFields
