/*
 * Holds the table of built-in shaders and looks shaders and their properties up by name.
 * BuiltIns() fills the table on first use and hands it out as const, so pointers returned by Find
 * stay valid while the program runs. Both searches walk a short list and compare names exactly,
 * case and leading underscore included.
 */
#include "platform/render/Shader.h"

namespace engine {
namespace {

using T = ShaderPropertyType;

// Returns a new list at each call, so a shader can extend its own without changing the others, as
// Water does.
std::vector<Shader::Property> StandardProperties() {
    return {
        {"_Color", T::Color, {1, 1, 1, 1}},     {"_MainTex", T::Texture, {1, 1, 0, 0}},
        {"_BumpMap", T::Texture, {1, 1, 0, 0}}, {"_Glossiness", T::Float, {0.5f, 0, 0, 0}},
        {"_Metallic", T::Float, {0, 0, 0, 0}},  {"_EmissionColor", T::Color, {0, 0, 0, 1}},
    };
}

const std::vector<Shader>& BuiltIns() {
    static const std::vector<Shader> shaders = [] {
        std::vector<Shader> s;
        // Must stay the first entry: FindOrStandard falls back to the front of the table.
        s.push_back({"Standard", ShaderLighting::Lit, false, StandardProperties()});
        s.push_back({"Unlit/Color", ShaderLighting::Unlit, false, {{"_Color", T::Color, {1, 1, 1, 1}}}});
        s.push_back({"Unlit/Texture",
                     ShaderLighting::Unlit,
                     false,
                     {{"_Color", T::Color, {1, 1, 1, 1}}, {"_MainTex", T::Texture, {1, 1, 0, 0}}}});
        s.push_back({"Transparent", ShaderLighting::Lit, true, StandardProperties()});
        // The last value, after the property list, sets `additive`; entries that leave it out keep
        // the default of false.
        s.push_back({"Particles/Additive",
                     ShaderLighting::Unlit,
                     true,
                     {{"_Color", T::Color, {1, 1, 1, 1}}, {"_MainTex", T::Texture, {1, 1, 0, 0}}},
                     true});
        // Starts from the Standard properties and appends the wave ones, so a lookup of "_Color"
        // or "_MainTex" works here too.
        auto water = StandardProperties();
        water.push_back({"WaveSpeed", T::Vector, {19, 9, -16, -7}});
        water.push_back({"_WaveScale", T::Float, {0.063f, 0, 0, 0}});
        water.push_back({"_WaveOffset", T::Vector, {0, 0, 0, 0}});
        s.push_back({"Water", ShaderLighting::Lit, true, std::move(water)});
        s.push_back({"Skybox/Procedural",
                     ShaderLighting::Sky,
                     false,
                     {{"_Exposure", T::Float, {1.3f, 0, 0, 0}},
                      {"_SkyTint", T::Color, {0.5f, 0.5f, 0.5f, 1}},
                      {"_GroundColor", T::Color, {0.369f, 0.349f, 0.341f, 1}},
                      {"_SunSize", T::Float, {0.04f, 0, 0, 0}},
                      {"_AtmosphereThickness", T::Float, {1, 0, 0, 0}}}});
        s.push_back({"UI/Default",
                     ShaderLighting::Unlit,
                     true,
                     {{"_Color", T::Color, {1, 1, 1, 1}}, {"_MainTex", T::Texture, {1, 1, 0, 0}}}});
        s.push_back({"UI/Blur",
                     ShaderLighting::Unlit,
                     true,
                     {{"_Color", T::Color, {1, 1, 1, 1}},
                      {"_MainTex", T::Texture, {1, 1, 0, 0}},
                      {"_Size", T::Float, {0, 0, 0, 0}},
                      {"_Opacity", T::Float, {0, 0, 0, 0}}}});
        // The table is complete before a reference to it gets out, so the vector's growth during
        // the pushes cannot leave a pointer dangling.
        return s;
    }();
    return shaders;
}

}  // namespace

// The result points into this shader's own list: it lasts as long as the shader does and the list
// is not changed.
const Shader::Property* Shader::FindProperty(std::string_view propertyName) const {
    for (const Property& p : properties)
        if (p.name == propertyName) return &p;
    return nullptr;
}

const Shader* Shader::Find(std::string_view shaderName) {
    for (const Shader& s : BuiltIns())
        if (s.name == shaderName) return &s;
    return nullptr;
}

const Shader& Shader::FindOrStandard(std::string_view shaderName) {
    const Shader* s = Find(shaderName);
    return s ? *s : BuiltIns().front();
}

}  // namespace engine
