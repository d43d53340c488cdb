// Drives a fuzz target without libFuzzer (a build with another compiler than clang): every file
// of the corpus directories given, then -runs=N inputs made by mutating them (bit flips,
// interesting bytes and numbers, insertions, cuts, copies and splices), all from -seed=S, so a
// failure repeats. It finds less than libFuzzer (no coverage guidance) but keeps each target
// honest on every build, under the sanitizers too. Options as libFuzzer spells them:
//   fuzz_X [-runs=N] [-seed=S] [-max_len=L] corpus-dir-or-file...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Input = std::vector<uint8_t>;

const char* const kTokens[] = {"1e400",       "-1",
                               "0",           "2147483647",
                               "-2147483649", "18446744073709551615",
                               "1e-400",      "null",
                               "true",        "\"",
                               "[",           "]",
                               "{",           "}",
                               ":",           ",",
                               "\\u0000",     "<",
                               ">",           "</",
                               "<b>",         "<color=#ff0000>",
                               "</color>",    "<size=0>",
                               "{0:F2}",      "{",
                               "}}",          "NaN"};

// Applies one to four random edits to input in place, each working on what the last one left. Six
// of the seven kinds have their own case and the seventh falls to default. Edits that need
// existing bytes do nothing on an empty input, so an input can come back unchanged.
void Mutate(Input& input, const std::vector<Input>& corpus, std::mt19937_64& random, size_t maxLen) {
    // Gives an index from 0 to n - 1. For n == 0 it returns 0 and draws no random number, which
    // avoids a modulo by zero.
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(random() % n); };
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int s = 0; s < steps; ++s) {
        switch (random() % 7) {
            case 0:  // flip a bit
                if (!input.empty()) input[pick(input.size())] ^= static_cast<uint8_t>(1u << (random() % 8));
                break;
            case 1: {  // an interesting byte
                static const uint8_t bytes[] = {0, 0xff, 0x7f, 0x80, '"', '\\', '<', '>', '{', '}', '[', ']', '-', '9'};
                if (!input.empty()) input[pick(input.size())] = bytes[pick(sizeof bytes)];
                break;
            }
            case 2: {  // a token
                const char* token = kTokens[pick(std::size(kTokens))];
                input.insert(input.begin() + static_cast<long>(pick(input.size() + 1)), token,
                             token + std::strlen(token));
                break;
            }
            case 3:  // cut a range
                if (!input.empty()) {
                    const size_t from = pick(input.size());
                    // The range stays inside the input and is at most 64 bytes long. With 100
                    // bytes and from = 95, five remain, pick gives 0 to 4, and length is 1 to 5,
                    // so the end is at most 100.
                    const size_t length = 1 + pick(std::min<size_t>(input.size() - from, 64));
                    input.erase(input.begin() + static_cast<long>(from),
                                input.begin() + static_cast<long>(from + length));
                }
                break;
            case 4:  // copy a range elsewhere
                if (!input.empty()) {
                    const size_t from = pick(input.size());
                    const size_t length = 1 + pick(std::min<size_t>(input.size() - from, 64));
                    // The bytes are copied out first because a vector must not insert a range of
                    // its own elements.
                    Input piece(input.begin() + static_cast<long>(from),
                                input.begin() + static_cast<long>(from + length));
                    input.insert(input.begin() + static_cast<long>(pick(input.size() + 1)), piece.begin(), piece.end());
                }
                break;
            case 5:  // splice with another input
                if (!corpus.empty()) {
                    const Input& other = corpus[pick(corpus.size())];
                    // Both cut points may equal the size, so a splice can keep all of input or
                    // append nothing from the other one.
                    const size_t cut = pick(input.size() + 1);
                    const size_t from = pick(other.size() + 1);
                    input.resize(cut);
                    input.insert(input.end(), other.begin() + static_cast<long>(from), other.end());
                }
                break;
            default:  // a random byte
                input.insert(input.begin() + static_cast<long>(pick(input.size() + 1)), static_cast<uint8_t>(random()));
                break;
        }
    }
    // The limit is applied once after all the edits, so input may exceed it in between and then
    // loses its tail.
    if (input.size() > maxLen) input.resize(maxLen);
}

// Reads raw bytes, whitespace included. A path that cannot be opened gives an empty input, which
// still joins the corpus and is run.
Input ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Input(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 0;
    unsigned long long seed = 1;
    size_t maxLen = 4096;
    std::vector<Input> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The numeric offsets are the prefix lengths, 6 for "-runs=" and 9 for "-max_len=". The
        // known options must be tested before the bare "-" below, which would otherwise skip them.
        if (arg.rfind("-runs=", 0) == 0)
            runs = std::atol(arg.c_str() + 6);
        else if (arg.rfind("-seed=", 0) == 0)
            seed = std::strtoull(arg.c_str() + 6, nullptr, 10);
        else if (arg.rfind("-max_len=", 0) == 0)
            maxLen = std::strtoull(arg.c_str() + 9, nullptr, 10);
        else if (arg.rfind("-", 0) == 0)
            continue;  // other libFuzzer options mean nothing here
        else if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file()) corpus.push_back(ReadFile(entry.path()));
        } else {
            corpus.push_back(ReadFile(arg));
        }
    }
    // The corpus runs unmodified and is not cut to maxLen. With the default of zero runs this
    // replay is all that happens.
    for (const Input& input : corpus) LLVMFuzzerTestOneInput(input.data(), input.size());
    // One generator serves both the choice of input and its mutation, so each run depends on all
    // the draws before it. Repeating a failure takes the same corpus order and -max_len as well as
    // the seed, and enough runs to reach it.
    std::mt19937_64 random(seed);
    for (long run = 0; run < runs; ++run) {
        // The input is a copy, so mutations never build up in the corpus. Without a corpus it
        // starts empty and grows only by inserted tokens and random bytes.
        Input input = corpus.empty() ? Input{} : corpus[static_cast<size_t>(random() % corpus.size())];
        Mutate(input, corpus, random, maxLen);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("Done %ld runs over a corpus of %zu inputs\n", runs, corpus.size());
    return 0;
}
