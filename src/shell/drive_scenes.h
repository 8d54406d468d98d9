// What the drive loop hands its subsystems each frame, made from the game's records: the
// simulation's records and the frame's options, the view's scene and the HUD's.
#pragma once
#include "hud/hud_scene.h"
#include "render/view_frame.h"
#include "shell/game_records.h"
#include "vehicles/drive_world.h"

// The records the cab, the traffic and the world update work on.
DriveWorld driveWorldOf(Game& game);
// The frame's measure and the options that shape the drive, as they stand now.
DriveFrame driveFrameOf(const Game& game);
// The view's scene: the cab's view pose, the field of view, the day, the detail, the flash, the
// headlights, the pickup squares' colour and the frame's coins.
ViewScene viewSceneOf(Game& game);
// The HUD's scene, with the handbrake as the frame's input has it.
HudScene hudSceneOf(Game& game, bool handbrakeHeld);
// Draws the world view of the drive as it stands into the back buffer.
void drawDriveView(Game& game);
