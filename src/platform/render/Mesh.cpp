/*
 * Builds, edits and merges triangle meshes kept as parallel vertex arrays plus one index list per
 * sub-mesh. The primitive makers fill a Builder, which passes its arrays to a new mesh through the
 * public setters, vertices before triangles because indices are checked against the positions.
 * Merging runs through AppendGeometry, which moves vertices into the target's space and shifts
 * indices past those already there. It leaves the bounds stale, so its callers recompute them once
 * they have finished appending.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"

namespace engine {

// Takes the bounds along with the positions. Existing sub-mesh indices are kept as they are, and
// SetTriangles checks against the positions present when it is called, so set the vertices first.
void Mesh::SetVertices(std::vector<Vector3> values) {
    positions = std::move(values);
    RecalculateBounds();
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> values) {
    normalList = std::move(values);
    Touch();
}
void Mesh::SetUVs(std::vector<Vector2> values) {
    uvList = std::move(values);
    Touch();
}
void Mesh::SetColors(std::vector<Color> values) {
    colorList = std::move(values);
    Touch();
}

// A negative count acts as 0. Shrinking drops the triangles of the removed sub-meshes, growing
// adds empty ones, and the vertices stay.
void Mesh::SetSubMeshCount(int count) {
    subMeshes.resize(static_cast<std::size_t>(std::max(count, 0)));
    Touch();
}

// The checks run before anything is stored, so a refused call leaves the old triangles and the
// revision untouched. The list grows on demand: index 3 on a mesh with one sub-mesh leaves 1 and 2
// empty.
void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0) {
        Debug::LogError("Mesh.SetTriangles: sub-mesh index out of range in mesh '" + name + "'");
        return;
    }
    if (indices.size() % 3 != 0) {
        Debug::LogError("Mesh.SetTriangles: the index count is not a multiple of 3 in mesh '" + name + "'");
        return;
    }
    for (std::uint32_t i : indices)
        if (i >= positions.size()) {
            Debug::LogError("Mesh.SetTriangles: an index points past the vertices in mesh '" + name + "'");
            return;
        }
    if (static_cast<std::size_t>(subMesh) >= subMeshes.size()) subMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
    subMeshes[static_cast<std::size_t>(subMesh)] = std::move(indices);
    Touch();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    // A static empty list gives the out-of-range case something to refer to after the call
    // returns.
    static const std::vector<std::uint32_t> none;
    if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= subMeshes.size()) return none;
    return subMeshes[static_cast<std::size_t>(subMesh)];
}

std::vector<std::uint32_t> Mesh::triangles() const {
    std::vector<std::uint32_t> all;
    for (auto& s : subMeshes) all.insert(all.end(), s.begin(), s.end());
    return all;
}

std::size_t Mesh::TriangleCount() const {
    std::size_t n = 0;
    for (auto& s : subMeshes) n += s.size() / 3;
    return n;
}

// Sums each triangle's cross product into its three corners and normalises at the end. The
// product's length is twice the triangle's area, so large triangles weigh more. Vertices that
// share a position but not an index are not joined, which keeps split edges hard.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(positions.size());
    for (auto& s : subMeshes)
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            Vector3 a = positions[s[i]], b = positions[s[i + 1]], c = positions[s[i + 2]];
            // Left-handed, clockwise front faces: (b - a) x (c - a) points out of the front.
            Vector3 face = Vector3::Cross(b - a, c - a);
            n[s[i]] += face;
            n[s[i + 1]] += face;
            n[s[i + 2]] += face;
        }
    for (auto& v : n) v = v.normalized();
    normalList = std::move(n);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        box = {};
        return;
    }
    // Starting from the first point instead of zero keeps the origin out of the box: points with x
    // 4 and 6 give 4..6, not 0..6.
    Vector3 lo = positions[0], hi = positions[0];
    for (auto& p : positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    box.SetMinMax(lo, hi);
}

void Mesh::Clear() {
    positions.clear();
    normalList.clear();
    uvList.clear();
    colorList.clear();
    // One empty sub-mesh remains, the state a new mesh begins in.
    subMeshes.assign(1, {});
    box = {};
    Touch();
}

void Mesh::Append(const Mesh& other, int otherSubMesh, const Matrix4x4& transform, int targetSubMesh) {
    if (targetSubMesh < 0) return;
    AppendGeometry(other, otherSubMesh, transform, targetSubMesh);
    RecalculateBounds();
}

// Gives each vertex a new index the first time a triangle uses it. Indices 5 2 9, 5 9 4 become 0 1
// 2, 0 2 3, and the part holds old vertices 5, 2, 9 and 4 in that order.
std::shared_ptr<Mesh> Mesh::ExtractSubMesh(int subMesh) const {
    auto part = std::make_shared<Mesh>(name);
    if (subMesh < 0 || subMesh >= subMeshCount()) return part;
    const auto& tris = subMeshes[static_cast<std::size_t>(subMesh)];
    std::vector<std::uint32_t> remap(positions.size(), UINT32_MAX);
    std::vector<std::uint32_t>& local = part->subMeshes[0];
    local.reserve(tris.size());
    for (std::uint32_t i : tris) {
        if (remap[i] == UINT32_MAX) {
            remap[i] = static_cast<std::uint32_t>(part->positions.size());
            part->positions.push_back(positions[i]);
            if (i < normalList.size()) part->normalList.push_back(normalList[i]);
            if (i < uvList.size()) part->uvList.push_back(uvList[i]);
            if (i < colorList.size()) part->colorList.push_back(colorList[i]);
        }
        local.push_back(remap[i]);
    }
    // Arrays the source only had in part are dropped rather than misaligned.
    if (part->normalList.size() != part->positions.size()) part->normalList.clear();
    if (part->uvList.size() != part->positions.size()) part->uvList.clear();
    if (part->colorList.size() != part->positions.size()) part->colorList.clear();
    part->RecalculateBounds();
    return part;
}

// A negative otherSubMesh puts all sub-meshes of the source into the target one. The source's
// vertices are all copied even when one sub-mesh is taken; CombineByMaterial extracts the sub-mesh
// first to avoid that.
void Mesh::AppendGeometry(const Mesh& other, int otherSubMesh, const Matrix4x4& transform, int targetSubMesh) {
    if (targetSubMesh < 0) return;
    // Taken before any vertex is added, as this is where the source's vertex 0 will land. With 24
    // vertices present, source triangle 0 1 2 becomes 24 25 26.
    const auto base = static_cast<std::uint32_t>(positions.size());
    const std::size_t before = positions.size();
    const std::size_t count = other.positions.size();
    // Keep the optional arrays aligned with the positions: a piece without normals, uvs or colours
    // gets zeros, white or none at all if nobody has them.
    bool wantNormals = !normalList.empty() || !other.normalList.empty();
    bool wantUvs = !uvList.empty() || !other.uvList.empty();
    bool wantColors = !colorList.empty() || !other.colorList.empty();
    // Fills the gap for vertices already present, so that the pushes below land at the index of
    // their position.
    if (wantNormals) normalList.resize(before, Vector3::up());
    if (wantUvs) uvList.resize(before);
    if (wantColors) colorList.resize(before, Color::white());

    // Normals go through the inverse transpose, so a non-uniform scale keeps them perpendicular.
    Matrix4x4 normalMatrix = transform.inverse().transpose();
    positions.reserve(before + count);
    for (std::size_t i = 0; i < count; ++i) {
        positions.push_back(transform.MultiplyPoint3x4(other.positions[i]));
        if (wantNormals)
            normalList.push_back(i < other.normalList.size()
                                     ? normalMatrix.MultiplyVector(other.normalList[i]).normalized()
                                     : Vector3::up());
        if (wantUvs) uvList.push_back(i < other.uvList.size() ? other.uvList[i] : Vector2{});
        if (wantColors) colorList.push_back(i < other.colorList.size() ? other.colorList[i] : Color::white());
    }
    if (static_cast<std::size_t>(targetSubMesh) >= subMeshes.size())
        subMeshes.resize(static_cast<std::size_t>(targetSubMesh) + 1);
    auto& into = subMeshes[static_cast<std::size_t>(targetSubMesh)];
    // A mirroring transform (negative determinant) turns the winding inside out: swap two corners.
    Vector3 cx = transform.MultiplyVector({1, 0, 0}), cy = transform.MultiplyVector({0, 1, 0}),
            cz = transform.MultiplyVector({0, 0, 1});
    // The triple product of the transformed axes has the sign of the determinant. Scale (-1, 1, 1)
    // gives cx = (-1, 0, 0), cx x cy = (0, 0, -1) and a dot with cz of -1, so triangle 0 1 2 is
    // stored as 0 2 1.
    bool mirrored = Vector3::Dot(Vector3::Cross(cx, cy), cz) < 0;
    auto add = [&](const std::vector<std::uint32_t>& tris) {
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            into.push_back(base + tris[i]);
            into.push_back(base + tris[mirrored ? i + 2 : i + 1]);
            into.push_back(base + tris[mirrored ? i + 1 : i + 2]);
        }
    };
    if (otherSubMesh < 0)
        for (auto& s : other.subMeshes) add(s);
    else
        add(other.GetTriangles(otherSubMesh));
    Touch();
}

// Primitives. Triangles are clockwise seen from the front (left-handed, like the game's data).

namespace {

// Collects one primitive's vertices and indices. Add keeps the three vertex arrays equally long,
// and the index it returns is what the faces are built from.
struct Builder {
    std::vector<Vector3> p, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> tris;
    std::uint32_t Add(Vector3 pos, Vector3 normal, Vector2 t) {
        p.push_back(pos);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<std::uint32_t>(p.size() - 1);
    }
    // A quad a-b-c-d going clockwise seen from the front.
    void QuadIdx(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        tris.insert(tris.end(), {a, b, c, a, c, d});
    }
    // Moves the arrays out, so a builder serves for one mesh.
    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(p));
        mesh->SetNormals(std::move(n));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(tris), 0);
        return mesh;
    }
};

}  // namespace

// Each face adds four vertices of its own, 24 in all, because a corner shared by three faces needs
// three normals.
std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    Builder b;
    Vector3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes (right, up) seen from outside.
    struct Face {
        Vector3 normal, right, up;
    };
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (-z, toward a camera looking +z)
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
    };
    for (const Face& f : faces) {
        auto corner = [&](float sr, float su) {
            // Normal plus or minus the two axes gives a corner of the cube from -1 to 1, which is
            // then stretched by the half size. For size (2, 4, 6) the front face's corner(-1, 1)
            // is (-1, 1, -1), stretched to (-1, 2, -3).
            Vector3 v = f.normal + f.right * sr + f.up * su;
            return Vector3{v.x * h.x, v.y * h.y, v.z * h.z};
        };
        std::uint32_t a = b.Add(corner(-1, -1), f.normal, {0, 0});
        std::uint32_t c1 = b.Add(corner(-1, 1), f.normal, {0, 1});
        std::uint32_t c2 = b.Add(corner(1, 1), f.normal, {1, 1});
        std::uint32_t d = b.Add(corner(1, -1), f.normal, {1, 0});
        b.QuadIdx(a, c1, c2, d);
    }
    return b.Finish("Cube");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, bool caps) {
    segments = std::max(segments, 3);
    Builder b;
    float hy = height * 0.5f;
    // One column more than there are segments: the last lies on the first but carries u = 1
    // instead of 0, so the texture does not run backwards across the closing segment.
    for (int i = 0; i <= segments; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(segments);
        float a = u * 2.0f * Mathf::PI;
        Vector3 dir{std::sin(a), 0, std::cos(a)};
        b.Add(dir * radius + Vector3{0, -hy, 0}, dir, {u, 0});
        b.Add(dir * radius + Vector3{0, hy, 0}, dir, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Each column added its bottom vertex and then its top, so bottoms are even and tops odd.
        // Segment 1 joins 2 and 3 to 4 and 5.
        auto lo0 = static_cast<std::uint32_t>(i * 2), hi0 = lo0 + 1, lo1 = lo0 + 2, hi1 = lo0 + 3;
        // Seen from outside, the angle grows to the left (+z toward +x), so the clockwise quad
        // starts at the bottom of the next segment.
        b.QuadIdx(lo1, hi1, hi0, lo0);
    }
    // The caps need their own rim vertices because their normals point along y. Each cap is a fan
    // of triangles around a centre vertex.
    for (int cap = 0; caps && cap < 2; ++cap) {
        float y = cap == 0 ? hy : -hy;
        Vector3 normal{0, cap == 0 ? 1.0f : -1.0f, 0};
        std::uint32_t centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
        std::uint32_t first = 0;
        for (int i = 0; i <= segments; ++i) {
            float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::PI;
            std::uint32_t v = b.Add({std::sin(a) * radius, y, std::cos(a) * radius}, normal,
                                    {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
            if (i == 0) first = v;
        }
        for (int i = 0; i < segments; ++i) {
            // The repeated last rim vertex closes the fan without wrapping the index. The bottom
            // cap swaps v0 and v1, since seen from below the same order would run the other way.
            std::uint32_t v0 = first + static_cast<std::uint32_t>(i), v1 = v0 + 1;
            if (cap == 0)
                b.tris.insert(b.tris.end(), {centre, v0, v1});
            else
                b.tris.insert(b.tris.end(), {centre, v1, v0});
        }
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int cellsX, int cellsZ) {
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    Builder b;
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(cellsX),
                  v = static_cast<float>(z) / static_cast<float>(cellsZ);
            b.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::up(), {u, v});
        }
    // Vertices were added row by row along x, cellsX + 1 to a row. With cellsX = 2, idx(1, 1) is 1
    // * 3 + 1 = 4.
    auto idx = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cellsX + 1) + x); };
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) b.QuadIdx(idx(x, z), idx(x, z + 1), idx(x + 1, z + 1), idx(x + 1, z));
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / static_cast<float>(rings);
        float polar = v * Mathf::PI;  // 0 at the bottom pole
        // Exactly on the axis at the poles, so their sliver triangles are truly empty.
        float ring = (r == 0 || r == rings) ? 0.0f : std::sin(polar);
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float a = u * 2.0f * Mathf::PI;
            // Row 0 gives (0, -1, 0) and the last row (0, 1, 0). On a sphere around the origin the
            // unit direction is also the normal.
            Vector3 dir{ring * std::sin(a), -std::cos(polar), ring * std::cos(a)};
            b.Add(dir * radius, dir, {u, v});
        }
    }
    auto idx = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    // Column s + 1 comes first because the angle grows to the left seen from outside, as in
    // Cylinder. In the rows touching a pole, one triangle of each quad has two corners at the same
    // point.
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) b.QuadIdx(idx(r, s + 1), idx(r + 1, s + 1), idx(r + 1, s), idx(r, s));
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    Builder b;
    float hx = width * 0.5f, hy = height * 0.5f;
    Vector3 n{0, 0, -1};
    std::uint32_t a = b.Add({-hx, -hy, 0}, n, {0, 0});
    std::uint32_t c1 = b.Add({-hx, hy, 0}, n, {0, 1});
    std::uint32_t c2 = b.Add({hx, hy, 0}, n, {1, 1});
    std::uint32_t d = b.Add({hx, -hy, 0}, n, {1, 0});
    b.QuadIdx(a, c1, c2, d);
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<CombineInstance>& pieces, bool mergeSubMeshes) {
    auto out = std::make_shared<Mesh>("Combined Mesh");
    out->subMeshes.clear();
    // Counts the sub-meshes made so far when not merging, so AppendGeometry gets the index just
    // past the end and adds a fresh one.
    int next = 0;
    for (const CombineInstance& piece : pieces) {
        if (!piece.mesh) continue;
        if (mergeSubMeshes) {
            out->AppendGeometry(*piece.mesh, piece.subMeshIndex, piece.transform, 0);
        } else if (piece.subMeshIndex >= 0) {
            out->AppendGeometry(*piece.mesh, piece.subMeshIndex, piece.transform, next++);
        } else {
            // Every sub-mesh of the piece becomes its own; the vertices are shared by all of them.
            const std::uint32_t base = static_cast<std::uint32_t>(out->positions.size());
            out->AppendGeometry(*piece.mesh, 0, piece.transform, next++);
            for (int s = 1; s < piece.mesh->subMeshCount(); ++s) {
                std::vector<std::uint32_t> tris = piece.mesh->GetTriangles(s);
                for (auto& i : tris) i += base;
                out->subMeshes.emplace_back(std::move(tris));
                ++next;
            }
        }
    }
    // With nothing combined the result still has one empty sub-mesh, like a new mesh.
    if (out->subMeshes.empty()) out->subMeshes.resize(1);
    out->RecalculateBounds();
    out->Touch();
    return out;
}

// Works in two passes: first it lists which sub-meshes each material draws, then it appends them
// material by material. Pieces without a mesh or without materials are left out.
CombinedMesh Mesh::CombineByMaterial(const std::vector<MaterialPiece>& pieces) {
    CombinedMesh result;
    result.mesh = std::make_shared<Mesh>("Combined Mesh");
    // The distinct materials, first seen first, and which (piece, sub-mesh) each one draws.
    struct Use {
        std::size_t piece;
        int subMesh;
    };
    std::vector<std::vector<Use>> uses;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const MaterialPiece& piece = pieces[p];
        if (!piece.mesh || piece.materials.empty()) continue;
        for (int s = 0; s < piece.mesh->subMeshCount(); ++s) {
            const auto& m = piece.materials[std::min(static_cast<std::size_t>(s), piece.materials.size() - 1)];
            auto it = std::find(result.materials.begin(), result.materials.end(), m);
            // Materials are matched by pointer. For a new one the search stops at the end, so slot
            // equals the old size, which is the place push_back fills; uses grows with it to keep
            // both lists parallel.
            std::size_t slot = static_cast<std::size_t>(it - result.materials.begin());
            if (it == result.materials.end()) {
                result.materials.push_back(m);
                uses.emplace_back();
            }
            uses[slot].push_back({p, s});
        }
    }
    // Each sub-mesh of the result gets its own run of vertices (only those its triangles use), so
    // drawing one material touches one contiguous range of the vertex buffer.
    Mesh& out = *result.mesh;
    out.subMeshes.assign(std::max<std::size_t>(uses.size(), 1), {});
    for (std::size_t slot = 0; slot < uses.size(); ++slot) {
        for (const Use& use : uses[slot]) {
            // A vertex used under two materials ends up in both runs.
            const std::shared_ptr<Mesh> part = pieces[use.piece].mesh->ExtractSubMesh(use.subMesh);
            out.AppendGeometry(*part, 0, pieces[use.piece].transform, static_cast<int>(slot));
        }
    }
    out.RecalculateBounds();
    out.Touch();
    return result;
}

}  // namespace engine
