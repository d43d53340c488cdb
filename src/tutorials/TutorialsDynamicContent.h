#pragma once
// TutorialsDynamicContent: sits on a container whose children are made at run time (a list of
// tiles) and hands a tutorial step rectangles and a button by child index. Both answers are
// worked out anew at every use, so they follow the container's current children, and are empty
// (never a failure) when the indices and the children do not fit.
#include <optional>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace TutorialsSystem {

class TutorialsDynamicContent : public engine::Component {
public:
    int ActionButtonChildIndex = 0;
    std::vector<int> RectTransformIndices;

    // The button on child ActionButtonChildIndex; null when there is no such child or it has none.
    engine::Button* GetActionButton() const;
    // The rectangle of child RectTransformIndices[k] at position k; nothing when the container is
    // empty, the list is empty, it names more children than there are, or an index names no child.
    std::optional<std::vector<engine::RectTransform*>> GetRectTransform() const;
};

}  // namespace TutorialsSystem
