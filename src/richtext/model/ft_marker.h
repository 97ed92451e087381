#pragma once

#include "richtext/model/ft_object.h"

// An invisible bookmark of length 0 (1 before moved content, 2 after it).
class FTMarker : public FTObject {
public:
    FTMarker(RichTextControl *control, int type);

    std::shared_ptr<FTObject> clone() override;
    int getLength() const override { return 0; }
    int getType() const { return type_; }

private:
    int type_ = 0;
};
