// Text views draw through Mesa too.
#include "tests/render/mesa_leaks.cpp"
