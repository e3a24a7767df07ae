#pragma once
// The candidate picker (Form9): the people who may be linked as a partner
// or a child, and the four ways to finish a link. linkPurpose says which
// link is being made.

#include "core/database.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinloft {

struct FormContext;

struct CandidatePicker {
    bool visible = false;
    std::string caption;
    std::vector<std::string> lines; // List1, kept in alphabetic order
    int selected = -1;

    std::string linkCaption;    // Command1
    std::string unknownCaption; // Command3
    std::string assumedCaption; // Command4
    std::string enterCaption;   // cmdenterind
    bool linkEnabled = false;
    bool unknownVisible = true;
    bool assumedVisible = true;
};

// The candidate line: name part (20), a blank, date part (13), a blank,
// the number in 5; a name that is unknown is shown by the parents (partner
// lists) or by the first partner (the child list).
std::string candidateLine(const Database &db, std::int16_t n, bool childList);
// The number of a candidate line, read from column 36.
std::int16_t candidateNumber(std::string_view line);
// The picker's order: letters folded to lower case, then the line itself.
bool candidateLineLess(const std::string &a, const std::string &b);

// Builds the list and the captions for linkPurpose.
void fillPicker(FormContext &ctx);

void pickerLineClick(FormContext &ctx);
// Command1 (`doubleClick`: the selected line double-clicked).
void pickerLink(FormContext &ctx, bool doubleClick = false);
void pickerNameUnknown(FormContext &ctx);
void pickerAssumed(FormContext &ctx);
void pickerEnterNew(FormContext &ctx);
void pickerCancel(FormContext &ctx);

} // namespace kinloft
