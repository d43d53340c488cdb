#pragma once
// The career jobs' vocabulary: cargo categories, trailer types and the 19 cities, with the static
// helpers that name them. JobsManager inherits it, so the game spells these JobsManager::JOBS,
// JobsManager::GetTrailerType(...); it sits apart only so that JobObject can use the enums
// without the component.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/EnumNames.h"
#include "platform/engine/Prefab.h"

class JobAreaObject;

struct JobsManagerTypes {
    enum class JOBS : int32_t {
        Electronic_Components = 0,
        Shoes = 1,
        Auto_Parts = 2,
        Fast_Food = 3,
        Engine_Oil = 4,
        Oil_Tank = 5,
        Cargo_Container = 6,
        Medical_Equipments = 7,
        Grocery = 8,
        Wood_Logs = 9,
        Lift_Vehicle = 10,
    };

    enum class TrailersTypes : int32_t {
        ContainerLifter = 0,
        Bed = 1,
        OpenBox = 2,
        OilTank = 3,
        Logs = 4,
        VehiclesLifter = 5,
        Fridge = 6,
    };

    enum class AREAS : int32_t {
        Arkala = 0,
        Chester = 1,
        Penshaw = 2,
        MillerVille = 3,
        Wealdstone = 4,
        Lancaster = 5,
        Warlington = 6,
        Erstonia = 7,
        Nearon = 8,
        Solaris = 9,
        Norwich = 10,
        Aerilon = 11,
        Tardide = 12,
        Frostford = 13,
        Bradford = 14,
        Broori = 15,
        Wingston = 16,
        Woodpine = 17,
        Kirkwall = 18,
    };

    // One trailer template and the type it stands for.
    struct TrailerPrefab {
        engine::Prefab Prefab;
        TrailersTypes TrailerType = TrailersTypes::ContainerLifter;
    };

    // The cargo's name as the player reads it: "Electronic_Components" → "Electronic Components".
    static std::string GetJobType(JOBS job);
    // The trailer a cargo travels in; cargo outside the table goes in a Fridge.
    static TrailersTypes GetTrailerType(JOBS job);
    // A cargo drawn uniformly from the first eight (never Grocery, Wood_Logs or Lift_Vehicle).
    static JOBS GetRandomJob();
    static std::string GetAreaName(AREAS area);
    static std::string GetAreaName(const JobAreaObject& areaObject);
};

template <>
struct engine::EnumTable<JobsManagerTypes::JOBS> {
    using J = JobsManagerTypes::JOBS;
    static constexpr std::pair<J, std::string_view> entries[] = {{J::Electronic_Components, "Electronic_Components"},
                                                                 {J::Shoes, "Shoes"},
                                                                 {J::Auto_Parts, "Auto_Parts"},
                                                                 {J::Fast_Food, "Fast_Food"},
                                                                 {J::Engine_Oil, "Engine_Oil"},
                                                                 {J::Oil_Tank, "Oil_Tank"},
                                                                 {J::Cargo_Container, "Cargo_Container"},
                                                                 {J::Medical_Equipments, "Medical_Equipments"},
                                                                 {J::Grocery, "Grocery"},
                                                                 {J::Wood_Logs, "Wood_Logs"},
                                                                 {J::Lift_Vehicle, "Lift_Vehicle"}};
};

template <>
struct engine::EnumTable<JobsManagerTypes::TrailersTypes> {
    using T = JobsManagerTypes::TrailersTypes;
    static constexpr std::pair<T, std::string_view> entries[] = {{T::ContainerLifter, "ContainerLifter"},
                                                                 {T::Bed, "Bed"},
                                                                 {T::OpenBox, "OpenBox"},
                                                                 {T::OilTank, "OilTank"},
                                                                 {T::Logs, "Logs"},
                                                                 {T::VehiclesLifter, "VehiclesLifter"},
                                                                 {T::Fridge, "Fridge"}};
};

template <>
struct engine::EnumTable<JobsManagerTypes::AREAS> {
    using A = JobsManagerTypes::AREAS;
    static constexpr std::pair<A, std::string_view> entries[] = {
        {A::Arkala, "Arkala"},           {A::Chester, "Chester"},       {A::Penshaw, "Penshaw"},
        {A::MillerVille, "MillerVille"}, {A::Wealdstone, "Wealdstone"}, {A::Lancaster, "Lancaster"},
        {A::Warlington, "Warlington"},   {A::Erstonia, "Erstonia"},     {A::Nearon, "Nearon"},
        {A::Solaris, "Solaris"},         {A::Norwich, "Norwich"},       {A::Aerilon, "Aerilon"},
        {A::Tardide, "Tardide"},         {A::Frostford, "Frostford"},   {A::Bradford, "Bradford"},
        {A::Broori, "Broori"},           {A::Wingston, "Wingston"},     {A::Woodpine, "Woodpine"},
        {A::Kirkwall, "Kirkwall"}};
};
