#pragma once

#include <QByteArray>

namespace brivanto::test {

// A whole gzip stream (RFC 1952) of `mega` megabytes of zero bytes, built
// from one compressed megabyte repeated: 512 MB take half a megabyte and no
// time to make.
QByteArray gzipDiZeri(int mega);

// The head of a request accepts a body compressed with gzip.
bool chiedeGzip(const QByteArray& richiesta);

}  // namespace brivanto::test
