// The run folder in the browser's storage: options.cfg and the career slots persist across
// visits. The pack and the music are preloaded beside it, in ../data.
#pragma once

// Mounts the stored run folder, waits until it is read in and makes it the working directory.
void webFilesStart();
// Waits until every save has been written back to the browser's storage.
void webFilesFinish();
