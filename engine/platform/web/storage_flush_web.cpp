// In the browser the persistent data folder is a folder in memory backed by the
// browser's storage (IndexedDB): page.js loads it before main() runs, and each
// change must be written through, or closing the tab loses the save.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/platform/storage.hpp"

void Storage::Flush() {
    // page.js does the copying and merges requests that overlap a running copy.
    EM_ASM({ if (Module.pimzelFlushData) Module.pimzelFlushData(); });
}

#endif
