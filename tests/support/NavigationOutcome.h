#pragma once

#include "ScriptedTestGuideWindow.h"

#include "testmodel/TestSequence.h"

#include "RunContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// What leaving a test element's window one way leaves behind: the navigations the sequence was
// asked for, whether the element handed a result over as ready, and whether it kept a result and
// of which status.
struct NavigationOutcome {
    std::vector<Nelvar::ENavigation> navigations;
    bool reported = false;
    bool resultKept = false;
    int32_t status = 0;
};

// Checks a performed element and its sequence against the outcome, and that no test guide window
// is left open. Wrap the call in ASSERT_NO_FATAL_FAILURE: a result missing or kept against the
// outcome is fatal.
template <typename Element>
void expectNavigationOutcome(const NavigationOutcome& expected, const host::TestSequence& sequence,
                             const Element& element, const ScriptedTestGuideWindows& windows)
{
    EXPECT_EQ(sequence.Navigations(), expected.navigations);
    EXPECT_EQ(sequence.ReadyElements().size(), expected.reported ? 1u : 0u);
    ASSERT_EQ(element.Result() != nullptr, expected.resultKept);
    if (expected.resultKept) {
        EXPECT_EQ(element.Result()->Status(), expected.status);
    }
    EXPECT_EQ(windows.current(), nullptr); // unloaded
}
