// The PC the game runs on: one include for the whole platform interface.
// Game code includes this (or one of its parts) and never a host library.
#pragma once
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/files.h"
