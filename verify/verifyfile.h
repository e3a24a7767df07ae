#pragma once
// What the check keeps beside a family file, in a file of its own with the
// family file's name ending in "klv": the thresholds of the rules and the
// findings marked "checked, it is right". Its first line is
// "Kinloftverifyfile"; then one line a setting ("setting<TAB>key<TAB>value")
// and one line a mark ("mark<TAB>" + its key (markKey) + "<TAB>" + the
// finding's text, kept for the reader).

#include "core/outcome.h"
#include "verify/verifyrules.h"

#include <optional>
#include <map>
#include <string>
#include <vector>

namespace kinloft {

inline constexpr const char *kVerifyFileHeader = "Kinloftverifyfile";

struct VerifyKeep {
    VerifySettings settings;
    // The findings marked "checked, it is right": their keys (markKey) and
    // texts.
    std::map<std::string, std::string> marks;
    bool operator==(const VerifyKeep &) const = default;
};

// "smith.ged" gives "smith.klv", beside it.
std::string verifyFileName(const std::string &familyPath);

// The file's settings and marks; the defaults and no marks when it is
// missing or is not such a file. A setting outside its bounds, or of a key
// this program does not know, is passed over.
VerifyKeep readVerifyFile(const std::string &path);
std::optional<Failure> writeVerifyFile(const std::string &path, const VerifyKeep &keep);

// The findings without the marked ones; the marks that no finding matches
// any more (their facts changed, or the problem went) are dropped.
std::vector<Finding> withoutMarked(const std::vector<Finding> &findings,
                                   std::map<std::string, std::string> &marks);

} // namespace kinloft
