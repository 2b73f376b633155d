/*
 * Compresses and decompresses whole strings in gzip form through zlib, passing the output through
 * a fixed stack buffer into out. Both functions return 0, or -1 with out left empty and the reason
 * in why, a phrase without its subject. The input and out must be different strings, because out
 * is emptied before the input is read.
 */
#include "quillfen/resources/internal/Gzip.h"

#include <climits>

#include <zlib.h>

namespace qf {

namespace {

// Output is made this many bytes at a time, so that what a stream claims is
// never allocated before it is seen.
const std::size_t CHUNK = 64 * 1024;

// zlib's window bits for a gzip stream and nothing else.
const int GZIP_ONLY = 16 + MAX_WBITS;

bool beginsLikeGzip(const std::string &data) {
  return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1F &&
         static_cast<unsigned char>(data[1]) == 0x8B;
}

// zlib's own words for a fault, or a general one.
std::string zlibReason(const z_stream &stream) {
  return stream.msg != nullptr ? stream.msg : "unknown fault";
}

// Ends an inflate stream however the function using it leaves.
struct InflateEnd {
  z_stream &stream;
  ~InflateEnd() { inflateEnd(&stream); }
};

struct DeflateEnd {
  z_stream &stream;
  ~DeflateEnd() { deflateEnd(&stream); }
};

} // namespace

int gunzip(const std::string &compressed, std::size_t max_bytes, std::string &out,
           std::string &why) {
  out.clear();
  if (!beginsLikeGzip(compressed)) {
    why = "is not gzip-compressed";
    return -1;
  }
  // avail_in is a uInt, so a larger size would be cut by the cast below.
  if (compressed.size() > UINT_MAX) {
    why = "is too large to decompress";
    return -1;
  }
  z_stream stream = {};
  if (inflateInit2(&stream, GZIP_ONLY) != Z_OK) {
    why = "cannot be decompressed: " + zlibReason(stream);
    return -1;
  }
  // Placed after the init check, so that only a stream that was set up is ended, on every return
  // below.
  const InflateEnd end{stream};
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  char chunk[CHUNK];
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef *>(chunk);
    stream.avail_out = static_cast<uInt>(CHUNK);
    const int status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = CHUNK - stream.avail_out;
    // Checked before appending, so out never exceeds max_bytes and the subtraction cannot wrap:
    // with a limit of 100000, a first round of 65536 bytes leaves 34464 for the rest.
    if (produced > max_bytes - out.size()) {
      why = "decompresses to more than " + std::to_string(max_bytes) + " bytes";
      out.clear();
      return -1;
    }
    out.append(chunk, produced);
    if (status == Z_STREAM_END)
      return 0;
    // The output space is fresh each round, so no progress means the input ran out before the
    // stream's end.
    if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && produced == 0)) {
      why = "is cut short: its compressed data ends early";
      out.clear();
      return -1;
    }
    if (status != Z_OK) {
      why = "holds corrupt compressed data (" + zlibReason(stream) + ")";
      out.clear();
      return -1;
    }
  }
}

int gzip(const std::string &data, std::string &out, std::string &why) {
  out.clear();
  if (data.size() > UINT_MAX) {
    why = "is too large to compress";
    return -1;
  }
  z_stream stream = {};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GZIP_ONLY, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    why = "cannot be compressed: " + zlibReason(stream);
    return -1;
  }
  const DeflateEnd end{stream};
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  char chunk[CHUNK];
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef *>(chunk);
    stream.avail_out = static_cast<uInt>(CHUNK);
    // All the input is present from the start, hence Z_FINISH at once. Z_OK or Z_BUF_ERROR then
    // asks for more output space: 150000 compressed bytes take rounds of 65536, 65536 and 18928.
    status = deflate(&stream, Z_FINISH);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
      why = "cannot be compressed: " + zlibReason(stream);
      out.clear();
      return -1;
    }
    out.append(chunk, CHUNK - stream.avail_out);
  }
  return 0;
}

} // namespace qf
