// The career's chaining: slot menu, garage and career drives until the player saves.
#pragma once
#include "render/game_context.h"

// The main menu's "career mode": slot menu, garage and career drives.
void runCareer(GameContext& context);

struct CityMap;
// What builds the city of each career drive (the generator; a test may hand in a city of its own).
using CareerCityBuilder = void (*)(CityMap& city);
void setCareerCityBuilder(CareerCityBuilder builder);
