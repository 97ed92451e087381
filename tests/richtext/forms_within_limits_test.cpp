// Random edit scripts through the forms target (its corpus is replayed by fuzz_corpus_*): a text
// at exactly its limits, saved as RTF, document XML and plain text, is read again within them,
// counted as it was.
#define VELORIN_FUZZ_REPLAY
#include "../../fuzz/richtext_forms_within_limits.cpp"

#include <gtest/gtest.h>

#include <random>

namespace {

void expectRead(const QByteArray &bytes, const std::string &name)
{
    try {
        formsscript::run(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    } catch (const std::logic_error &finding) {
        ADD_FAILURE() << name << ": " << finding.what();
    }
}

} // namespace

TEST(FormsWithinLimits, RandomEditScriptsReadAgainWithinTheirLimits)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        std::vector<char> bytes(140);
        for (auto &b : bytes)
            b = char(random());
        expectRead(QByteArray(bytes.data(), qsizetype(bytes.size())), "seed " + std::to_string(seed));
    }
}
