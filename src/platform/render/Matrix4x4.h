#pragma once
// Matrix4x4: a 4 x 4 float matrix stored column by column (m[column * 4 + row]), the layout
// OpenGL takes as is. Points are column vectors: (A * B) * p applies B first.
// The engine is left-handed (+z forward); projections map view-space +z into the screen and
// produce OpenGL clip space (depth -1 near .. +1 far).
#include <array>

#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"

namespace engine {

class Transform;

struct Matrix4x4 {
    std::array<float, 16> m{};

    float& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float operator()(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    bool operator==(const Matrix4x4&) const = default;

    Matrix4x4 operator*(const Matrix4x4& b) const;
    Vector4 operator*(Vector4 v) const;

    Vector3 MultiplyPoint(Vector3 p) const;     // with the perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine matrices only: no divide
    Vector3 MultiplyVector(Vector3 v) const;    // the 3 x 3 part only
    // The box around `box`'s corners carried by this affine matrix.
    Bounds MultiplyBounds(const Bounds& box) const;
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // The general inverse; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;

    static Matrix4x4 identity();
    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Perspective with the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
};

// The object-to-world matrix of a transform (its parents' included), and its inverse.
Matrix4x4 LocalToWorldMatrix(const Transform& transform);
Matrix4x4 WorldToLocalMatrix(const Transform& transform);

}  // namespace engine
