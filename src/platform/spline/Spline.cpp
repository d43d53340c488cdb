#include "platform/spline/Spline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Arc length is read off a table of this many chords per curve: within a millimetre over a
// few hundred metres for the gentle curves roads are made of.
constexpr int kTableSteps = 64;

Vector3 Bezier(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    const float u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

Vector3 BezierDerivative(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    const float u = 1 - t;
    return (b - a) * (3 * u * u) + (c - b) * (6 * u * t) + (d - c) * (3 * t * t);
}

// The handle leaving p1 towards p2, with p0 before p1 (Yuksel's Bézier form of the
// centripetal Catmull-Rom segment). `d01`, `d12` are the square roots of the chord lengths.
Vector3 CentripetalHandle(Vector3 p0, Vector3 p1, Vector3 p2) {
    float d01 = std::sqrt(Vector3::Distance(p0, p1)), d12 = std::sqrt(Vector3::Distance(p1, p2));
    if (d12 < 1e-4f) return p1;
    if (d01 < 1e-4f) d01 = d12;  // a doubled node: treat it as evenly spaced
    const float a = d01 * d01, b = d12 * d12;
    return (p2 * a - p0 * b + p1 * (2 * a + 3 * d01 * d12 + b)) / (3 * d01 * (d01 + d12));
}

struct LengthTable {
    std::array<float, kTableSteps + 1> at{};  // running length at t = i / kTableSteps
};

LengthTable Table(const Spline& spline, int curve) {
    LengthTable table;
    Vector3 previous = spline.Point(curve, 0);
    for (int i = 1; i <= kTableSteps; ++i) {
        const Vector3 p = spline.Point(curve, static_cast<float>(i) / kTableSteps);
        table.at[static_cast<std::size_t>(i)] =
            table.at[static_cast<std::size_t>(i - 1)] + Vector3::Distance(previous, p);
        previous = p;
    }
    return table;
}

// The curve parameter at arc length `s` along it.
float ParameterAt(const LengthTable& table, float s) {
    const auto it = std::lower_bound(table.at.begin(), table.at.end(), s);
    if (it == table.at.begin()) return 0;
    if (it == table.at.end()) return 1;
    const auto i = static_cast<int>(it - table.at.begin());
    const float lo = table.at[static_cast<std::size_t>(i - 1)], hi = *it;
    const float f = hi > lo ? (s - lo) / (hi - lo) : 0;
    return (static_cast<float>(i - 1) + f) / kTableSteps;
}

}  // namespace

int Spline::AddNode(Vector3 position) {
    nodeList.push_back(position);
    return static_cast<int>(nodeList.size()) - 1;
}

bool Spline::AddCurve(int from, int to) {
    const int n = static_cast<int>(nodeList.size());
    if (from < 0 || from >= n || to < 0 || to >= n) return false;
    const Vector3 a = nodeList[static_cast<std::size_t>(from)], b = nodeList[static_cast<std::size_t>(to)];
    return AddCurve(from, to, Vector3::LerpUnclamped(a, b, 1.0f / 3), Vector3::LerpUnclamped(a, b, 2.0f / 3));
}

bool Spline::AddCurve(int from, int to, Vector3 control1, Vector3 control2) {
    const int n = static_cast<int>(nodeList.size());
    if (from < 0 || from >= n || to < 0 || to >= n) return false;
    curveList.push_back({from, to, control1, control2});
    return true;
}

void Spline::Clear() {
    nodeList.clear();
    curveList.clear();
}

bool Spline::closed() const { return !curveList.empty() && curveList.back().to == curveList.front().from; }

void Spline::Smooth() {
    const std::size_t count = curveList.size();
    std::vector<Curve> smoothed = curveList;
    for (std::size_t k = 0; k < count; ++k) {
        const Curve& c = curveList[k];
        const Vector3 p1 = nodeList[static_cast<std::size_t>(c.from)], p2 = nodeList[static_cast<std::size_t>(c.to)];
        // The neighbours in the chain: the curve before ends where this one starts (the one
        // added just before, or the last of a closed chain), the one after starts where it ends.
        const Curve* before = k > 0 ? &curveList[k - 1] : (closed() ? &curveList.back() : nullptr);
        const Curve* after = k + 1 < count ? &curveList[k + 1] : (closed() ? &curveList.front() : nullptr);
        if (before && before->to != c.from) before = nullptr;
        if (after && after->from != c.to) after = nullptr;
        const Vector3 p0 = before ? nodeList[static_cast<std::size_t>(before->from)] : p1 * 2 - p2;
        const Vector3 p3 = after ? nodeList[static_cast<std::size_t>(after->to)] : p2 * 2 - p1;
        smoothed[k].control1 = CentripetalHandle(p0, p1, p2);
        smoothed[k].control2 = CentripetalHandle(p3, p2, p1);
    }
    curveList = std::move(smoothed);
}

