#pragma once
// GpuResources: the GL copies of meshes and textures, made on first draw and made again only
// when the source's version moves. Entries are keyed by the source's address and hold a
// weak_ptr to it, so a freed source (or a new one at a reused address) is never mistaken for a
// cached one; Sweep() frees the GL objects of sources that are gone.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

namespace engine {

class Mesh;
class Texture;
class Texture2D;

// How the bound 2D texture is read: its shrink and enlarge filters and its wrap on both axes.
inline void SetSampling(GLint minFilter, GLint magFilter, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    struct Range {
        GLsizei first = 0;  // in indices
        GLsizei count = 0;
    };
    std::vector<Range> subMeshes;
    std::uint64_t version = 0;
    std::weak_ptr<const Mesh> source;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    std::weak_ptr<const Texture> source;
};

class GpuResources {
public:
    GpuResources() = default;
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // Vertex layout of every mesh: position (3 floats), normal (3 floats), uv (2 floats), colour
    // (4 normalised bytes): locations 0..3.
    const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    // The GL texture of a Texture2D; the 1 x 1 white texture for null.
    GLuint Get(const std::shared_ptr<Texture>& texture);
    // A picture file under assets/ (UI sprites, raw images), loaded once; 0 when it cannot be read.
    GLuint File(const std::string& assetPath, int* width = nullptr, int* height = nullptr);
    GLuint white() const { return whiteTexture; }

    void Init();
    // Frees what belongs to sources that no longer exist.
    void Sweep();

private:
    void Upload(GpuMesh& gpu, const Mesh& mesh);
    void Upload(GpuTexture& gpu, const Texture2D& texture);

    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    struct FileTexture {
        GLuint id = 0;
        int width = 0, height = 0;
        std::shared_ptr<Texture2D> picture;  // kept for its size and in case of a context loss
    };
    std::unordered_map<std::string, FileTexture> files;
    GLuint whiteTexture = 0;
    std::vector<unsigned char> scratch;
};

}  // namespace engine
