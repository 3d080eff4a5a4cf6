// Dates and times are typed as digits in order, the first section first (the day, or the
// hour), wherever a click put the cursor: a click lands in the last section, full already,
// where Qt would take no digit at all. The first digit after the picker takes the focus
// selects the first section, however fast the keys come; keys that move or delete within
// the picker leave the sections to the user.
#pragma once

class QDateTimeEdit;

namespace zr::ui {

// Installs the typing on `picker` (a date, time or date-and-time picker); once only.
void TypeFromFirstSection(QDateTimeEdit* picker);

}  // namespace zr::ui
