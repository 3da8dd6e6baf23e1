// The LZH compressor against jlha on a 100 MB mixed file: time and packed
// size ratios for -lh5- and -lh7-, both measured in this run.
#include "bench/bench_support.h"
#include "libs/unlha/encoder/lh_encoder.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using bench::Random;

// Prose-like text from a skewed vocabulary, in lines.
void AppendText(std::vector<uint8_t>& out, size_t n, Random& r, const std::vector<std::string>& words) {
  // The size is checked only between words, so the text can run past n by part of a word and its
  // separator.
  size_t stop = out.size() + n;
  while (out.size() < stop) {
    const std::string& w = words[r.Skewed(static_cast<uint32_t>(words.size()))];
    out.insert(out.end(), w.begin(), w.end());
    // Newline, comma and full stop each come up once in 16 draws on average; the other 13 values
    // give a space.
    uint32_t roll = r.Below(16);
    out.push_back(roll == 0 ? '\n' : roll == 1 ? ',' : roll == 2 ? '.' : ' ');
  }
}

// Log-like lines: a rising counter, a few fields, repeated phrases.
void AppendLog(std::vector<uint8_t>& out, size_t n, Random& r, uint64_t& clock,
               const std::vector<std::string>& words) {
  size_t stop = out.size() + n;
  char line[160];
  static const char* const kLevels[] = {"INFO", "WARN", "DEBUG", "ERROR"};
  while (out.size() < stop) {
    // The clock is in milliseconds and belongs to the caller, so a later log block continues where
    // the last one stopped. Each line moves it on by 0 to 1999.
    clock += r.Below(2000);
    // The result is used as the length unchecked because a line cannot fill the buffer: vocabulary
    // words have at most 9 letters, which keeps a line to about 72 bytes of the 160.
    int len = std::snprintf(line, sizeof line, "2024-%02u-%02u %02u:%02u:%02u.%03u [%s] %s: id=%u %s %s\n",
                            unsigned(clock / 2600000000 % 12 + 1), unsigned(clock / 86400000 % 28 + 1),
                            unsigned(clock / 3600000 % 24), unsigned(clock / 60000 % 60),
                            unsigned(clock / 1000 % 60), unsigned(clock % 1000), kLevels[r.Skewed(4)],
                            words[r.Skewed(64)].c_str(), r.Below(100000),
                            words[r.Skewed(static_cast<uint32_t>(words.size()))].c_str(),
                            words[r.Skewed(static_cast<uint32_t>(words.size()))].c_str());
    out.insert(out.end(), line, line + len);
  }
}

// Table-like binary records: counters, small integers, flags.
void AppendRecords(std::vector<uint8_t>& out, size_t n, Random& r, uint32_t& id) {
  size_t stop = out.size() + n;
  while (out.size() < stop) {
    // Bytes 10, 11, 14 and 15 are never set and stay zero, like padding between fields. The stamp
    // rises by 3 with each record, in step with id.
    uint8_t rec[24] = {};
    ++id;
    std::memcpy(rec, &id, 4);
    uint32_t a = r.Skewed(5000), b = r.Below(256);
    std::memcpy(rec + 4, &a, 4);
    rec[8] = static_cast<uint8_t>(b);
    rec[9] = static_cast<uint8_t>(r.Skewed(8));
    uint16_t c = static_cast<uint16_t>(r.Skewed(60000));
    std::memcpy(rec + 12, &c, 2);
    uint64_t stamp = 1700000000ull + id * 3;
    std::memcpy(rec + 16, &stamp, 8);
    out.insert(out.end(), rec, rec + sizeof rec);
  }
}

