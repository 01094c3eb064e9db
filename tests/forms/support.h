#pragma once

#include <gtest/gtest.h>

#include "forms/forms.h"
#include "input.h"

// Every test owns the one application; forms made in a test body die before it.
class FormsTest : public ::testing::Test {
  protected:
    forms::Application app;

    forms::FormOptions options(int width, int height, forms::Color color = forms::black) {
        return {.caption = "test", .clientWidth = width, .clientHeight = height, .color = color};
    }
};
