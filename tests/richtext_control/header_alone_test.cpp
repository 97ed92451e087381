// The control's header comes first and alone: it must bring everything a host needs,
// the scroll bar class included. This file is compiled on its own, outside the batches.
#include "richtext/control/vezevozad_ezid.h"

#include <gtest/gtest.h>

namespace {

TEST(VezevozadEzidHeader, HostsTheControlWithItsScrollbarsFromThisHeaderAlone)
{
    QWidget host;
    host.resize(400, 300);
    auto *control = new VezevozadEzid(&host);
    control->setGeometry(0, 0, 380, 280);
    auto *vertical = new FTScrollbar(Qt::Vertical, &host);
    vertical->setGeometry(380, 0, 16, 280);
    auto *horizontal = new FTScrollbar(Qt::Horizontal, &host);
    horizontal->setGeometry(0, 280, 380, 16);
    control->GetVerticalScrollbar = [vertical] { return vertical; };
    control->GetHorizontalScrollbar = [horizontal] { return horizontal; };
    host.show();
    control->open();

    EXPECT_EQ(control->getVScrollbar(), vertical);
    EXPECT_EQ(control->getHScrollbar(), horizontal);
    EXPECT_EQ(vertical->target(), control);
    ASSERT_GT(vertical->maximum(), 0);
    const int before = control->getYDisplayPosition();
    vertical->setValue(vertical->maximum() / 2);
    EXPECT_NE(control->getYDisplayPosition(), before);
}

} // namespace
