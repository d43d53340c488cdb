/*
 * Keeps GL buffers and textures in step with the engine's meshes and textures. Each Get finds or
 * creates the cache entry for its source, and calls Upload when the stored version differs from
 * the source's. Uploads reuse the entry's GL names, so a changed source replaces contents rather
 * than objects. Pictures read by path sit in a separate cache that Sweep does not touch.
 * Everything here needs the GL context to be current.
 */
#include "platform/backend/desktop/GpuResources.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace engine {
namespace {

// One interleaved vertex: eight floats take 32 bytes and the colour 4 more, 36 in all. The
// attribute pointers in Upload take their offsets and stride from this struct.
struct Vertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    std::uint8_t r, g, b, a;
};
static_assert(sizeof(Vertex) == 36);

// Clamps to 0..1 and rounds to nearest: 0.5 becomes 127.5 + 0.5, so 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

GLint WrapOf(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp:
            return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
        default:
            return GL_REPEAT;
    }
}

}  // namespace

GpuResources::~GpuResources() {
    // The GL context may already be gone at exit; DesktopBackend destroys this before the context.
    for (auto& [key, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [key, t] : textures) glDeleteTextures(1, &t.id);
    // An entry whose picture failed to load has id 0, which glDeleteTextures ignores.
    for (auto& [key, f] : files) glDeleteTextures(1, &f.id);
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
}

// Must run before the first texture Get, which hands out this texture as its fallback.
void GpuResources::Init() {
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default shrink filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// The pointer stays valid while other meshes are added, since unordered_map does not move its
// elements, but not after Sweep erases the entry.
const GpuMesh* GpuResources::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->vertexCount() == 0) return nullptr;
    auto [it, fresh] = meshes.try_emplace(mesh.get());
    GpuMesh& gpu = it->second;
    // A new mesh at an old address: the entry's weak pointer keeps the old one's control block, so
    // a different owner means a different mesh (compared without touching the counts).
    if (!fresh && (gpu.source.owner_before(mesh) || mesh.owner_before(gpu.source))) gpu.version = 0;
    // Version 0 marks an entry with nothing uploaded for its present source, so this relies on
    // live meshes not reporting version 0.
    if (gpu.version != mesh->version()) {
        gpu.source = mesh;
        Upload(gpu, *mesh);
    }
    return &gpu;
}

void GpuResources::Upload(GpuMesh& gpu, const Mesh& mesh) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        // The index buffer binding is stored in the vertex array, so it has to be made while that
        // array is bound. The vertex buffer is instead captured by each glVertexAttribPointer call
        // below.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, px)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, nx)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, r)));
    } else {
        glBindVertexArray(gpu.vao);
        // The GL_ARRAY_BUFFER binding is not part of the vertex array's state, so it is set again
        // for the glBufferData below.
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    const auto& p = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    std::vector<Vertex> verts(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vertex& v = verts[i];
        v.px = p[i].x, v.py = p[i].y, v.pz = p[i].z;
        // The position count decides the vertex count. Where the other arrays are shorter, the
        // vertex gets an up normal, a zero uv or white.
        Vector3 normal = i < n.size() ? n[i] : Vector3::up();
        v.nx = normal.x, v.ny = normal.y, v.nz = normal.z;
        Vector2 t = i < uv.size() ? uv[i] : Vector2{};
        v.u = t.x, v.v = t.y;
        Color col = i < c.size() ? c[i] : Color::white();
        v.r = Byte(col.r), v.g = Byte(col.g), v.b = Byte(col.b), v.a = Byte(col.a);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
    std::vector<std::uint32_t> indices;
    gpu.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        gpu.subMeshes.push_back({static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(tris.size())});
        indices.insert(indices.end(), tris.begin(), tris.end());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Later index buffer bindings must not alter this mesh's array. Since an upload leaves no
    // array bound, callers bind theirs after Get.
    glBindVertexArray(0);
    gpu.version = mesh.version();
}

GLuint GpuResources::Get(const std::shared_ptr<Texture>& texture) {
    // The cast gives null both for a null pointer and for a texture of another kind, so both end
    // up white.
    auto* tex2d = dynamic_cast<const Texture2D*>(texture.get());
    if (!tex2d) return whiteTexture;
    auto [it, fresh] = textures.try_emplace(texture.get());
    GpuTexture& gpu = it->second;
    // If the old texture is gone, lock gives null, which differs from the live pointer: the
    // address was reused, and the entry is uploaded afresh.
    if (!fresh && gpu.source.lock().get() != texture.get()) gpu.version = 0;
    if (gpu.version != texture->version()) {
        gpu.source = texture;
        Upload(gpu, *tex2d);
    }
    return gpu.id;
}

// Leaves the texture bound on the active unit, as SetSampling works on the bound texture.
void GpuResources::Upload(GpuTexture& gpu, const Texture2D& texture) {
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.rawData().data());
    // Every texture has its mipmaps. As the editor does: Point picks the nearest texel of the nearest
    // level, Bilinear blends texels within the nearest level, Trilinear blends two levels too
    // (nearly twice the cost per pixel on a software rasteriser).
    glGenerateMipmap(GL_TEXTURE_2D);
    GLint minFilter = texture.filterMode == FilterMode::Point      ? GL_NEAREST_MIPMAP_NEAREST
                      : texture.filterMode == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                                   : GL_LINEAR_MIPMAP_LINEAR;
    // Enlarging reads level 0 only, so its filter has no mipmap variants.
    SetSampling(minFilter, texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR, WrapOf(texture.wrapMode));
    gpu.version = texture.version();
}

// Failures are cached too, with id 0 and size 0 x 0, so a bad path costs one disk check and one
// warning rather than one per draw.
GLuint GpuResources::File(const std::string& assetPath, int* width, int* height) {
    auto it = files.find(assetPath);
    if (it == files.end()) {
        FileTexture entry;
        // Sprite paths were checked when the sprite was made; check again with the same rule, a
        // path is outside input (a raw image's texture too).
        if (Sprite::IsSafeAssetPath(assetPath)) {
            std::string full = (std::filesystem::path(Resources::AssetsDirectory()) / assetPath).string();
            std::error_code ec;
            // With the error_code overload a failed lookup reads as false instead of throwing.
            if (std::filesystem::is_regular_file(full, ec))
                entry.picture = Texture2D::LoadFromFile(full);
            else
                Debug::LogWarning("ui: no picture at assets/" + assetPath);
        }
        if (entry.picture) {
            entry.width = entry.picture->width();
            entry.height = entry.picture->height();
            glGenTextures(1, &entry.id);
            glBindTexture(GL_TEXTURE_2D, entry.id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, entry.width, entry.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         entry.picture->rawData().data());
            glGenerateMipmap(GL_TEXTURE_2D);
            SetSampling(GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_CLAMP_TO_EDGE);
        }
        it = files.emplace(assetPath, std::move(entry)).first;
    }
    if (width) *width = it->second.width;
    if (height) *height = it->second.height;
    return it->second.id;
}

// A source counts as gone once its last shared_ptr is released. erase returns the next entry, so
// the iterator only advances by hand when nothing was removed.
void GpuResources::Sweep() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
