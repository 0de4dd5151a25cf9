// Mesa's software GL driver keeps its allocations to the end and unloads before
// the leak check can name them, so test programs that draw skip the leak check;
// the sanitizer run still catches every memory error in them.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
