// The device types the program knows. A base carries its own type; nothing here is current.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zr {

struct DeviceTypeInfo {
  std::string name;
  int configId = 0;
  int portCount = 0;
  int numberGroupCount = 0;
  int messageCount = 0;
  int timetableCount = 0;
  int profileCount = 0;
  int menuCount = 0;
  int mailboxCount = 0;
  int eighthCount = 0;  // carried with the others, read by nothing
  std::string firmwareFilter;  // in Russian; Tr() where it is shown
  uint64_t messageBytes = 0;  // room for voice messages in the unit's format
};

// The built-in rows, searched in this order.
const DeviceTypeInfo* DeviceTypes();
int DeviceTypeCount();

// The row with this code; none when no row has it.
const DeviceTypeInfo* FindDeviceType(int configId);

// The type a new program starts with (the first row).
const DeviceTypeInfo& DefaultDeviceType();

bool IsUsbType(int configId);
// The version a firmware image carries: its first text of the form "A.BB.CC" (as the unit
// reports it in SoftVer), or "" when it holds none.
std::string FirmwareImageVersion(std::string_view image);
bool SameLayout(int a, int b);

}  // namespace zr
