/*
 * Turns the text of a broken invariant into a test failure; a failed ASSERT leaves only the
 * helper, so the calling test runs on.
 */
#pragma once

// The invariants as GoogleTest assertions.

#include <gtest/gtest.h>

#include <string>

#include "violations.h"

namespace invariants {

inline void checkAlways(const rules::Game& game) {
    const std::string broken = brokenAlways(game);
    ASSERT_TRUE(broken.empty()) << broken;
}

inline void checkRunning(const rules::Game& game, const rules::RecordingHost& host) {
    const std::string broken = brokenRunning(game, host);
    ASSERT_TRUE(broken.empty()) << broken;
}

}  // namespace invariants
