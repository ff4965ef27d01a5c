// Runs a fuzz target once over every file of its corpus folders, as
// libFuzzer's -runs=0 does, for builds without clang: the corpus is a test
// of every build. Fails when a folder holds no file; a fault of the target
// ends the program (abort or crash) as it would under libFuzzer.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse);

int main(int argc, char **argv)
{
    namespace fs = std::filesystem;
    for (int a = 1; a < argc; ++a) {
        std::vector<fs::path> dateien;
        for (const fs::directory_entry &e : fs::directory_iterator(argv[a]))
            if (e.is_regular_file())
                dateien.push_back(e.path());
        std::sort(dateien.begin(), dateien.end());
        if (dateien.empty()) {
            std::fprintf(stderr, "Keine Eingaben in %s\n", argv[a]);
            return 1;
        }
        for (const fs::path &datei : dateien) {
            std::ifstream ein(datei, std::ios::binary);
            const std::vector<char> inhalt{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
            std::fprintf(stderr, "%s\n", datei.filename().c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(inhalt.data()), inhalt.size());
        }
        std::fprintf(stderr, "%zu Eingaben aus %s ohne Fehler\n", dateien.size(), argv[a]);
    }
    return 0;
}