// Code-like bytes: a skewed opcode alphabet with recurring sequences.
void AppendCode(std::vector<uint8_t>& out, size_t n, Random& r) {
  size_t stop = out.size() + n;
  size_t start = out.size();
  while (out.size() < stop) {
    // Copying starts only after this call has written more than 64 bytes, and back never exceeds
    // what it has written, so a copy cannot reach into the block before start.
    if (out.size() - start > 64 && r.Below(4) == 0) {
      // Repeat a recent stretch, as code reuses its idioms.
      size_t back = 1 + r.Below(static_cast<uint32_t>(std::min<size_t>(out.size() - start, 30000)));
      // Distances of up to 30,000 lie beyond the 8 KiB window of -lh5- but inside the 64 KiB
      // window of -lh7-, so the two methods can find different matches.
      size_t len = 4 + r.Skewed(40);
      size_t from = out.size() - back;
      // Going byte by byte lets len exceed back: with back 1 and len 5, the last byte is repeated
      // five times.
      for (size_t k = 0; k < len; ++k) out.push_back(out[from + k]);
    } else {
      out.push_back(static_cast<uint8_t>(r.Skewed(256)));
    }
  }
}

// Incompressible bytes, as already packed media would be.
void AppendNoise(std::vector<uint8_t>& out, size_t n, Random& r) {
  // Unlike the other generators, this one adds exactly n bytes.
  for (size_t k = 0; k < n; ++k) out.push_back(static_cast<uint8_t>(r.Next() >> 32));
}

std::vector<uint8_t> MixedData(size_t total) {
  // The fixed seed gives the same words and blocks in every run, so sizes can be compared between
  // runs.
  Random r(20240601);
  std::vector<std::string> words;
  for (int i = 0; i < 8000; ++i) {
    std::string w;
    // The two draws add up to a length of 1 to 9, with the middle lengths more frequent than the
    // ends.
    int len = 1 + static_cast<int>(r.Below(4)) + static_cast<int>(r.Below(6));
    for (int k = 0; k < len; ++k) w += static_cast<char>('a' + r.Skewed(26));
    if (r.Below(10) == 0) w[0] = static_cast<char>(w[0] - 32);
    words.push_back(w);
  }
  std::vector<uint8_t> out;
  // A block is below 512 KiB plus a small overrun and starts below total, so the spare 1 MiB means
  // out is never reallocated while it grows.
  out.reserve(total + (1 << 20));
  uint64_t clock = 0;
  uint32_t id = 0;
  while (out.size() < total) {
    size_t n = (32u << 10) + r.Below(480u << 10);
    // Text gets three draws in ten, and log, records and code two each. Noise gets one at half
    // length, so it makes up only about 5 % of the data.
    switch (r.Below(10)) {
      case 0: case 1: case 2: AppendText(out, n, r, words); break;
      case 3: case 4: AppendLog(out, n, r, clock, words); break;
      case 5: case 6: AppendRecords(out, n, r, id); break;
      case 7: case 8: AppendCode(out, n, r); break;
      default: AppendNoise(out, n / 2, r); break;
    }
  }
  out.resize(total);
  return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // fclose writes out what is still buffered, so its result counts too; it stands first so that
  // the file is closed even after a short write.
  return std::fclose(f) == 0 && ok;
}

// Compresses the file as the library would: read in 64 KiB pieces, packed
// stream written to a file. Returns seconds, or a negative value on failure.
double OurRun(int method, const std::string& input, const std::string& output, uint64_t& packed) {
  auto t0 = Clock::now();
  FILE* in = std::fopen(input.c_str(), "rb");
  FILE* out = std::fopen(output.c_str(), "wb");
  if (!in || !out) return -1;
  // The sink writes to out, so Finish must run before out is closed below.
  LhEncoder encoder(method, [out](const uint8_t* p, size_t n) { return std::fwrite(p, 1, n, out) == n; });
  std::vector<uint8_t> buf(64 << 10);
  size_t n;
  bool ok = true;
  while (ok && (n = std::fread(buf.data(), 1, buf.size(), in)) > 0) ok = encoder.Write(buf.data(), n);
  ok = ok && encoder.Finish();
  std::fclose(in);
  ok = std::fclose(out) == 0 && ok;
  packed = encoder.bytesOut();
  return ok ? std::chrono::duration<double>(Clock::now() - t0).count() : -1;
}

