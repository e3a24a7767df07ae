/*
 * Formats a calendar day as a two-digit day, an English month abbreviation and a two-digit year,
 * and formats today's local date the same way.
 */
#include "core/mediumdate.h"

#include <array>
#include <cstdio>

namespace kinloft {

std::string mediumDate(int year, int month, int day) {
    static constexpr std::array<const char *, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A month outside 1..12 gives an empty string rather than indexing kMonths.
    if (month < 1 || month > 12) return {};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d-%s-%02d", day, kMonths[static_cast<std::size_t>(month - 1)],
                  ((year % 100) + 100) % 100);
    return buffer;
}

std::string todayMediumDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's local rather than a shared static buffer. tm_year counts from
    // 1900 and tm_mon from 0, hence the corrections below.
    localtime_r(&now, &local);
    return mediumDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

} // namespace kinloft
