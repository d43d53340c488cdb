#pragma once
// The currency ledger: one saved int balance per currency. Every change is announced through
// OnAssetsAmountChanged before the call returns.
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/engine/EnumNames.h"
#include "platform/engine/Signal.h"

namespace Pluginss {

enum class Assets : int32_t { Coins = 0, Points = 1, Bundles = 2, Boxes = 3, Diamonds = 4, Money = 5, XP = 6 };

class AssetsManagers {
public:
    static inline engine::Signal<Assets> OnAssetsAmountChanged;

    static int32_t Get(Assets asset);
    static int32_t Get(Assets asset, int32_t defaultValue);
    static void Add(Assets asset, int32_t value);
    static void Set(Assets asset, int32_t value);
    // Stores value only while the currency has no saved balance at all; announces nothing.
    static void SetDefaultValues(Assets asset, int32_t value);
    static bool IsEnough(Assets asset, int32_t amount);
    // Unconditional: the balance may go negative. Callers ask IsEnough first.
    static void Deduct(Assets asset, int32_t amount);
    // Takes amount when the balance covers it; then calls callBack(asset, success), after the
    // balance and its announcement have changed.
    static void Purchase(Assets asset, int32_t amount, const std::function<void(Assets, bool)>& callBack = {});
};

}  // namespace Pluginss

template <>
struct engine::EnumTable<Pluginss::Assets> {
    using A = Pluginss::Assets;
    static constexpr std::pair<A, std::string_view> entries[] = {
        {A::Coins, "Coins"}, {A::Points, "Points"},     {A::Bundles, "Bundles"},
        {A::Boxes, "Boxes"}, {A::Diamonds, "Diamonds"}, {A::Money, "Money"},
        {A::XP, "XP"}};
};
