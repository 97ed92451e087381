#pragma once

#include "platform/dialogs.h"

#include <gtest/gtest.h>

// A test fixture whose dialogs are answered from a script; at the end of each test
// nothing may have been asked that the script did not expect.
class ScriptedDialogsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.unexpected().isEmpty())
            << "unexpected dialogs: " << dialogs.unexpected().join(" / ").toStdString();
    }

    platform::ScriptedDialogService dialogs;
};
