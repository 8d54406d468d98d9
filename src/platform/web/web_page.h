// The page around the game, reached through the JavaScript library beside this file: the canvas,
// fullscreen, Web Audio, the browser's storage and the end of the program.
#pragma once
#include <cstdint>

extern "C" {
// Shows width x height RGBA pixels on the page's canvas at the display aspect given, letterboxed
// and scaled nearest-neighbour; the picture stays and follows the page's size. text is 1 for the
// text console (the page's touch controls offer the questions' answers then).
void cabrolixCanvasShow(const uint32_t* rgba, int32_t width, int32_t height, int32_t aspectWidth, int32_t aspectHeight,
                        int32_t text);
// Tells the page the game first waits for a key: the first question is on the canvas.
void cabrolixFirstQuestion();
// Gives the browser its turn at once, without a timer's delay (an unwound sleep).
void cabrolixYieldNow();
// Reads the browser's gamepads and holds or lets go of their keys (cabrolixPadHold).
void cabrolixPollPads();
// Keeps the cab's position for the page's tests.
void cabrolixCabPosition(float x, float y);
// Switches the canvas into or out of fullscreen (from within a key or click handler).
void cabrolixToggleFullscreen();
// Mounts the browser's storage on the folder and starts reading it in.
void cabrolixFilesMount(const char* folder);
// 1 once the stored files are in (or could not be read), 0 before.
int32_t cabrolixFilesReady();
// Writes the folder back to the browser's storage (queued behind a write in progress).
void cabrolixFilesSync();
// 1 while a write-back is in progress or queued.
int32_t cabrolixFilesSyncing();
// Starts the audio context and the node that pulls the mix; returns its sample rate, or 0.
int32_t cabrolixAudioStart(int32_t framesPerBlock);
// Music tracks, fetched when first played, kept by the browser and decoded by it; with repeat 1
// a track starts again from its beginning each time it ends.
void cabrolixMusicPlay(const char* path, double fromSeconds, int32_t repeat);
void cabrolixMusicPause();
void cabrolixMusicResume();
void cabrolixMusicStop();
// Tells the page that the import it handed over is done: 0 refused, 1 imported, 2 partly imported.
void cabrolixSavesImported(int32_t outcome);
// Tells the page the program has ended with this code.
void cabrolixEnded(int32_t code);
}
