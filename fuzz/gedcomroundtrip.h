#pragma once
// What a save of a loaded file must keep: the text written for a database
// read back gives a database that writes the same text again, field for
// field. Shared by the reader's fuzz target and its corpus replay.

#include "core/dump.h"
#include "core/options.h"
#include "gedcom/gedcomreader.h"
#include "gedcom/gedcomwriter.h"

#include <string>
#include <string_view>

namespace kinloft::fuzz {

inline std::string writtenText(Database &db) {
    GedcomTextRequest request;
    request.fileLine = "ROUND.GED";
    request.date = "13-Dec-26";
    request.header = {db.originatorName, db.originatorAddress, db.originatorPhone};
    request.dateCheck = acceptingDateCheck();
    return gedcomText(db, request);
}

// Empty when the round trip holds, else what went wrong.
inline std::string checkRoundTrip(Database &loaded) {
    const std::string first = writtenText(loaded);
    Database again;
    if (auto failure = readGedcomText(again, first, LoadMode::open))
        return "the written file does not load: " + failure->description;
    const Options options;
    const std::string dumped = dumpDatabase(again, options);
    const std::string second = writtenText(again);
    if (second != first) return "writing what was read back gives another text";
    Database third;
    if (readGedcomText(third, second, LoadMode::open)) return "the second text does not load";
    if (dumpDatabase(third, options) != dumped) return "reading the text again gives other fields";
    return {};
}

} // namespace kinloft::fuzz
