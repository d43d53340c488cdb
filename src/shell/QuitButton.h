#pragma once
// QuitButton: ends the application.
#include "platform/engine/Component.h"

namespace Pluginss {

class QuitButton : public engine::Component {
public:
    void Quit();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Pluginss
