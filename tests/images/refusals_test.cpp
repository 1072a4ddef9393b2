// The image reader refuses every file cut short or corrupt: a refusal that names the file, never
// an answer, a crash or a sanitizer's report. The files are made from a Linux executable and
// from the Windows builds with no C runtime (each image, and its PDB where it has one):
// - image_facts_cuts cuts each, and an image of its own making, within the reads that each query
//   makes of it (with the whole files, the fuzz target's seeds); each query must refuse the
//   files cut within its own reads;
// - and every query must refuse a few made here: cut at fixed places, or with a header field
//   made 0xFFFFFFF0.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "image_facts.h"
#include "images/image_files.h"

Faults RefusalFaults(const std::vector<std::vector<std::string>>& cases) {
    Faults faults;
    for (const std::vector<std::string>& words : cases) {
        std::string said = "answered";
        const std::string file =
            words.size() > 1 && words[0] == "relocate" ? words[1] : words.back();
        const image_facts::Read<std::string> answer = image_facts::Answer(words);
        if (answer.refusal.starts_with(file + ": ")) continue;
        if (!answer.refusal.empty()) said = "refused, saying: " + answer.refusal;
        if (!answer.value && answer.refusal.empty()) said = "no query";
        std::string query;
        for (const std::string& word : words) query += word + " ";
        faults.push_back(query + "was not refused: " + said);
    }
    return faults;
}

std::vector<std::vector<std::string>> CasesIn(const std::string& path) {
    std::istringstream lines(TextOf(path));
    std::vector<std::vector<std::string>> cases;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string>& words = cases.emplace_back();
        std::istringstream fields(line);
        for (std::string word; std::getline(fields, word, '\t');) words.push_back(word);
    }
    return cases;
}

namespace {

// The files made here, each named KIND-...
class Broken {
public:
    explicit Broken(std::string folder) : folder_(std::move(folder)) {}

    // Cut at a few places (a PE image may end in padding that no header describes, so not
    // within its last bytes), and with the word at the header's offset made far.
    void Make(const std::string& file, std::uint64_t header, const std::string& kind,
              std::vector<std::uint64_t> cuts = {}) {
        const std::uint64_t size = std::filesystem::file_size(file);
        cuts.insert(cuts.end(), {0, 1, 63, 200, size / 2, size * 3 / 4});
        for (const std::uint64_t at : cuts) {
            CutCopy(file, at, Named(kind + "-cut-" + std::to_string(at)));
        }
        Corrupt(file, header, kind + "-far");
    }
    void Corrupt(const std::string& file, std::uint64_t at, const std::string& name,
                 std::vector<unsigned char> word = {0xF0, 0xFF, 0xFF, 0xFF}) {
        ChangedCopy(file, at, word, Named(name));
    }
    // Every query of that kind of file, on each made of it.
    void Ask(const std::vector<std::string>& query, const std::string& kind,
             std::vector<std::vector<std::string>>& cases) const {
        for (const std::string& name : names_) {
            if (!name.starts_with(kind + "-")) continue;
            std::vector<std::string> words = query;
            for (std::string& word : words) word = word == "@" ? folder_ + "/" + name : word;
            cases.push_back(words);
        }
    }
    std::size_t Count() const { return names_.size(); }

private:
    std::string Named(const std::string& name) {
        names_.push_back(name);
        return folder_ + "/" + name;
    }
    std::string folder_;
    std::vector<std::string> names_;
};

// The stream directory's own counts: the directory made two words long, so that it holds fewer
// streams than it counts; and the count of streams made larger than it.
void BreakPdb(const std::string& pdb, Broken& broken) {
    broken.Make(pdb, 32, "pdb");  // the block size
    broken.Corrupt(pdb, 44, "pdb-short-directory", {8, 0, 0, 0});
    const std::vector<unsigned char> bytes = Must(image_facts::BytesOf(pdb));
    const std::uint64_t blockSize = WordAt(bytes, 32);
    broken.Corrupt(pdb, WordAt(bytes, WordAt(bytes, 52) * blockSize) * blockSize,
                   "pdb-stream-count");
}

}  // namespace

TEST(Refusals, EveryFileCutOrCorruptIsRefused) {
    const std::string out = Given("ARRAY_DEMO_CUT_FILES"), elf = Given("ARRAY_DEMO_IMAGE");
    std::vector<std::string> images, pdbs, arm64;
    for (const std::string& build : GivenBuilds()) {
        images.push_back(build + "/array-demo.exe");
        if (std::filesystem::exists(build + "/array-demo.pdb"))
            pdbs.push_back(build + "/array-demo.pdb");
        if (Must(image_facts::HeadersOf(images.back())).machine == "arm64") arm64 = {images.back()};
    }
    std::filesystem::remove_all(out);
    std::vector<std::string> maker{Given("ARRAY_DEMO_IMAGE_FACTS_CUTS"), out, elf};
    maker.insert(maker.end(), images.begin(), images.end());
    maker.insert(maker.end(), pdbs.begin(), pdbs.end());
    ASSERT_EQ(ToolStatus(maker), 0) << "image_facts_cuts failed";
    std::vector<std::vector<std::string>> cases = CasesIn(out + "/cases");
    const std::size_t cut = cases.size();
    std::filesystem::create_directories(out + "/made");
    Broken broken(out + "/made");
    // e_shoff's low word, the section table's offset; the table ends the file, so one byte less
    // cuts it short.
    broken.Make(elf, 40, "elf", {std::filesystem::file_size(elf) - 1});
    if (!images.empty()) broken.Make(images[0], 60, "exe");  // e_lfanew, the PE header's offset
    if (!pdbs.empty()) BreakPdb(pdbs[0], broken);
    // The ARM64 image's too, for the queries that read ARM64 code and unwind data.
    if (!arm64.empty()) broken.Make(arm64[0], 60, "arm64");
    const std::string relocated = out + "/made/out.exe";
    const std::vector<std::pair<std::vector<std::string>, const char*>> queries = {
        {{"headers", "@"}, "exe"},
        {{"base", "@"}, "exe"},
        {{"entry", "@"}, "exe"},
        {{"report-base", "@"}, "exe"},
        {{"imports", "@"}, "exe"},
        {{"codeview", "@"}, "exe"},
        {{"function-table", "@"}, "exe"},
        {{"function-table", "@"}, "arm64"},
        {{"calls", "@"}, "arm64"},
        {{"sections", "@"}, "exe"},
        {{"sections", "@"}, "elf"},
        {{"symbols", "@"}, "elf"},
        {{"relocations", "_Z9KeptCheckv", "@"}, "elf"},
        {{"symbol", "ProgramEntry", "@"}, "exe"},
        {{"relocate", "@", relocated, "0x1230000"}, "exe"},
        {{"pdb", "@"}, "pdb"},
        {{"store-key", "@"}, "pdb"}};
    for (const auto& [query, kind] : queries) broken.Ask(query, kind, cases);
    EXPECT_EQ(RefusalFaults(cases), Faults{});
    std::printf(
        "each of %zu cases refused: %zu on files cut within a read, the rest on %zu files "
        "cut or made corrupt here\n",
        cases.size(), cut, broken.Count());
}
