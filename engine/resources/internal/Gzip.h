#ifndef QF_GZIP_H
#define QF_GZIP_H

// gzip compression through zlib, for the art files that come compressed.
// Decompression is bounded: a few kilobytes of gzip can claim gigabytes, and
// no size written in the data is trusted.

#include <cstddef>
#include <string>

namespace qf {

// Decompresses the first gzip member of compressed into out, which may grow
// to at most max_bytes: 0, or -1 with why set to the reason, worded to
// follow a file's quoted name ("is not gzip-compressed", "is cut short ...",
// "decompresses to more than N bytes", "holds corrupt compressed data ...").
// What follows the first member is not read.
int gunzip(const std::string &compressed, std::size_t max_bytes, std::string &out,
           std::string &why);

// Compresses data into out as one gzip member: 0, or -1 with why set.
int gzip(const std::string &data, std::string &out, std::string &why);

} // namespace qf

#endif
