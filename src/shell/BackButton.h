#pragma once
// BackButton: loads the previous build index (0 stays 0), directly, without the loading screen.
#include "platform/engine/Component.h"

namespace Pluginss {

class BackButton : public engine::Component {
public:
    void Back();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Pluginss
