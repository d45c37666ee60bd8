// Test main for windows and drawing: a QApplication on the offscreen platform.
#include "support/TestEnvironment.h"

#include "platform/core/System.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

int main(int argc, char** argv)
{
    testenv::IsolateHome();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    sys::UseUtf8Locale();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