Vector3 Spline::Point(int curve, float t) const {
    const Curve& c = curveList[static_cast<std::size_t>(curve)];
    return Bezier(nodeList[static_cast<std::size_t>(c.from)], c.control1, c.control2,
                  nodeList[static_cast<std::size_t>(c.to)], t);
}

Vector3 Spline::Derivative(int curve, float t) const {
    const Curve& c = curveList[static_cast<std::size_t>(curve)];
    return BezierDerivative(nodeList[static_cast<std::size_t>(c.from)], c.control1, c.control2,
                            nodeList[static_cast<std::size_t>(c.to)], t);
}

float Spline::CurveLength(int curve) const { return Table(*this, curve).at.back(); }

float Spline::Length() const {
    float total = 0;
    for (int k = 0; k < static_cast<int>(curveList.size()); ++k) total += CurveLength(k);
    return total;
}

std::vector<SplineSample> Spline::Sample(float maxSpacing, float maxTurnDeg) const {
    std::vector<SplineSample> out;
    maxSpacing = std::max(maxSpacing, 0.05f);
    maxTurnDeg = std::max(maxTurnDeg, 0.1f);
    float base = 0;
    for (int k = 0; k < static_cast<int>(curveList.size()); ++k) {
        const LengthTable table = Table(*this, k);
        const float length = table.at.back();
        // How far the curve turns, summed over its table's chords (an S-bend turns both ways).
        float turn = 0;
        Vector3 previous = Derivative(k, 0).normalized();
        for (int i = 1; i <= kTableSteps; ++i) {
            const Vector3 d = Derivative(k, static_cast<float>(i) / kTableSteps).normalized();
            if (d.sqrMagnitude() > 0 && previous.sqrMagnitude() > 0) turn += Vector3::Angle(previous, d);
            if (d.sqrMagnitude() > 0) previous = d;
        }
        const int steps = std::max(
            {1, static_cast<int>(std::ceil(length / maxSpacing)), static_cast<int>(std::ceil(turn / maxTurnDeg))});
        const Vector3 chord = (nodeList[static_cast<std::size_t>(curveList[static_cast<std::size_t>(k)].to)] -
                               nodeList[static_cast<std::size_t>(curveList[static_cast<std::size_t>(k)].from)])
                                  .normalized();
        // A curve that starts where the previous one ended shares its first sample.
        const bool joined =
            k > 0 && curveList[static_cast<std::size_t>(k - 1)].to == curveList[static_cast<std::size_t>(k)].from;
        for (int i = joined ? 1 : 0; i <= steps; ++i) {
            const float s = length * static_cast<float>(i) / static_cast<float>(steps);
            const float t = ParameterAt(table, s);
            Vector3 tangent = Derivative(k, t).normalized();
            if (tangent.sqrMagnitude() == 0) tangent = chord;  // a handle on its node: no derivative there
            out.push_back({Point(k, t), tangent, base + s});
        }
        base += length;
    }
    return out;
}

Spline Spline::RoundedPolyline(const std::vector<Vector3>& points, float cornerRadius) {
    Spline spline;
    if (points.size() < 2) return spline;
    int previous = spline.AddNode(points.front());
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Vector3 corner = points[i];
        const Vector3 in = points[i - 1] - corner, out = points[i + 1] - corner;
        const float r = std::min({cornerRadius, in.magnitude() * 0.45f, out.magnitude() * 0.45f});
        const Vector3 enter = corner + in.normalized() * r, leave = corner + out.normalized() * r;
        const int a = spline.AddNode(enter);
        spline.AddCurve(previous, a);
        const int b = spline.AddNode(leave);
        // The cubic form of the quadratic with its control on the corner: a round, even bend
        // whose ends run on along the straights.
        spline.AddCurve(a, b, Vector3::LerpUnclamped(enter, corner, 2.0f / 3),
                        Vector3::LerpUnclamped(leave, corner, 2.0f / 3));
        previous = b;
    }
    spline.AddCurve(previous, spline.AddNode(points.back()));
    return spline;
}

float DistanceToSamples(const std::vector<SplineSample>& samples, Vector3 point) {
    float best = std::numeric_limits<float>::max();
    if (samples.size() == 1) return std::hypot(point.x - samples[0].position.x, point.z - samples[0].position.z);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const Vector3 a = samples[i - 1].position, b = samples[i].position;
        const float abx = b.x - a.x, abz = b.z - a.z;
        const float len2 = abx * abx + abz * abz;
        const float t =
            len2 > 0 ? std::clamp(((point.x - a.x) * abx + (point.z - a.z) * abz) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, std::hypot(point.x - (a.x + abx * t), point.z - (a.z + abz * t)));
    }
    return best;
}

}  // namespace engine
