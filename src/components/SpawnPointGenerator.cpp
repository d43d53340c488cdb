/*
 * Points gathers the positions of all transforms below parent, and gives an empty list when parent
 * is not set.
 */
#include "components/SpawnPointGenerator.h"

#include "platform/engine/Transform.h"

namespace {
// Depth first: children A (holding A1) and B come out as A, A1, B.
void Collect(const engine::Transform& node, std::vector<engine::Vector3>& out) {
    for (const engine::Transform* child : node.Children()) {
        out.push_back(child->position());
        Collect(*child, out);
    }
}
}  // namespace

std::vector<engine::Vector3> SpawnPointGenerator::Points() const {
    std::vector<engine::Vector3> out;
    if (parent) Collect(*parent, out);
    return out;
}
