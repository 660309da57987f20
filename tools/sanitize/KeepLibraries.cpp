// Linked into the sanitizer build only. The GL driver unloads its modules at exit, and the leak
// checker cannot name frames in an unloaded module, so the driver's own leaks escape the
// suppressions; keeping every library loaded lets them match.
extern "C" int dlclose(void*) {
    return 0;
}
