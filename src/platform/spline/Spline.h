#pragma once
// Spline: nodes and cubic Bézier curves between them, in world space (metres). A curve runs
// from one node to another through two control points; curves are walked in the order they
// were added, and the chain is closed when the last curve ends at the node the first begins.
//
// Roads are laid along samples taken by arc length (Sample), so a mesh's rings stand evenly
// however the control points crowd. Smooth() sets every curve's control points from its
// neighbours in the chain by the centripetal Catmull-Rom rule: the curve passes through every
// node, with no cusps or self-loops where nodes bunch up (the uniform rule loops there).
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct SplineSample {
    Vector3 position;
    Vector3 tangent;     // unit, in the direction of travel
    float distance = 0;  // metres along the chain from its first node
};

class Spline {
public:
    struct Curve {
        int from = 0, to = 0;
        Vector3 control1, control2;  // the Bézier handles: leaving `from`, arriving at `to`
    };

    // Index of the new node.
    int AddNode(Vector3 position);
    // A straight curve (handles at the thirds) until Smooth(); false for a bad node index.
    bool AddCurve(int from, int to);
    bool AddCurve(int from, int to, Vector3 control1, Vector3 control2);
    // Nodes and curves.
    void Clear();

    const std::vector<Vector3>& nodes() const { return nodeList; }
    const std::vector<Curve>& curves() const { return curveList; }
    bool closed() const;

    // Centripetal Catmull-Rom handles for every curve. An open end mirrors its one neighbour.
    void Smooth();

    Vector3 Point(int curve, float t) const;
    Vector3 Derivative(int curve, float t) const;
    float CurveLength(int curve) const;
    float Length() const;

    // Samples along the whole chain by arc length: each curve in even steps no longer than
    // `maxSpacing` and turning no more than `maxTurnDeg` from one to the next (so straights
    // take few samples and bends many). Each node is sampled once, where curves meet; a closed
    // chain's last sample repeats its first at the full length.
    std::vector<SplineSample> Sample(float maxSpacing, float maxTurnDeg = 3.0f) const;

    // A road along a polyline: straight between its points, each bend rounded off over
    // `cornerRadius` metres along both legs (never more than 45% of a leg), so the curve keeps
    // within a few metres of the polyline's corners. One or no point gives an empty spline.
    static Spline RoundedPolyline(const std::vector<Vector3>& points, float cornerRadius);

private:
    std::vector<Vector3> nodeList;
    std::vector<Curve> curveList;
};

// The samples' centre line: the nearest distance in the ground plane (x and z) from `point`.
float DistanceToSamples(const std::vector<SplineSample>& samples, Vector3 point);

}  // namespace engine
