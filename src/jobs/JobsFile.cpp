#include "jobs/JobsFile.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/EnumNames.h"
#include "platform/engine/Format.h"
#include "platform/engine/Resources.h"

namespace {

using nlohmann::json;

// Thrown while reading one field; turned into the file's one error line.
struct FieldError {
    std::string field;
    std::string problem;
};

const json& Field(const json& job, const char* name) {
    auto it = job.find(name);
    if (it == job.end()) throw FieldError{name, "is missing"};
    return *it;
}

std::string Text(const json& job, const char* name) {
    const json& v = Field(job, name);
    if (!v.is_string()) throw FieldError{name, "must be a text"};
    return v.get<std::string>();
}

float Number(const json& v, const std::string& name) {
    if (!v.is_number()) throw FieldError{name, "must be a number"};
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) throw FieldError{name, "is out of range"};
    return static_cast<float>(d);
}

// The number of `name`, which must lie in [low, high].
float NumberIn(const json& v, const std::string& name, double low, double high) {
    const float value = Number(v, name);
    if (value < low || value > high) {
        throw FieldError{name, "is " + engine::FormatGeneral(value) + ", outside " + engine::FormatGeneral(static_cast<float>(low)) +
                                   " to " + engine::FormatGeneral(static_cast<float>(high))};
    }
    return value;
}

int32_t WholeNumber(const json& job, const char* name, int64_t low, int64_t high) {
    const json& v = Field(job, name);
    if (!v.is_number_integer()) throw FieldError{name, "must be a whole number"};
    // An unsigned value above the signed range reads as negative through int64; it is out of
    // range either way.
    const bool tooLarge = v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(high);
    const int64_t n = tooLarge ? high + 1 : v.get<int64_t>();
    if (n < low || n > high) {
        throw FieldError{name, "is " + (v.is_number_unsigned() ? std::to_string(v.get<uint64_t>()) : std::to_string(n)) +
                                   ", outside " + std::to_string(low) + " to " + std::to_string(high)};
    }
    return static_cast<int32_t>(n);
}

bool Flag(const json& job, const char* name) {
    const json& v = Field(job, name);
    if (!v.is_boolean()) throw FieldError{name, "must be true or false"};
    return v.get<bool>();
}

engine::Vector3 Position(const json& job, const char* name) {
    const json& v = Field(job, name);
    if (!v.is_object()) throw FieldError{name, "must be an object with x, y and z"};
    engine::Vector3 p;
    float* parts[] = {&p.x, &p.y, &p.z};
    const char* axes[] = {"x", "y", "z"};
    const double limits[] = {JobsFile::WorldHalfExtent, JobsFile::WorldHeight, JobsFile::WorldHalfExtent};
    for (int i = 0; i < 3; ++i) {
        auto it = v.find(axes[i]);
        if (it == v.end()) throw FieldError{std::string(name) + "." + axes[i], "is missing"};
        *parts[i] = NumberIn(*it, std::string(name) + "." + axes[i], -limits[i], limits[i]);
    }
    return p;
}

engine::Quaternion Rotation(const json& job, const char* name) {
    const json& v = Field(job, name);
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
    if (std::fabs(length - 1.0f) > 0.01f) throw FieldError{name, "is not a rotation (its length is " + engine::FormatGeneral(length) + ")"};
    return q;
}

// A value's name (any letter case) or a number the enum lists.
template <class E>
E EnumValue(const json& job, const char* name) {
    const json& v = Field(job, name);
    E value{};
    if (v.is_string()) {
        std::string text = v.get<std::string>();
        bool isNumber = !text.empty() && (std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-');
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

JobObject ReadJob(const json& job) {
    JobObject o;
    o.JobTitle = Text(job, "JobTitle");
    o.JobType = Text(job, "JobType");
    o.JobDtails = Text(job, "JobDtails");
    o.StartPointName = Text(job, "StartPointName");
    o.EndPointName = Text(job, "EndPointName");
    o.JobPrice = WholeNumber(job, "JobPrice", 0, JobsFile::MaxPrice);
    o.Currency = EnumValue<Pluginss::Assets>(job, "Currency");
    o.StartPoint = Position(job, "StartPoint");
    o.TruckRotationStart = Rotation(job, "TruckRotationStart");
    o.EndPoint = Position(job, "EndPoint");
    o.TruckRotationEnd = Rotation(job, "TruckRotationEnd");
    o.TrailerPointStart = Position(job, "TrailerPointStart");
    o.TrailerRotationStart = Rotation(job, "TrailerRotationStart");
    o.TrailerPointEnd = Position(job, "TrailerPointEnd");
    o.TrailerRotationEnd = Rotation(job, "TrailerRotationEnd");
    o.JobCompleted = Flag(job, "JobCompleted");
    o.DistenceKM = NumberIn(Field(job, "DistenceKM"), "DistenceKM", 0, JobsFile::MaxDistanceKm);
    o.trailerType = EnumValue<JobsManagerTypes::TrailersTypes>(job, "trailerType");
    o.jobTypeEnum = EnumValue<JobsManagerTypes::JOBS>(job, "jobTypeEnum");
    return o;
}

}  // namespace

bool JobsFile::Parse(std::string_view text, std::string_view fileName, std::vector<JobObject>& jobs, std::string& error) {
    jobs.clear();
    const std::string file(fileName);
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        error = file + ": not valid JSON at byte " + std::to_string(e.byte);
        return false;
    } catch (const json::exception& e) {
        // A number too large for any type (1e400) is not a parse error but out_of_range.
        error = file + ": not readable JSON (" + e.what() + ")";
        return false;
    }
    if (!root.is_object() || !root.contains("AllJobs")) {
        error = file + ": no \"AllJobs\" list";
        return false;
    }
    const json& list = root["AllJobs"];
    if (!list.is_array()) {
        error = file + ": \"AllJobs\" must be a list";
        return false;
    }
    std::vector<JobObject> read;
    read.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = file + ": job " + std::to_string(i);
        if (!list[i].is_object()) {
            error = where + ": must be an object";
            return false;
        }
        try {
            read.push_back(ReadJob(list[i]));
        } catch (const FieldError& e) {
            error = where + ": field \"" + e.field + "\" " + e.problem;
            return false;
        } catch (const json::exception& e) {
            error = where + ": " + e.what();
            return false;
        }
    }
    jobs = std::move(read);
    return true;
}

bool JobsFile::Load(const std::string& resourceName, std::vector<JobObject>& jobs, std::string& error) {
    jobs.clear();
    std::string path = engine::Resources::PathOf(resourceName);
    std::optional<std::string> text = path.empty() ? std::nullopt : engine::Resources::LoadText(resourceName);
    if (!text) {
        error = (path.empty() ? engine::Resources::AssetsDirectory() + "/" + resourceName + ".json" : path) +
                ": cannot be read";
        return false;
    }
    return Parse(*text, path, jobs, error);
}
