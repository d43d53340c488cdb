#pragma once
// LoadingScreenSwitch: each time a loading screen is shown, the next picture of the list, in
// order, across loading screens and across launches ("last_loading_screen" holds the next one).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Pluginss {

class LoadingScreenSwitch : public engine::Component {
public:
    std::vector<engine::Sprite> loadingSprites;
    engine::Ref<engine::Image> image;

    static inline const std::string LastKey = "last_loading_screen";
    int Last() const;
    void SetLast(int value);

protected:
    void OnEnable() override;
};

}  // namespace Pluginss
