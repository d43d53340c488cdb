/*
 * Paints a cab, a trailer and a frame picture for each truck theme and puts three shared materials
 * on the vehicles. InstallLiveries only stores three callbacks in DrivingSceneMissions, so no
 * picture is drawn until they are called. The first callback turns each theme's job into a Scheme
 * and fills the theme's textures, which Marked patterns and Fbm noise weathers. The other two put
 * the TrucksManager's materials into the slots of dressed renderers, finding the slots by pointer
 * identity with materials already in use.
 */
#include "scenes/VisualsLiveries.h"

#include <cmath>
#include <string>

#include "missions/TrucksManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "scenes/DrivingSceneMissions.h"
#include "scenes/VisualsTextures.h"

using engine::Color;
using engine::GameObject;
using engine::Material;

namespace visuals {

namespace {

using J = MissionsTypes::JOBS;

// A livery's colours and the pattern painted over its base.
enum class Pattern { Ribs, Traces, Diagonals, Checks, Wave, Pinstripes, Cross, Dots };
struct Scheme {
    // Body mixes base and accent for both the cab and the trailer, while frame is used by Frame
    // alone. SchemeOf fills the struct by position, so the order of the members matters.
    Color base, accent, frame;
    Pattern pattern;
};

// The switch has no default; a job value outside the eight cases reaches the grey ribbed scheme at
// the end, so a theme still gets a picture.
Scheme SchemeOf(J job) {
    switch (job) {
        case J::Cargo_Container:
            return {{0.12f, 0.32f, 0.62f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.22f, 0.22f, 0.24f, 1}, Pattern::Ribs};
        case J::Electronic_Components:
            return {{0.05f, 0.45f, 0.45f, 1}, {0.55f, 0.95f, 0.85f, 1}, {0.1f, 0.2f, 0.25f, 1}, Pattern::Traces};
        case J::Shoes:
            return {{0.42f, 0.18f, 0.55f, 1}, {0.98f, 0.78f, 0.25f, 1}, {0.2f, 0.1f, 0.25f, 1}, Pattern::Diagonals};
        case J::Auto_Parts:
            return {{0.75f, 0.1f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.15f, 0.15f, 0.15f, 1}, Pattern::Checks};
        case J::Fast_Food:
            return {{0.98f, 0.78f, 0.12f, 1}, {0.85f, 0.15f, 0.1f, 1}, {0.55f, 0.1f, 0.08f, 1}, Pattern::Wave};
        case J::Engine_Oil:
            return {{0.08f, 0.08f, 0.09f, 1}, {0.9f, 0.7f, 0.2f, 1}, {0.35f, 0.28f, 0.1f, 1}, Pattern::Pinstripes};
        case J::Medical_Equipments:
            return {{0.95f, 0.95f, 0.95f, 1}, {0.85f, 0.1f, 0.12f, 1}, {0.1f, 0.45f, 0.3f, 1}, Pattern::Cross};
        case J::Grocery:
            return {{0.2f, 0.55f, 0.2f, 1}, {1.0f, 0.55f, 0.1f, 1}, {0.12f, 0.3f, 0.12f, 1}, Pattern::Dots};
    }
    return {{0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {0.2f, 0.2f, 0.2f, 1}, Pattern::Ribs};
}

Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Whether the pattern covers (u, v) of a face; `fine` draws it denser (the trailer's long sides).
bool Marked(Pattern p, float u, float v, float fine) {
    // Only u is multiplied, so a pattern repeats more often along the face but keeps its height.
    // Ribs come 12 to a face at fine = 1 and 36 at fine = 3.
    const float x = u * fine, y = v;
    switch (p) {
        case Pattern::Ribs:
            return std::fmod(x * 12.0f, 1.0f) < 0.12f || std::fabs(y - 0.5f) < 0.06f;
        case Pattern::Traces:
            return (std::fmod(x * 6.0f, 1.0f) < 0.05f && y > 0.3f) || std::fabs(y - 0.3f) < 0.03f ||
                   (std::fmod(x * 6.0f + 0.5f, 1.0f) < 0.05f && y < 0.7f && y > 0.55f) || std::fabs(y - 0.7f) < 0.03f;
        case Pattern::Diagonals:
            return std::fmod(x * 3.0f + y * 1.5f, 1.0f) < 0.22f;
        case Pattern::Checks:
            // The first test limits the checks to 0.36 < y < 0.64, which also keeps the row number
            // from going negative. At x = 0.1, y = 0.4 the sum is 1 + 0, odd, so the base shows;
            // at y = 0.55 it is 1 + 1, even, so the accent does.
            return std::fabs(y - 0.5f) < 0.14f &&
                   (static_cast<int>(x * 16.0f) + static_cast<int>((y - 0.36f) * 7.2f)) % 2 == 0;
        case Pattern::Wave:
            // The sine runs two full periods per unit of x, moving the centre of a band 0.2 high
            // between y = 0.38 and 0.62. Whole periods let the ends of the face meet.
            return std::fabs(y - 0.5f - 0.12f * std::sin(x * 2.0f * engine::Mathf::PI * 2.0f)) < 0.1f;
        case Pattern::Pinstripes:
            return std::fabs(y - 0.35f) < 0.025f || std::fabs(y - 0.45f) < 0.05f || std::fabs(y - 0.55f) < 0.025f;
        case Pattern::Cross: {
            // The fraction restarts the cross at each whole x, giving one cross at fine = 1 and
            // three at fine = 3. The y < 0.1 test adds a stripe along the low edge.
            const float cu = std::fmod(x, 1.0f);
            return (std::fabs(cu - 0.5f) < 0.08f && std::fabs(y - 0.5f) < 0.3f) ||
                   (std::fabs(y - 0.5f) < 0.08f && std::fabs(cu - 0.5f) < 0.3f) || y < 0.1f;
        }
        case Pattern::Dots: {
            const float cu = std::fmod(x * 5.0f, 1.0f) - 0.5f, cv = std::fmod(y * 4.0f, 1.0f) - 0.5f;
            return cu * cu + cv * cv < 0.08f;
        }
    }
    return false;
}

// The lambda holds the scheme by reference, and that scheme is a local of the loop in Liveries, so
// it may be called only while that loop pass is running.
std::shared_ptr<engine::Texture2D> Body(const std::string& name, const Scheme& s, float fine, std::uint32_t seed) {
    return Picture(name.c_str(), 128, 128, engine::FilterMode::Bilinear, [&s, fine, seed](float u, float v) {
        // Fbm lies in 0 to 1, so the factor runs from 0.9 to 1.02: mostly a slight darkening, the
        // same for base and accent.
        const float grime = 0.9f + 0.12f * Fbm(u, v, seed);
        return Scale(Marked(s.pattern, u, v, fine) ? s.accent : s.base, grime);
    });
}

std::shared_ptr<engine::Texture2D> Frame(const std::string& name, const Scheme& s, std::uint32_t seed) {
    return Picture(name.c_str(), 64, 64, engine::FilterMode::Point, [&s, seed](float u, float v) {
        // Rivets sit in eight columns and two rows: the v test holds from 0.2 to 0.3 and again
        // from 0.7 to 0.8.
        const bool rivet = std::fmod(u * 8.0f, 1.0f) < 0.12f && std::fabs(std::fmod(v * 2.0f, 1.0f) - 0.5f) < 0.1f;
        return Scale(s.frame, (rivet ? 1.35f : 1.0f) * (0.85f + 0.25f * Fbm(u, v, seed)));
    });
}

void Liveries(TrucksManager& trucks) {
    for (const auto& m : {trucks.TruckBody, trucks.TrailerBody, trucks.TrailerFrame}) {
        if (!m) continue;
        // White leaves the picture's colours untinted, since the material's colour multiplies its
        // texture.
        m->SetColor(Color::white());
        m->SetFloat("_Glossiness", m == trucks.TrailerFrame ? 0.25f : 0.55f);
    }
    // Each theme uses three consecutive seeds, 501 to 503 for the first and 504 to 506 for the
    // second, so the grime depends on the order of the themes.
    std::uint32_t seed = 501;
    for (TrucksManager::TruckTheme& theme : trucks.truckThemes) {
        const Scheme s = SchemeOf(theme.TruckType);
        const std::string name = engine::EnumName(theme.TruckType);
        theme.TruckBody = Body("LiveryTruck" + name, s, 1.0f, seed++);
        theme.TrailerBody = Body("LiveryTrailer" + name, s, 3.0f, seed++);
        theme.TrailerFrame = Frame("LiveryFrame" + name, s, seed++);
    }
}

// Swaps the dressed trailer's box and frame materials for the livery's shared ones.
void DressTrailer(GameObject& trailer, TrucksManager& trucks) {
    const Looks& l = TheLooks();
    engine::Transform* body = trailer.transform().Find("Body");
    auto* r = body ? body->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    if (!r) return;
    // The loop variable is a reference, so assigning to it replaces the renderer's slot and leaves
    // the shared reefer and darkSteel materials untouched for their other users. A slot whose
    // replacement is null keeps what it had, and a second call finds nothing left to swap.
    for (auto& material : r->sharedMaterials) {
        if (material == l.reefer && trucks.TrailerBody)
            material = trucks.TrailerBody;
        else if (material == l.darkSteel && trucks.TrailerFrame)
            material = trucks.TrailerFrame;
    }
}

// The cab of the truck driven in free roam wears the livery.
void DressTruck(GameObject& truck, TrucksManager& trucks) {
    engine::Transform* paint = truck.transform().Find("Paint");
    auto* r = paint ? paint->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    if (!trucks.TruckBody || !r || !r->sharedMaterial()) return;
    // The bonnet and the roof fairing share the cab's paint in the dressed body.
    const std::shared_ptr<Material> old = r->sharedMaterial();
    // This overwrites the slot that old was copied from; without that copy the loop below could
    // not tell which of the body's slots wore the cab's paint.
    r->SetSharedMaterial(trucks.TruckBody);
    if (engine::Transform* body = truck.transform().Find("Body"))
        if (auto* b = body->gameObject().GetComponent<engine::MeshRenderer>())
            for (auto& material : b->sharedMaterials)
                if (material == old) material = trucks.TruckBody;
}

}  // namespace

void InstallLiveries() {
    DrivingSceneMissions::Liveries = [](TrucksManager& trucks) { Liveries(trucks); };
    DrivingSceneMissions::Trailer = [](GameObject& trailer, TrucksManager& trucks) { DressTrailer(trailer, trucks); };
    DrivingSceneMissions::Truck = [](GameObject& truck, TrucksManager& trucks) { DressTruck(truck, trucks); };
}

}  // namespace visuals
