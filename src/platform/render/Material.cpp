/*
 * Keeps a material's property values in a short list searched by name. Reads take the stored value
 * first, then the shader's default, then a fallback by type. Setters get their entry from
 * FindOrAdd, write to it and then call Touch, so that the version tells the renderer about the
 * change; a new setter must do the same.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace engine {

Material::Material(std::string shaderName, std::string materialName)
    : name(std::move(materialName)), shader(std::move(shaderName)) {}

std::shared_ptr<Material> Material::Create(std::string shaderName, std::string materialName, Color mainColor) {
    auto m = std::make_shared<Material>(std::move(shaderName), std::move(materialName));
    m->SetColor(mainColor);
    return m;
}

// Built on the first call and shared by everyone who asks, so changing it changes every user of
// it.
const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Standard", "Default-Material");
    return material;
}

// The pointer leads into `values` and is good only until an entry is added.
const Material::Value* Material::Find(std::string_view property) const {
    for (const Value& v : values)
        if (v.name == property) return &v;
    return nullptr;
}

Material::Value& Material::FindOrAdd(std::string_view property, ShaderPropertyType type) {
    for (Value& v : values)
        if (v.name == property) {
            // An existing entry takes the new type but keeps its vector and texture until the
            // setter overwrites them.
            v.type = type;
            return v;
        }
    // A setter may fill only part of the entry, so the rest needs sensible values first. Setting
    // just a texture offset must leave the scale at the shader's default or 1, 1; a scale of zero
    // would collapse the texture to one point.
    Vector4 start{};
    if (const Shader::Property* p = shaderInfo().FindProperty(property))
        start = p->defaultValue;
    else if (type == ShaderPropertyType::Texture)
        start = {1, 1, 0, 0};
    values.push_back({std::string(property), type, start, nullptr});
    return values.back();
}

// The stored type is not checked: GetFloat on a colour returns its red. `type` only picks the last
// fallback.
Vector4 Material::Read(std::string_view property, ShaderPropertyType type) const {
    if (const Value* v = Find(property)) return v->v;
    if (const Shader::Property* p = shaderInfo().FindProperty(property)) return p->defaultValue;
    return type == ShaderPropertyType::Texture ? Vector4{1, 1, 0, 0} : Vector4{};
}

bool Material::HasProperty(std::string_view property) const {
    return Find(property) || shaderInfo().FindProperty(property);
}

void Material::SetFloat(std::string_view property, float value) {
    FindOrAdd(property, ShaderPropertyType::Float).v = {value, 0, 0, 0};
    Touch();
}

float Material::GetFloat(std::string_view property) const { return Read(property, ShaderPropertyType::Float).x; }

void Material::SetColor(std::string_view property, Color value) {
    FindOrAdd(property, ShaderPropertyType::Color).v = {value.r, value.g, value.b, value.a};
    Touch();
}

Color Material::GetColor(std::string_view property) const {
    Vector4 v = Read(property, ShaderPropertyType::Color);
    // A colour the material was never given reads as the shader's default, else clear black.
    return {v.x, v.y, v.z, v.w};
}

void Material::SetVector(std::string_view property, Vector4 value) {
    FindOrAdd(property, ShaderPropertyType::Vector).v = value;
    Touch();
}

Vector4 Material::GetVector(std::string_view property) const { return Read(property, ShaderPropertyType::Vector); }

// A null texture is stored too: GetTexture then returns null, while HasProperty stays true.
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    FindOrAdd(property, ShaderPropertyType::Texture).texture = std::move(texture);
    Touch();
}

// Shader defaults are not consulted here, so a texture never set reads as null, even when its
// scale or offset was set.
std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    const Value* v = Find(property);
    return v ? v->texture : nullptr;
}

// Writes z and w only, since x and y of the same vector hold the scale.
void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    Value& v = FindOrAdd(property, ShaderPropertyType::Texture);
    v.v.z = offset.x;
    v.v.w = offset.y;
    Touch();
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    Vector4 v = Read(property, ShaderPropertyType::Texture);
    return {v.z, v.w};
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    Value& v = FindOrAdd(property, ShaderPropertyType::Texture);
    v.v.x = scale.x;
    v.v.y = scale.y;
    Touch();
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    Vector4 v = Read(property, ShaderPropertyType::Texture);
    return {v.x, v.y};
}

}  // namespace engine
