/*
 * Resolves configured child indices against the container's live child list, giving tutorial steps
 * a button or a set of rectangles.
 */
#include "tutorials/TutorialsDynamicContent.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace TutorialsSystem {

engine::Button* TutorialsDynamicContent::GetActionButton() const {
    const auto& children = transform().Children();
    if (children.empty() || ActionButtonChildIndex < 0 || ActionButtonChildIndex >= static_cast<int>(children.size()))
        return nullptr;
    return children[static_cast<std::size_t>(ActionButtonChildIndex)]->gameObject().GetComponent<engine::Button>();
}

std::optional<std::vector<engine::RectTransform*>> TutorialsDynamicContent::GetRectTransform() const {
    const auto& children = transform().Children();
    // The index list may not be longer than the child list, so {0, 0} over one child gives
    // nothing.
    if (children.empty() || RectTransformIndices.empty() || RectTransformIndices.size() > children.size())
        return std::nullopt;
    std::vector<engine::RectTransform*> out;
    out.reserve(RectTransformIndices.size());
    for (int index : RectTransformIndices) {
        // One bad index rejects the whole answer, never a partial list: with three children, {0,
        // 3} gives nothing because 3 is past the last index, 2.
        if (index < 0 || index >= static_cast<int>(children.size())) return std::nullopt;
        engine::RectTransform* rect = engine::RectTransform::Of(children[static_cast<std::size_t>(index)]);
        if (!rect) return std::nullopt;
        out.push_back(rect);
    }
    return out;
}

}  // namespace TutorialsSystem
