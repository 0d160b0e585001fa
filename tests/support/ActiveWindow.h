#pragma once

#include <gtest/gtest.h>

namespace seven {
class TForm;
}

namespace seven::test {

// A window shown the way a desktop shows it: on screen, then activated.
class ActiveWindow {
public:
    // Shows the window and waits, a bounded time for each, until it is
    // exposed and then active; says which of the two it never became.
    static testing::AssertionResult Show(TForm& window);
};

}
