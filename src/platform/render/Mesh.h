#pragma once
// Mesh: vertex arrays (positions, normals, uvs, optional colours) and sub-meshes of triangle
// indices, one sub-mesh per material slot of the renderer that draws it.
//
// Meshes are shared: a MeshFilter holds a std::shared_ptr<Mesh>, and one mesh may be drawn by any
// number of renderers. Every edit goes through a member that bumps `version()`, which is how the
// desktop renderer knows to upload again; a steady mesh is uploaded once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Matrix4x4.h"

namespace engine {

class Material;
class Mesh;

// One piece for Mesh::Combine: a mesh, the sub-mesh to take (-1: all of them) and where it goes.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMeshIndex = -1;
    Matrix4x4 transform = Matrix4x4::identity();
};

// A piece for Mesh::CombineByMaterial: a whole mesh and the material of each of its sub-meshes.
struct MaterialPiece {
    std::shared_ptr<const Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;  // slot i draws sub-mesh i; a short list repeats its last
    Matrix4x4 transform = Matrix4x4::identity();
};

// The result of CombineByMaterial: sub-mesh i of `mesh` is drawn with `materials[i]`.
struct CombinedMesh {
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
};

class Mesh {
public:
    std::string name;

    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    const std::vector<Vector3>& vertices() const { return positions; }
    const std::vector<Vector3>& normals() const { return normalList; }
    const std::vector<Vector2>& uv() const { return uvList; }
    const std::vector<Color>& colors() const { return colorList; }  // empty: every vertex white
    int vertexCount() const { return static_cast<int>(positions.size()); }

    void SetVertices(std::vector<Vector3> values);
    void SetNormals(std::vector<Vector3> values);
    void SetUVs(std::vector<Vector2> values);
    void SetColors(std::vector<Color> values);

    int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
    void SetSubMeshCount(int count);
    // Indices, three per triangle, into the vertex arrays; out-of-range indices are refused.
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    const std::vector<std::uint32_t>& GetTriangles(int subMesh = 0) const;
    // Every sub-mesh's triangles, in sub-mesh order.
    std::vector<std::uint32_t> triangles() const;
    std::size_t TriangleCount() const;

    // Smooth normals from the triangles (area-weighted); hard edges need split vertices.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return box; }
    void Clear();
    // Bumped by every change; a renderer caches by (mesh, version).
    std::uint64_t version() const { return revision; }
    // Appends another mesh's vertices and one of its sub-meshes (or all) under `transform`,
    // into sub-mesh `targetSubMesh` of this mesh.
    void Append(const Mesh& other, int otherSubMesh, const Matrix4x4& transform, int targetSubMesh);
    // A new mesh of one sub-mesh: that sub-mesh's triangles and only the vertices they use (with
    // their normals, uvs and colours), in first-use order. An index out of range gives an empty mesh.
    std::shared_ptr<Mesh> ExtractSubMesh(int subMesh) const;

    // Primitives, centred on the origin, uvs in 0..1 per face. Normals point outwards.
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
    // Upright along y, `segments` around, with its two caps unless `caps` is false (an open tube,
    // for a post or a trunk whose ends are never seen). Hard-edged: the rim's vertices are its own.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24,
                                          bool caps = true);
    // Flat on y = 0 facing up, `width` along x by `depth` along z, split into cells.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int cellsX = 1, int cellsZ = 1);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // In the x-y plane facing -z (toward a camera looking down +z), like a sign or a screen.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

    // Combines pieces into one new mesh. With mergeSubMeshes every piece lands in one sub-mesh;
    // without, each piece (each sub-mesh taken) becomes its own sub-mesh, in order.
    static std::shared_ptr<Mesh> Combine(const std::vector<CombineInstance>& pieces, bool mergeSubMeshes = true);
    // Combines pieces into one mesh with one sub-mesh per distinct material (first seen first):
    // the static-batching form, one draw per material.
    static CombinedMesh CombineByMaterial(const std::vector<MaterialPiece>& pieces);

private:
    std::vector<Vector3> positions, normalList;
    std::vector<Vector2> uvList;
    std::vector<Color> colorList;
    std::vector<std::vector<std::uint32_t>> subMeshes{1};
    Bounds box;
    std::uint64_t revision = 1;

    void Touch() { ++revision; }
    // Append without the bounds: the combines append many pieces and take the bounds once at the end.
    void AppendGeometry(const Mesh& other, int otherSubMesh, const Matrix4x4& transform, int targetSubMesh);
};

}  // namespace engine
