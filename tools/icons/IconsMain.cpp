// hf-icons: draws the game's icon at every size of the hicolor theme, from one design.
//
//   hf-icons --out DIR --id ID [--sizes 16,24,...]
//
// writes DIR/hicolor/<N>x<N>/apps/ID.png for each size and DIR/hicolor/scalable/apps/ID.svg.
// A file that cannot be written is named on stderr and the exit code is 1.

#include "tools/icons/IconDesign.h"
#include "tools/icons/IconRasterizer.h"
#include "tools/icons/IconSvg.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Cuts the list at its commas and keeps the numbers from 8 to 4096 in the order given, duplicates
// included. Text that atoi cannot read counts as 0 and drops out: "16,,abc,48" gives 16 and 48. A
// list with nothing usable gives an empty result, which main answers with the usage text.
std::vector<int> ParseSizes(const std::string& list) {
    std::vector<int> sizes;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        // The last item has no comma after it; taking the end of the list instead puts start one
        // past the size, which ends the loop.
        if (comma == std::string::npos) comma = list.size();
        const int size = std::atoi(list.substr(start, comma - start).c_str());
        if (size >= 8 && size <= 4096) sizes.push_back(size);
        start = comma + 1;
    }
    return sizes;
}

// Judges by the error code, because create_directories also returns false when the folder was
// already there.
bool MakeFolderFor(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec)
        std::fprintf(stderr, "hf-icons: cannot make %s: %s\n", file.parent_path().c_str(),
                     ec.message().c_str());
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, id;
    std::vector<int> sizes{16, 22, 24, 32, 48, 64, 128, 256, 512};
    // An option that comes last without its value matches no branch here and ends in the usage
    // text.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--id" && i + 1 < argc)
            id = argv[++i];
        else if (a == "--sizes" && i + 1 < argc)
            sizes = ParseSizes(argv[++i]);
        else {
            std::fprintf(stderr, "usage: hf-icons --out DIR --id ID [--sizes 16,24,...]\n");
            return 2;
        }
    }
    if (out.empty() || id.empty() || sizes.empty()) {
        std::fprintf(stderr, "usage: hf-icons --out DIR --id ID [--sizes 16,24,...]\n");
        return 2;
    }

    const std::vector<icons::IconShape> design = icons::HouseflipIcon();
    bool ok = true;
    // A size that fails only clears ok, so the remaining sizes and the SVG are still attempted.
    for (int size : sizes) {
        const fs::path file = fs::path(out) / "hicolor" /
                              (std::to_string(size) + "x" + std::to_string(size)) / "apps" / (id + ".png");
        std::string error;
        if (!MakeFolderFor(file) ||
            !engine::RgbaImage::WritePng(file.string(), icons::IconRasterizer::Paint(design, size), &error)) {
            // The text is still empty when the folder was the trouble: WritePng was then not
            // called, and MakeFolderFor has already reported it.
            if (!error.empty()) std::fprintf(stderr, "hf-icons: %s\n", error.c_str());
            ok = false;
        }
    }
    const fs::path svg = fs::path(out) / "hicolor" / "scalable" / "apps" / (id + ".svg");
    if (MakeFolderFor(svg)) {
        std::ofstream file(svg);
        file << icons::IconSvg::Document(design);
        if (!file) {
            std::fprintf(stderr, "hf-icons: cannot write %s\n", svg.c_str());
            ok = false;
        }
    } else {
        ok = false;
    }
    return ok ? 0 : 1;
}
