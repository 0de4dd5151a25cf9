// The golden-picture comparison belongs to the renderer's tests; the screens of
// the game use the very same one. Test executables are built per folder.
#include "tests/render/golden_image.cpp"
#include "tests/render/mesa_leaks.cpp"
