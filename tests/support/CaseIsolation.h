#pragma once
// Cases of one test program share its process: what a case changes for the whole process (the
// environment, the current folder, the settings file, the format settings, the scripted dialogs
// and modal runner, the server clock offset, a wait cursor) is put back after it, and the case that left it fails, naming it.
#include <gtest/gtest.h>

class CaseIsolation : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo &) override;
    void OnTestEnd(const ::testing::TestInfo &) override;

private:
    struct State;
    std::shared_ptr<State> m_before;
};
