#pragma once

#include <memory>
#include <vector>

class FTParagraph;
class RichTextControl;

// A detached copy of a stretch of a document: copies of paragraphs (and of their items)
// that no document lists, so a reader may cut or restyle them freely.
class FTSegment {
public:
    // Appends a copy of the whole paragraph.
    void addParagraph(const FTParagraph &paragraph);
    // Appends a copy of the paragraph's characters at positions first..last.
    void addParagraph(const FTParagraph &paragraph, int first, int last);
    int getNumberOfParagraphs() const { return static_cast<int>(items_.size()); }
    FTParagraph *getParagraph(int index) const { return items_.at(index).get(); }
    const std::vector<std::shared_ptr<FTParagraph>> &paragraphs() const { return items_; }
    void setParent(RichTextControl *control);

private:
    std::vector<std::shared_ptr<FTParagraph>> items_;
};
