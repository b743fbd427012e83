// The fuzz targets without libFuzzer: every file of the given folders (or the
// given files) is run once through the target. CTest runs the seed corpus so.

#include "FuzzInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {
void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}
} // namespace fuzz

#ifndef ORVANE_LIBFUZZER
namespace {
int runFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray input = f.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()),
                           static_cast<size_t>(input.size()));
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    int inputs = 0;
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(arg).isDir()) {
            const QDir dir(arg);
            for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
                failures += runFile(dir.filePath(name));
                ++inputs;
            }
        } else {
            failures += runFile(arg);
            ++inputs;
        }
    }
    // The empty input too, always.
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(""), 0);
    std::printf("%d inputs run\n", inputs + 1);
    return failures == 0 && inputs > 0 ? 0 : 1;
}
#endif
