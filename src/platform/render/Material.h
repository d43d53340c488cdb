#pragma once
// Material: a shader and the values of its named properties: floats, colours, vectors and
// textures (each texture with its scale and offset). "_Color" is the main colour and "_MainTex"
// the main texture, as the game's data names them.
//
// Materials are shared by std::shared_ptr: renderers holding the same pointer show one change at
// once (a livery swap on every truck). Renderer::material() makes a renderer its own copy when
// code wants to change just that one. A property never set reads as the shader's default; one the
// shader lacks reads as zero (HasProperty false) until it is set.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace engine {

class Material {
public:
    std::string name;
    int renderQueue = -1;  // -1: the shader's (opaque 2000, transparent 3000)

    explicit Material(std::string shaderName = "Standard", std::string materialName = {});
    // A copy with its own property values: Unity's `new Material(other)`.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    static std::shared_ptr<Material> Create(std::string shaderName, std::string materialName,
                                            Color mainColor = Color::white());
    // The shared material primitives get: Standard, white.
    static const std::shared_ptr<Material>& Default();

    const std::string& shaderName() const { return shader; }
    const Shader& shaderInfo() const { return Shader::FindOrStandard(shader); }
    void SetShader(std::string shaderName) {
        shader = std::move(shaderName);
        Touch();
    }
    int effectiveRenderQueue() const {
        return renderQueue >= 0 ? renderQueue : (shaderInfo().transparent ? 3000 : 2000);
    }

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }

    bool HasProperty(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    Vector4 GetVector(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    Vector2 GetTextureScale(std::string_view property) const;

    // Bumped by every change; the renderer re-reads a material only when it moved.
    std::uint64_t version() const { return revision; }

private:
    struct Value {
        std::string name;
        ShaderPropertyType type;
        Vector4 v;                         // float in x; colour r g b a; vector; texture scale x y, offset z w
        std::shared_ptr<Texture> texture;  // texture properties only
    };
    std::string shader;
    std::vector<Value> values;
    std::uint64_t revision = 1;

    const Value* Find(std::string_view property) const;
    Value& FindOrAdd(std::string_view property, ShaderPropertyType type);
    Vector4 Read(std::string_view property, ShaderPropertyType type) const;
    void Touch() { ++revision; }
};

}  // namespace engine
