#pragma once
// The marriage buttons of the Individual Form: Add, Amend, Delete and
// Re-order Marriages, and what a click in its marriage list does. The
// database operations themselves are in core/linking.h.

namespace kinloft {

struct FormContext;

void addMarriageButton(FormContext &ctx);
void amendMarriageButton(FormContext &ctx);
void deleteMarriageButton(FormContext &ctx);
void reorderMarriagesButton(FormContext &ctx);
// A click on a marriage line (or Ctrl+X in the list).
void marriageListClick(FormContext &ctx);

} // namespace kinloft
