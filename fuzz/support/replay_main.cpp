// Feeds every file of the given corpus folders (or single files) to the fuzz target, in name
// order, as libFuzzer would replay them: the ordinary build keeps every corpus and finding
// under test without a fuzzing compiler. A crash or broken property fails the test.

#include "support/fuzz_application.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

// The replay runs inside an application made as the fuzzing run makes its own, but destroyed
// when main returns, so the leak check at exit sees everything freed; the targets'
// ensureFuzzApplication then finds it made.
int main(int argc, char **argv)
{
    const auto application = makeFuzzApplication(argc, argv);
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QFile::decodeName(argv[i]);
        QStringList files;
        if (QFileInfo(argument).isDir()) {
            for (const QString &name : QDir(argument).entryList(QDir::Files | QDir::Hidden, QDir::Name))
                files << QDir(argument).filePath(name);
        } else {
            files << argument;
        }
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
            ++replayed;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    return replayed > 0 ? 0 : 1;
}
