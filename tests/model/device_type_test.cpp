/*
 * Checks the lookup of device types by numeric code: 28 and 29 give rows with equal table sizes,
 * codes without a row give null, and the USB and layout tests take bare codes.
 */
#include <gtest/gtest.h>

#include "model/device_type.h"

namespace zr {
namespace {

TEST(DeviceTypes, TwoRowsDifferOnlyInNameCodeAndFilter) {
  const DeviceTypeInfo* serial = FindDeviceType(29);
  const DeviceTypeInfo* usb = FindDeviceType(28);
  ASSERT_NE(serial, nullptr);
  ASSERT_NE(usb, nullptr);
  // Addresses are compared, not contents: the default type must be the very row that code 29
  // finds, not a copy of it.
  EXPECT_EQ(&DefaultDeviceType(), serial);
  EXPECT_EQ(serial->name, "ZR4403/4406");
  EXPECT_EQ(usb->name, "ZR4403USB/4406USB");
  EXPECT_EQ(serial->firmwareFilter, "Файл прошивки ZR44xx|zr44e*.bin");
  EXPECT_EQ(usb->firmwareFilter, "Файл прошивки ZR44xxUSB|zr44usbe*.bin");
  for (const DeviceTypeInfo* t : {serial, usb}) {
    EXPECT_EQ(t->portCount, 6);
    EXPECT_EQ(t->numberGroupCount, 50);
    EXPECT_EQ(t->messageCount, 500);
    EXPECT_EQ(t->timetableCount, 15);
    EXPECT_EQ(t->profileCount, 30);
    EXPECT_EQ(t->menuCount, 100);
    EXPECT_EQ(t->mailboxCount, 50);
    EXPECT_EQ(t->eighthCount, 240);
  }
}

TEST(DeviceTypes, UnknownCodeHasNoRow) {
  for (int code : {27, 0, -1, 30}) EXPECT_EQ(FindDeviceType(code), nullptr) << code;
}

TEST(DeviceTypes, UsbAndLayoutTests) {
  EXPECT_TRUE(IsUsbType(28));
  EXPECT_FALSE(IsUsbType(29));
  EXPECT_TRUE(IsUsbType(38));
  EXPECT_TRUE(SameLayout(28, 29));
  EXPECT_FALSE(SameLayout(29, 30));
}

}  // namespace
}  // namespace zr
