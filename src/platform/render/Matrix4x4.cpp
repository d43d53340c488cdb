/*
 * Builds and applies the 4x4 matrices that place objects in the world and project them for a
 * camera. Elements are stored column by column, so (row, column) is m[column * 4 + row] and the
 * translation sits in m[12] to m[14]. Vectors are columns, so in a product the right-hand matrix
 * acts first. Several builders set only the non-zero elements and rely on a new matrix starting as
 * all zeros.
 */
#include "platform/render/Matrix4x4.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace engine {

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
    return r;
}

// The sum goes into a separate matrix because every element of both inputs is read again for later
// elements.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * b(k, c);
            r(row, c) = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = (*this) * Vector4{p.x, p.y, p.z, 1};
    // A w near zero is replaced by a tiny positive number, so the division gives a huge coordinate
    // instead of dividing by zero.
    float w = std::fabs(r.w) > 1e-20f ? r.w : 1e-20f;
    return {r.x / w, r.y / w, r.z / w};
}

// Leaves out the bottom row and the divide by w, so it is right only for matrices whose bottom row
// is 0 0 0 1, such as those from TRS. Projections need MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Transforms all eight corners and takes the box around them, since a rotation can make any corner
// the outermost. The result can be larger than the shape needs: a unit cube turned 45 degrees
// about y comes out about 1.41 wide in x and z. Transform the original box each time, as repeated
// rotations of the result keep growing it.
Bounds Matrix4x4::MultiplyBounds(const Bounds& box) const {
    const Vector3 lo = box.min(), hi = box.max();
    // Starts from corner 0 rather than from zero, which would pull the world origin into the box.
    Vector3 bmin = MultiplyPoint3x4(lo), bmax = bmin;
    for (int i = 1; i < 8; ++i) {
        // Each bit of i picks the high or low side of one axis: i = 5 is binary 101 and gives
        // hi.x, lo.y, hi.z.
        const Vector3 c = MultiplyPoint3x4({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
        bmin = {std::min(bmin.x, c.x), std::min(bmin.y, c.y), std::min(bmin.z, c.z)};
        bmax = {std::max(bmax.x, c.x), std::max(bmax.y, c.y), std::max(bmax.z, c.z)};
    }
    Bounds out;
    out.SetMinMax(bmin, bmax);
    return out;
}

// Leaves out the translation, as a direction has no position. Scale still changes the length, so
// normalise the result where a unit vector is needed.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r(row, c) = (*this)(c, row);
    return r;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion (the MESA gluInvertMatrix layout, column-major).
    const auto& a = m;
    Matrix4x4 r;
    auto& inv = r.m;
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // The first row of the cofactors times the first column of the input gives the determinant, so
    // no further minors are needed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // A matrix that flattens space, such as one with a zero scale on an axis, has no inverse. The
    // zero matrix returned instead sends every point to the origin, and callers get no other sign
    // of it.
    if (std::fabs(det) < 1e-30f) return zero();
    float invDet = 1.0f / det;
    // `inv` refers to the storage of r, so this scales the result in place.
    for (float& v : inv) v *= invDet;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r = identity();
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The formulas below hold only for a unit quaternion; another length would add scale or skew
    // to the rotation.
    q = q.normalized();
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r = identity();
    r(0, 0) = 1 - 2 * (y * y + z * z);
    r(0, 1) = 2 * (x * y - z * w);
    // For 90 degrees about y, y and w are both about 0.707, so this element is 1 and r(2, 2) is 0:
    // +z turns to +x.
    r(0, 2) = 2 * (x * z + y * w);
    r(1, 0) = 2 * (x * y + z * w);
    r(1, 1) = 1 - 2 * (x * x + z * z);
    r(1, 2) = 2 * (y * z - x * w);
    r(2, 0) = 2 * (x * z - y * w);
    r(2, 1) = 2 * (y * z + x * w);
    r(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    r.m[15] = 1;
    return r;
}

// Gives Translate * Rotate * Scale without the two matrix products. Scale acts first, along the
// object's own axes, so it multiplies whole columns of the rotation: s.x stretches column 0, the
// direction local x points in.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Needs zNear and zFar to differ and zNear above zero. After the divide by w, depth runs from -1
// at the near plane to 1 at the far one: with 1 and 3 the terms are 2 and -3, so z = 1 gives -1 /
// 1 and z = 3 gives 3 / 3.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // View space looks down +z (left-handed): clip w = +z.
    float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / (aspect > 0 ? aspect : 1.0f);
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    // Copies view z into w, and dividing by it makes distant things smaller.
    r(3, 2) = 1;
    return r;
}

// Maps the box to -1..1 on each axis and leaves w at 1, so size does not depend on distance. Each
// pair of limits must differ, or the divisions fail.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 LocalToWorldMatrix(const Transform& transform) {
    Matrix4x4 r = Matrix4x4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
    // Each ancestor goes on the left, so it acts after everything below it: a child at x = 1 under
    // a parent at x = 10 with scale 2 lands at 12. Multiplying whole matrices also keeps the skew
    // that a rotated child gets from an unevenly scaled parent, which a single position, rotation
    // and scale cannot hold.
    for (const Transform* p = transform.parent(); p; p = p->parent())
        r = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * r;
    return r;
}

// Walks the parents and inverts anew on every call, so keep the result when converting many
// points. A zero scale anywhere up the chain gives the zero matrix.
Matrix4x4 WorldToLocalMatrix(const Transform& transform) { return LocalToWorldMatrix(transform).inverse(); }

}  // namespace engine
