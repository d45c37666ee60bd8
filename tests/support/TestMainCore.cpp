// Test main for the model: a QCoreApplication, no display.
#include "support/TestEnvironment.h"

#include "platform/core/System.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    testenv::IsolateHome();
    sys::UseUtf8Locale();
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
