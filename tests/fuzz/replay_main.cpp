// Runs a fuzz target without libFuzzer: every seed file under the folders
// given on the command line (each must hold at least one), then a fixed
// series of mutations of them (bit flips, cuts, splices, inserted bytes), so
// that a sanitizer build checks the reader on malformed input in every
// ordinary test run.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

namespace {

// Reads every seed file under the folders in argv[1..]. A folder that is
// missing, cannot be read or holds no seed file is an error (false, with a
// message): a replay without its seeds would pass having checked nothing.
bool LoadSeeds(int argc, char** argv, std::vector<std::vector<uint8_t>>& seeds) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SEED_FOLDER...\n", argv[0]);
    return false;
  }
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    if (!fs::is_directory(argv[i], ec)) {
      std::fprintf(stderr, "the seed folder %s is missing\n", argv[i]);
      return false;
    }
    size_t found = 0;
    for (auto it = fs::recursive_directory_iterator(argv[i], ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file() || it->file_size() > (8u << 20)) continue;
      std::ifstream in(it->path(), std::ios::binary);
      seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (!in.bad()) ++found;
    }
    if (ec) {
      std::fprintf(stderr, "the seed folder %s cannot be read: %s\n", argv[i], ec.message().c_str());
      return false;
    }
    if (found == 0) {
      std::fprintf(stderr, "the seed folder %s holds no seed file\n", argv[i]);
      return false;
    }
  }
  seeds.push_back({});
  return true;
}

std::vector<uint8_t> Mutate(const std::vector<uint8_t>& seed, const std::vector<uint8_t>& other,
                            std::mt19937& rng) {
  std::vector<uint8_t> d = seed;
  int steps = 1 + static_cast<int>(rng() % 4);
  for (int s = 0; s < steps; ++s) {
    switch (rng() % 5) {
      case 0:  // flip a bit
        if (!d.empty()) d[rng() % d.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
      case 1:  // cut the tail
        if (!d.empty()) d.resize(rng() % d.size());
        break;
      case 2:  // set a byte to an edge value
        if (!d.empty()) {
          static const uint8_t edges[] = {0x00, 0xFF, 0x7F, 0x80, 0x5C, 0x2F, 0x2E, 0x0A};
          d[rng() % d.size()] = edges[rng() % sizeof edges];
        }
        break;
      case 3: {  // splice in part of another seed
        if (other.empty()) break;
        size_t at = d.empty() ? 0 : rng() % d.size();
        size_t from = rng() % other.size();
        size_t n = std::min<size_t>(other.size() - from, 1 + rng() % 64);
        d.insert(d.begin() + static_cast<long>(at), other.begin() + static_cast<long>(from),
                 other.begin() + static_cast<long>(from + n));
        break;
      }
      default: {  // overwrite a 16-bit or 32-bit field with a large value
        if (d.size() < 4) break;
        size_t at = rng() % (d.size() - 3);
        uint32_t v = (rng() % 2) ? 0xFFFFFFFFu : static_cast<uint32_t>(rng());
        for (int k = 0; k < 4; ++k) d[at + k] = static_cast<uint8_t>(v >> (8 * k));
        break;
      }
    }
  }
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::vector<uint8_t>> seeds;
  if (!LoadSeeds(argc, argv, seeds)) return 1;
  for (const auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
  std::mt19937 rng(20261220);
  const int rounds = 3000;
  for (int i = 0; i < rounds; ++i) {
    const auto& seed = seeds[rng() % seeds.size()];
    const auto& other = seeds[rng() % seeds.size()];
    std::vector<uint8_t> input = Mutate(seed, other, rng);
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("replayed %zu seeds and %d mutations\n", seeds.size(), rounds);
  return 0;
}
