/*
 * Defines the enums for vehicle classes, drive types, makers and upgrade categories, and gives
 * each a table that pairs its values with their text. The enums and the tables are separate lists,
 * so an enumerator added to one must be added to the other by hand. For the upgrade categories
 * both the order and the text matter outside this header: the order picks the slot in
 * UpgradeEffects::Levels, and the text becomes part of the save key.
 */
#pragma once
// The upgrade vocabulary, shared by VehicleUpgrades and UpgradeSystem (which re-exports it as
// its nested names, UpgradeSystem::UpgradeTypes and so on). The text form of a value is its
// name exactly as listed; keys and messages use it.
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/engine/EnumNames.h"

namespace UpgradeSystemTypes {
enum class Classes : int32_t { A, B, C, D, E, S };
enum class WheelsDrive : int32_t { FWD, RWD, AWD };
// None comes first and so has the value 0, which is what a zero-initialised Companies holds.
enum class Companies : int32_t {
    None,
    Ford,
    Honda,
    Suzuki,
    Toyota,
    Audi,
    Lamborghini,
    Bugatti,
    Kia,
    Nissan,
    Jaguar,
    GMC,
    Bentley,
    Mini,
    // An identifier cannot contain a space, and the text form keeps the underscore too.
    Land_Rover
};
// Values run from 0 for Suspensions to 9 for BrakePads and index the ten-slot Levels array
// directly. An eleventh category would index past its end unless the array grows as well.
enum class UpgradeTypes : int32_t {
    Suspensions,
    Steering,
    BrakeForce,
    RoadGrip,
    FuelTank,
    Cooler,
    Shifter,
    AirFilter,
    ThrottleBody,
    BrakePads
};
// Carried for display; it has no fields.
struct CustomizationsClass {};
}  // namespace UpgradeSystemTypes

// The specialisations stand outside UpgradeSystemTypes because C++ accepts them only in a
// namespace that encloses engine, such as the global one, or in engine itself.
template <>
struct engine::EnumTable<UpgradeSystemTypes::Classes> {
    using E = UpgradeSystemTypes::Classes;
    // The array takes its size from the rows, so a forgotten row still compiles.
    static constexpr std::pair<E, std::string_view> entries[] = {{E::A, "A"}, {E::B, "B"}, {E::C, "C"},
                                                                 {E::D, "D"}, {E::E, "E"}, {E::S, "S"}};
};
template <>
struct engine::EnumTable<UpgradeSystemTypes::WheelsDrive> {
    using E = UpgradeSystemTypes::WheelsDrive;
    static constexpr std::pair<E, std::string_view> entries[] = {{E::FWD, "FWD"}, {E::RWD, "RWD"}, {E::AWD, "AWD"}};
};
template <>
struct engine::EnumTable<UpgradeSystemTypes::Companies> {
    using E = UpgradeSystemTypes::Companies;
    static constexpr std::pair<E, std::string_view> entries[] = {{E::None, "None"},
                                                                 {E::Ford, "Ford"},
                                                                 {E::Honda, "Honda"},
                                                                 {E::Suzuki, "Suzuki"},
                                                                 {E::Toyota, "Toyota"},
                                                                 {E::Audi, "Audi"},
                                                                 {E::Lamborghini, "Lamborghini"},
                                                                 {E::Bugatti, "Bugatti"},
                                                                 {E::Kia, "Kia"},
                                                                 {E::Nissan, "Nissan"},
                                                                 {E::Jaguar, "Jaguar"},
                                                                 {E::GMC, "GMC"},
                                                                 {E::Bentley, "Bentley"},
                                                                 {E::Mini, "Mini"},
                                                                 {E::Land_Rover, "Land_Rover"}};
};
template <>
struct engine::EnumTable<UpgradeSystemTypes::UpgradeTypes> {
    using E = UpgradeSystemTypes::UpgradeTypes;
    // These strings end up in the save keys through LevelKey, so changing one would make levels
    // saved under the old text read as 0.
    static constexpr std::pair<E, std::string_view> entries[] = {
        {E::Suspensions, "Suspensions"}, {E::Steering, "Steering"},   {E::BrakeForce, "BrakeForce"},
        {E::RoadGrip, "RoadGrip"},       {E::FuelTank, "FuelTank"},   {E::Cooler, "Cooler"},
        {E::Shifter, "Shifter"},         {E::AirFilter, "AirFilter"}, {E::ThrottleBody, "ThrottleBody"},
        {E::BrakePads, "BrakePads"}};
};
