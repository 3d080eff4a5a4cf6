// Non-default values in every table of a base, for the benchmarks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio/byte_stream.h"
#include "audio/wav.h"
#include "model/base.h"
#include "model/call_rules.h"
#include "model/field_types.h"
#include "model/table.h"
#include "storage/message_folder.h"

namespace zr::bench {

// Nested tables are filled by recursion, each with the parent's current seed, which then goes up
// by one, so neighbouring tables and the plain fields after them get another digit.
inline void FillBase(zr::ZR_TABLE& table, int seed) {
  for (const auto& field : table.fields) {
    if (zr::ZR_TABLE* sub = zr::AsTable(*field)) {
      FillBase(*sub, seed++);
      continue;
    }
    // One digit from 1 to 9, so the strings built below keep their length: seed 8 gives 9, seed 9
    // gives 1 again.
    const std::string n = std::to_string(seed % 9 + 1);
    switch (field->type->Kind()) {
      case zr::TypeKind::Str: field->SetValue("Текст " + n); break;
      case zr::TypeKind::Int: {
        const auto& number = static_cast<const zr::ZR_INT&>(*field->type);
        // One above the minimum, or the minimum itself where the range leaves no room; the seed
        // plays no part.
        field->SetValue(std::to_string(number.minimum + 1 <= number.maximum ? number.minimum + 1 : number.minimum));
        break;
      }
      case zr::TypeKind::Code: field->SetValue(field->type->minLength > 1 ? "1" + n + n : n); break;
      // The low end stays below the high one for each digit: 4 gives 14-24.
      case zr::TypeKind::CodeRange: field->SetValue("1" + n + "-2" + n); break;
      case zr::TypeKind::Time: field->SetValue("1" + n + "3" + n); break;
      case zr::TypeKind::DateNoYear: field->SetValue("1" + n + "0" + n); break;
      case zr::TypeKind::File: field->SetValue("msg" + n + ".wav"); break;
      case zr::TypeKind::Action: field->SetValue("21" + n + n + n); break;
      default: break;
    }
  }
}

// A WAV file's bytes: `seconds` of 8 kHz 16-bit sound, a plain pattern of `step`.
inline std::string WavBytes(uint32_t seconds, uint8_t step) {
  std::string wav;
  zr::OutStream out(&wav);
  const uint32_t bytes = seconds * 8000 * 2;
  zr::WriteWavHeader(out, bytes);
  // The cast keeps the low byte, so the pattern wraps: with step 7, byte 36 is 252 and byte 37 is
  // 3.
  for (uint32_t i = 0; i < bytes; ++i) out.Put(static_cast<uint8_t>(i * step));
  return wav;
}

// Every message of `base` gets a one-second file "m.wav" in the message folder.
inline void GiveEveryMessageAFile(zr::ZR_BASE& base, const std::filesystem::path& messageFolder) {
  const std::string second = WavBytes(1, 13);
  // Entries are taken from 0 upwards, and the first null ends the loop.
  for (int n = 0; zr::ZR_TABLE* table = zr::EntryOf(base, "MSGTABLES", n); ++n) {
    const std::filesystem::path folder = messageFolder / zr::SoundFolderName(*table);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "m.wav", std::ios::binary) << second;
    table->FindField("Desc")->SetValue("m.wav");
  }
}

}  // namespace zr::bench
