// The main of every test program that needs windows: one application object
// for the whole run, on Qt's offscreen platform unless told otherwise, which
// registers the JPEG picture kind as at program start.

#include "platform/application/TApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    seven::TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
