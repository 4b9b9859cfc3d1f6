// Writes a station for the register benchmark: a REGISTER.DBU of many eight-line records drawn
// from a seeded generator (the same seed gives the same bytes everywhere), a small host log and
// the other files NUMO needs to run.
//
// usage: generate DIRECTORY [RECORDS] [SEED]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Picking from a list takes one draw whatever its length, so editing these names changes the
// values picked but not the draws that follow.
const std::vector<std::string> names = {"MARIO", "ANNA",  "LUCA",   "GIULIA", "MARCO", "SARA",
                                        "PAOLO", "LAURA", "FRANCO", "ELENA",  "UGO",   "RITA"};
const std::vector<std::string> surnames = {"ROSSI", "BIANCHI", "VERDI", "NERI",  "COLOMBO",
                                           "RICCI", "MARINO",  "GRECO", "BRUNO", "GALLO"};
const std::vector<std::string> cities = {"ROMA",    "MILANO", "TORINO",  "NAPOLI", "BOLOGNA",
                                         "FIRENZE", "BARI",   "PALERMO", "GENOVA", "CIVITAVECCHIA"};
const std::vector<std::string> bbses = {"QQ0BBS", "QQ1BBS", "QQ3BBS", "QQ5BBS", "QQ8BBS"};

// Every method built on below() takes exactly one engine output per value, so adding, dropping or
// moving a draw changes all the values after it.
class Draw {
  public:
    explicit Draw(std::uint32_t seed) : engine_(seed) {}
    // The engine's raw output is fixed by the standard; the library's distributions are not.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(engine_() % n); }
    // The list must not be empty, since below() divides by its size. The result refers into the
    // list and lives as long as it does.
    const std::string& from(const std::vector<std::string>& list) {
        return list[below(static_cast<std::uint32_t>(list.size()))];
    }
    char letter() { return static_cast<char>('A' + below(26)); }
    char digit() { return static_cast<char>('0' + below(10)); }

  private:
    std::mt19937 engine_;
};

// Binary mode keeps the CR LF pairs as given on every system. A failed open leaves the stream in a
// failed state, so the test after the write catches that too.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::cerr << "cannot write " << path << "\n";
        std::exit(1);
    }
}

// The last line gets its CR LF as well; an empty list gives an empty string.
std::string lines(const std::vector<std::string>& texts) {
    std::string bytes;
    for (const std::string& text : texts) bytes += text + "\r\n";
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: generate DIRECTORY [RECORDS] [SEED]\n";
        return 2;
    }
    const fs::path root = argv[1];
    const long records = argc > 2 ? std::atol(argv[2]) : 200000;
    Draw draw(argc > 3 ? static_cast<std::uint32_t>(std::atol(argv[3])) : 1999);

    std::string registerBytes;
    // A record comes to roughly 64 bytes with its eight CR LF pairs. This only saves
    // reallocations, and the string still grows past it.
    registerBytes.reserve(static_cast<std::size_t>(records) * 64);
    std::vector<std::string> calls;
    for (long i = 0; i < records; ++i) {
        // Elements of a braced list are evaluated left to right, which fixes the order of the
        // draws; plain function arguments would not promise that.
        std::string call = {'Q', 'Q', draw.digit(), draw.letter(), draw.letter(), draw.letter()};
        std::string postCode = {draw.digit(), draw.digit(), draw.digit(), draw.digit(),
                                draw.digit()};
        // below(24) gives 0 to 23, so the last two letters run from A to X.
        std::string locator = {'J',
                               'N',
                               draw.digit(),
                               draw.digit(),
                               static_cast<char>('A' + draw.below(24)),
                               static_cast<char>('A' + draw.below(24))};
        registerBytes += lines({std::to_string(i + 1), call, draw.from(names), draw.from(surnames),
                                draw.from(cities), postCode, draw.from(bbses), locator});
        // Keeps the first call sign of each thousand, so 200000 records give 200 callers for the
        // log, all of them registered. The first record already supplies one.
        if (i % 1000 == 0) calls.push_back(call);
    }
    writeFile(root / "REGISTER/REGISTER.DBU", registerBytes);

    std::vector<std::string> logLines;
    for (std::size_t i = 0; i < 2000; ++i) {
        // Six characters, a dash and one digit make 8; padding to 10 puts the time at column 11.
        std::string call =
            calls[draw.below(static_cast<std::uint32_t>(calls.size()))] + "-" + draw.digit();
        call.resize(10, ' ');
        char when[40];
        // The date starts at column 23: 10 for the call, 8 for the time and 4 spaces come before
        // it. Days stop at 28 so that every month has them. The text is 37 characters, which fits
        // with its NUL.
        std::snprintf(when, sizeof when, "%02u:%02u:00    %02u/%02u/1999 %02u:%02u 00:01:00",
                      draw.below(24), draw.below(60), 1 + draw.below(28), 1 + draw.below(12),
                      draw.below(24), draw.below(60));
        logLines.push_back(call + when);
    }
    const std::string hostLog = lines(logLines);
    const std::string pgList = lines({"NUMO     Station information", "REQDIR   Directory"});
    writeFile(root / "SYSTEM/TSTHWIN.LOG", hostLog);
    writeFile(root / "TSTHOST.LOG", hostLog);
    writeFile(root / "SYSTEM/TSTHWIN.PGS", pgList);
    writeFile(root / "TSTHOST.PGS", pgList);
    writeFile(root / "PG/NUMO.CFG", lines({"QQ9ZZZ", "3", "3", "UPLOAD", "N", "QQ9SYS", "N", "-"}));
    writeFile(root / "PG/INFO.TXT", lines({"QQ9ZZZ", "Benchmark station"}));
    writeFile(root / "PG/NUMO.SRV", lines({"REQDIR   Directory server"}));
    // A station generated again over an old one starts without the earlier activity log. Removing
    // a file that is absent is no error.
    fs::remove(root / "PG/NUMO.LOG");
    std::cout << records << " records, " << registerBytes.size() << " bytes in " << root.string()
              << "\n";
    return 0;
}
