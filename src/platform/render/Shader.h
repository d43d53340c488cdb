#pragma once
// Shader: a named set of material properties with their defaults, and how the desktop renderer
// draws a material that uses it. The shaders are built in; a material naming an unknown shader
// is drawn (and answers HasProperty) as "Standard".
//
//   "Standard"           lit: _Color, _MainTex, _BumpMap, _Glossiness, _Metallic, _EmissionColor
//   "Unlit/Color"        _Color, no lighting (markers, lamps, glows)
//   "Unlit/Texture"      _Color, _MainTex, no lighting
//   "Transparent"        lit and alpha-blended: the Standard properties
//   "Particles/Additive" unlit, added onto what is behind (_Color x _MainTex x alpha): glows and
//                        the pools of light under lamps at night
//   "Water"              lit, blended: the Standard properties plus WaveSpeed, _WaveScale, _WaveOffset
//   "Skybox/Procedural"  _Exposure, _SkyTint, _GroundColor, _SunSize, _AtmosphereThickness
//   "UI/Default"         _Color, _MainTex
//   "UI/Blur"            _Color, _MainTex, _Size (blur radius), _Opacity
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class ShaderPropertyType { Float, Color, Vector, Texture };
enum class ShaderLighting { Lit, Unlit, Sky };

class Shader {
public:
    struct Property {
        std::string name;
        ShaderPropertyType type;
        Vector4 defaultValue;  // a float in x, a colour as r g b a, a texture's scale x y and offset z w
    };

    std::string name;
    ShaderLighting lighting = ShaderLighting::Lit;
    bool transparent = false;
    std::vector<Property> properties;
    bool additive = false;  // transparent and added: light, never darkens

    const Property* FindProperty(std::string_view propertyName) const;

    // A built-in shader by name; an unknown name gives null.
    static const Shader* Find(std::string_view shaderName);
    // The built-in shader, "Standard" for an unknown name.
    static const Shader& FindOrStandard(std::string_view shaderName);
};

}  // namespace engine
