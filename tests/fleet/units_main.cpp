// The fleet's tests keep the units' history, and the keyring of their own session bus, in a
// folder of their own.
#include <gtest/gtest.h>

#include "private_data_home.h"

int main(int argc, char** argv) {
  zr::test::PrivateDataHome data;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
