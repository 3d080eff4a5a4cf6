// The serial port wants an application object in the thread that uses it.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "private_data_home.h"

int main(int argc, char** argv) {
  zr::test::PrivateDataHome data;
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
