// A DLL in the app library's place (data/app.so) with an entry routine.
extern "C" __declspec(dllexport) int dorvane_main(const void*) {
    return 0;
}
