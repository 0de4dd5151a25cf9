// The headless GL window and the golden-picture comparison belong to the
// renderer's tests; the text pictures use the very same ones. Test executables are
// built per folder, so their sources come in here.
#include "tests/render/gl_scene.cpp"
#include "tests/render/golden_image.cpp"
#include "tests/render/mesa_leaks.cpp"
