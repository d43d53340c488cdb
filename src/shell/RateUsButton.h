#pragma once
// RateUsButton: opens the store page of this application ("market://details?id=<identifier>").
#include <string>

#include "platform/engine/Component.h"

namespace Pluginss {

class RateUsButton : public engine::Component {
public:
    void RateUs();
    static std::string StoreLink();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Pluginss
