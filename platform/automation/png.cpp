// The PNG encoder and the whole-file writer used by the snapshot command.
#include "automation/png.h"

#include "win16/host.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace automation {
namespace {

// The CRC-32 that PNG chunks carry, taken from offset `from` to the end of `bytes`. The first call
// builds the table, one entry for each byte value, so the main loop takes a whole byte per step
// instead of eight single bits.
uint32_t Crc32(const std::string& bytes, size_t from) {
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    ready = true;
  }
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) c = table[(c ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutBig32(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

void Chunk(std::string& out, const char type[4], const std::string& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  // The length counts the data alone, but the CRC covers the type and the data, so its start is
  // marked after the length is written.
  size_t start = out.size();
  out.append(type, 4);
  out += data;
  PutBig32(out, Crc32(out, start));
}

// A zlib stream holding `raw` in stored deflate blocks of at most 65535 bytes.
std::string StoredZlib(const std::string& raw) {
  std::string z;
  z.push_back('\x78');
  z.push_back('\x01');
  size_t pos = 0;
  // The body runs once even for empty input, because the stream must end in a block flagged as
  // last. 70000 bytes give a block of 65535 flagged 0 and one of 4465 flagged 1.
  do {
    size_t n = raw.size() - pos;
    if (n > 65535) n = 65535;
    bool last = pos + n == raw.size();
    z.push_back(last ? '\x01' : '\x00');
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    // Deflate wants the length again with its bits inverted. Both go low byte first, unlike the
    // big-endian numbers of PNG.
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(raw, pos, n);
    pos += n;
  } while (pos < raw.size());
  // Adler-32 of the uncompressed bytes closes the zlib stream. Reducing at every step keeps both
  // sums below 65521, so each fits its 16-bit half.
  uint32_t a = 1, b = 0;
  for (char ch : raw) {
    a = (a + static_cast<uint8_t>(ch)) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(z, (b << 16) | a);
  return z;
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<uint32_t>& pixels) {
  // The cast comes before the multiplication so that the product is formed in size_t and not in
  // int.
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return {};
  std::string raw;
  raw.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back('\0');  // filter type None
    const uint32_t* row = pixels.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      raw.push_back(static_cast<char>(row[x] >> 16));
      raw.push_back(static_cast<char>(row[x] >> 8));
      raw.push_back(static_cast<char>(row[x]));
    }
  }
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", StoredZlib(raw));
  Chunk(png, "IEND", std::string());
  return png;
}

bool WriteWholeFile(const std::string& hostPath, const std::string& bytes, std::string* reason) {
  std::string temp = hostPath + ".kovra-" + std::to_string(getpid()) + ".tmp";
  // O_EXCL refuses a temporary name that already exists instead of writing over it.
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    *reason = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked, so the loop goes on from `done`.
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *reason = std::strerror(errno);
      // The reason is read before these two calls, since either may change errno.
      close(fd);
      unlink(temp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // A failed close can report a late write error, so the rename happens only after a close that
  // succeeded.
  if (close(fd) != 0 || rename(temp.c_str(), hostPath.c_str()) != 0) {
    *reason = std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace automation

bool HostSavePng(const HostFramebuffer& picture, const std::string& hostPath, std::string* reason) {
  std::string bytes = automation::EncodePng(picture.width, picture.height, picture.pixels);
  if (bytes.empty()) {
    if (reason) *reason = "the picture is empty";
    return false;
  }
  // WriteWholeFile stores its reason without a null check, so a local string receives it and the
  // caller may pass null.
  std::string why;
  bool ok = automation::WriteWholeFile(hostPath, bytes, &why);
  if (!ok && reason) *reason = why;
  return ok;
}
