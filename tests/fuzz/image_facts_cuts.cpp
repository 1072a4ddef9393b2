// image_facts_cuts OUT SEED...: files for the image reader to refuse. For each SEED, and for an
// image made here whose CodeView record the file's end cuts short 12 bytes after "RSDS", every
// query is asked with each read it makes noted; the file is then cut within some of those reads
// (the last byte missing), up to 32 places a file, into OUT/files, beside the whole file.
// OUT/cases gets a line, its words tab-separated, for each query that must refuse a file: the
// query made a read that the cut file lacks, so it must end with status 1, naming the file.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "image_facts.h"
#include "image_facts_queries.h"

namespace {

using Bytes = std::vector<char>;

std::set<std::uint64_t>* cutsOfQuery = nullptr;  // where the query being asked reads
void NoteRead(std::uint64_t at, std::size_t size) { cutsOfQuery->insert(at + size - 1); }

void Put(Bytes& file, std::size_t at, std::size_t size, std::uint64_t value) {
    for (std::size_t i = 0; i < size; ++i, value >>= 8) file[at + i] = static_cast<char>(value);
}

// A 32-bit image of one section, .rdata, that holds a debug directory entry of the CodeView
// kind; the record it points at lies past the section, at the file's end, 16 bytes long where
// a PDB 7.0 record takes at least 24.
Bytes CutCodeViewImage() {
    Bytes file(0x410);
    Put(file, 0, 2, 0x5A4D);     // "MZ"
    Put(file, 0x3C, 4, 0x40);    // the PE header's offset
    Put(file, 0x40, 4, 0x4550);  // "PE\0\0"
    Put(file, 0x44, 2, 0x14C);   // i386
    Put(file, 0x46, 2, 1);       // one section
    Put(file, 0x54, 2, 224);     // the optional header's size
    const std::size_t optional = 0x58;
    Put(file, optional, 2, 0x10B);  // PE32
    Put(file, optional + 16, 4, 0x1000);
    Put(file, optional + 28, 4, 0x400000);
    Put(file, optional + 68, 2, 3);               // console
    Put(file, optional + 92, 4, 16);              // data directories
    Put(file, optional + 96 + 8 * 6, 4, 0x1000);  // the debug directory
    Put(file, optional + 96 + 8 * 6 + 4, 4, 28);
    const std::size_t section = optional + 224;
    std::copy_n(".rdata", 6, file.begin() + static_cast<std::ptrdiff_t>(section));
    Put(file, section + 8, 4, 0x200);
    Put(file, section + 12, 4, 0x1000);
    Put(file, section + 16, 4, 0x200);
    Put(file, section + 20, 4, 0x200);
    Put(file, 0x200 + 12, 4, 2);      // IMAGE_DEBUG_TYPE_CODEVIEW
    Put(file, 0x200 + 16, 4, 32);     // the record's size as written
    Put(file, 0x200 + 24, 4, 0x400);  // and its file offset
    Put(file, 0x400, 4, 0x53445352);  // "RSDS", then 12 bytes of a GUID's 16
    return file;
}

Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && !in.good()) {
        std::fprintf(stderr, "image_facts_cuts: %s cannot be read\n", path.c_str());
        std::exit(1);
    }
    return bytes;
}

void Write(const std::string& path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(data, static_cast<std::streamsize>(size));
    if (!out.good()) {
        std::fprintf(stderr, "image_facts_cuts: %s cannot be written\n", path.c_str());
        std::exit(1);
    }
}

// For each place a file is cut at, the queries that read there.
std::map<std::uint64_t, std::set<std::size_t>> Cuts(const std::string& path) {
    std::map<std::uint64_t, std::set<std::size_t>> cuts;
    for (std::size_t q = 0; q < imageFactsQueries.size(); ++q) {
        std::set<std::uint64_t> reads;
        cutsOfQuery = &reads;
        const image_facts::Read<std::string> answer =
            image_facts::Answer(QueryOn(imageFactsQueries[q], path));
        if (answer.value) std::fputs(answer.value->c_str(), stdout);
        for (const std::uint64_t at : reads) cuts[at].insert(q);
    }
    return cuts;
}

void CutFile(const std::string& seed, const std::string& name, const std::string& out,
             std::ofstream& cases) {
    const Bytes file = Read(seed);
    Write(out + "/files/" + name, file.data(), file.size());
    const auto cuts = Cuts(seed);
    const std::size_t most = 32;
    const std::size_t step = std::max<std::size_t>(1, (cuts.size() + most - 1) / most);
    std::size_t i = 0;
    for (const auto& [at, queries] : cuts) {
        if (i++ % step != 0) continue;
        const std::string cut = out + "/files/" + name + "-cut-" + std::to_string(at);
        Write(cut, file.data(), at);
        for (const std::size_t q : queries) {
            std::vector<std::string> words = imageFactsQueries[q];
            for (std::size_t w = 0; w < words.size(); ++w)
                cases << (w == 0 ? "" : "\t") << (words[w] == "@" ? cut : words[w]);
            cases << '\n';
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: image_facts_cuts OUT SEED...\n");
        return 2;
    }
    const std::string out = argv[1];
    mkdir(out.c_str(), 0777);
    mkdir((out + "/files").c_str(), 0777);
    imageFactsRead = NoteRead;
    // The answers are not looked at.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
    std::ofstream cases(out + "/cases");
    const std::string made = out + "/codeview-cut.exe";
    const Bytes image = CutCodeViewImage();
    Write(made, image.data(), image.size());
    CutFile(made, "codeview-cut.exe", out, cases);
    cases << "codeview\t" << out << "/files/codeview-cut.exe\n";
    for (int i = 2; i < argc; ++i) {
        const std::string seed = argv[i];
        CutFile(seed, std::to_string(i - 1) + "-" + seed.substr(seed.rfind('/') + 1), out, cases);
    }
    cases.close();
    return cases.good() ? 0 : 1;
}
