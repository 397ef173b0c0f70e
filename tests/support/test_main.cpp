#include <QApplication>
#include <gtest/gtest.h>

// Every test binary runs inside one QApplication, as the host's process does; CTest sets
// QT_QPA_PLATFORM=offscreen so the suite needs no display.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