// Runs jlha to make a level-2 archive; returns seconds and the member's
// packed size and method, or a negative time on failure.
double JlhaRun(int method, const std::string& dir, const std::string& input, uint64_t& packed,
               std::string& storedMethod) {
  std::string archive = dir + "/jlha" + std::to_string(method) + ".lzh";
  std::string command = "a2o" + std::to_string(method);
  std::fflush(stdout);
  auto t0 = Clock::now();
  if (bench::RunQuietly({"/usr/bin/jlha", command, archive, input}) != 0) return -1;
  // The time is taken before the archive is opened, so reading its header is not counted.
  double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  FILE* f = std::fopen(archive.c_str(), "rb");
  if (!f) return -1;
  uint8_t h[22];
  bool ok = std::fread(h, 1, sizeof h, f) == sizeof h;
  std::fclose(f);
  // The offsets below are used for level 2 only; in a level-1 header the same size field also
  // counts the extended headers.
  if (!ok || h[20] != 2) return -1;
  storedMethod.assign(reinterpret_cast<char*>(h + 2), 5);
  // The size is stored low byte first: the bytes 00 10 00 00 mean 4096.
  packed = uint64_t{h[7]} | uint64_t{h[8]} << 8 | uint64_t{h[9]} << 16 | uint64_t{h[10]} << 24;
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  char dirTemplate[] = "/tmp/lh_encoder_bench.XXXXXX";
  if (!mkdtemp(dirTemplate)) return 1;
  std::string dir = dirTemplate;
  std::string input = dir + "/mixed.bin";
  std::vector<uint8_t> data = MixedData(megabytes * 1000000);
  if (!WriteFile(input, data)) return 1;
  // Both compressors read the file, so the copy in memory is released before the timed runs.
  data.clear();
  data.shrink_to_fit();

  struct stat st;
  bool haveJlha = stat("/usr/bin/jlha", &st) == 0;
  int status = 0;
  std::printf("input: %zu MB mixed text and binary\n", megabytes);
  for (int method : {5, 7}) {
    uint64_t ours = 0;
    double ourTime = OurRun(method, input, dir + "/ours.bin", ours);
    if (ourTime < 0) {
      std::printf("lh%d: our compressor failed\n", method);
      status = 1;
      continue;
    }
    std::printf("lh%d ours: %.2f s, %llu bytes (%.2f %%)\n", method, ourTime,
                static_cast<unsigned long long>(ours), 100.0 * ours / (megabytes * 1e6));
    // A missing jlha leaves the status at 0; only a failed run sets it to 1.
    if (!haveJlha) {
      std::printf("lh%d jlha: not installed, no ratio\n", method);
      continue;
    }
    uint64_t theirs = 0;
    std::string theirMethod;
    double theirTime = JlhaRun(method, dir, input, theirs, theirMethod);
    if (theirTime < 0) {
      std::printf("lh%d jlha: failed\n", method);
      status = 1;
      continue;
    }
    std::printf("lh%d jlha: %.2f s, %llu bytes (%s)\n", method, theirTime,
                static_cast<unsigned long long>(theirs), theirMethod.c_str());
    std::printf("lh%d ratio ours/jlha: time %.3f (goal <= 0.5), size %.4f (goal <= 1.02)\n", method,
                ourTime / theirTime, static_cast<double>(ours) / static_cast<double>(theirs));
  }
  // This must name each file the runs leave in dir, or rmdir fails; names that were never created
  // are passed over.
  std::string cleanup[] = {input, dir + "/ours.bin", dir + "/jlha5.lzh", dir + "/jlha7.lzh"};
  for (const std::string& f : cleanup) unlink(f.c_str());
  rmdir(dir.c_str());
  return status;
}
