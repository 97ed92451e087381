#pragma once

// Documents as long as benchmark names say: the most paragraphs that make exactly a number of
// pages in our layout.

#include <functional>

namespace bench {

// Grows or shrinks a composed document one paragraph at a time at its end (each call composes)
// until it has the most paragraphs that still make exactly `pages` pages.
void fitToPages(int pages, const std::function<int()> &pageCount, const std::function<void()> &addParagraph,
                const std::function<void()> &removeLastParagraph);

} // namespace bench
