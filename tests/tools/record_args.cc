// Stands in for the desktop's link opener in tests: writes its arguments, one per line
// after their count, to the file named by SLUICE_RECORD_ARGS (via a temporary file and a
// rename, so a reader never sees a part).
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* out = std::getenv("SLUICE_RECORD_ARGS");
    if (!out) return 2;
    const std::string temp = std::string(out) + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return 3;
    std::fprintf(f, "%d\n", argc - 1);
    for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
    std::fclose(f);
    return std::rename(temp.c_str(), out) == 0 ? 0 : 4;
}
