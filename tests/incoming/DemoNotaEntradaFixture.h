#pragma once
// A fresh demo database bound to the module, as the demo's own checks of this area read it.
#include "ModuleFixture.h"

#include <gtest/gtest.h>

class DemoNotaEntradaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibInit();
        database.writeSessionRows(database.connectionParams());
        DBSync(nullptr, database.host().Handle());
    }
    void TearDown() override { LibExit(); }
    TestDatabase database{true};
    ScopedDialogs dialogs;
};
