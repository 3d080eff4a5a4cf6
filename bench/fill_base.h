// Non-default values in every table of a base, for the benchmarks.
#pragma once

#include <string>

#include "model/field_types.h"
#include "model/table.h"

namespace zr::bench {

inline void FillBase(zr::ZR_TABLE& table, int seed) {
  for (const auto& field : table.fields) {
    if (zr::ZR_TABLE* sub = zr::AsTable(*field)) {
      FillBase(*sub, seed++);
      continue;
    }
    const std::string n = std::to_string(seed % 9 + 1);
    switch (field->type->Kind()) {
      case zr::TypeKind::Str: field->SetValue("Текст " + n); break;
      case zr::TypeKind::Int: {
        const auto& number = static_cast<const zr::ZR_INT&>(*field->type);
        field->SetValue(std::to_string(number.minimum + 1 <= number.maximum ? number.minimum + 1 : number.minimum));
        break;
      }
      case zr::TypeKind::Code: field->SetValue(field->type->minLength > 1 ? "1" + n + n : n); break;
      case zr::TypeKind::CodeRange: field->SetValue("1" + n + "-2" + n); break;
      case zr::TypeKind::Time: field->SetValue("1" + n + "3" + n); break;
      case zr::TypeKind::DateNoYear: field->SetValue("1" + n + "0" + n); break;
      case zr::TypeKind::File: field->SetValue("msg" + n + ".wav"); break;
      case zr::TypeKind::Action: field->SetValue("21" + n + n + n); break;
      default: break;
    }
  }
}


}  // namespace zr::bench
