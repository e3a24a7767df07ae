#pragma once
// The chain of links that joins two individuals, read from the first to the
// second: one person a step, with what that person is to the next one (a
// parent, a child, a spouse/partner). Each link is one the database holds:
// the child's parent family names the parent as husband or wife; spouses/
// partners share a family among their marriages, or one's marriage names
// the other as partner.
//
// The finder's answers carry the chain they describe; the connection search
// finds the shortest one over the whole file.

#include "core/database.h"
#include "core/userport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kinloft {

enum class PathLink : std::uint8_t { none, parent, child, spouse };

struct PathStep {
    std::int16_t person = 0;
    PathLink toNext = PathLink::none; // none on the last step
    bool commonAncestor = false;
    bool marriage = false; // the link to the next one is the marriage the answer goes through
    bool operator==(const PathStep &) const = default;
};

using RelationPath = std::vector<PathStep>;

// The person at position 1 of an Ahnentafel table, then each one's parent
// up to the person at `position`.
RelationPath lineUp(const std::int16_t *table, int position);
// The same line read downwards, from `position` to position 1.
RelationPath lineDown(const std::int16_t *table, int position);
// `first` married to `second`, marked as the marriage of the answer.
RelationPath marriageLink(std::int16_t first, std::int16_t second);
// Continues `path` with `tail`, which begins with the last person of `path`.
void extendPath(RelationPath &path, const RelationPath &tail);
// The chain read from its other end.
RelationPath reversedPath(const RelationPath &path);

// What `person` is to the next one, by his sex ("M" or "F" in either case;
// anything else takes the neutral word): "father", "mother", "parent",
// "son", "daughter", "child", "husband", "wife", "spouse".
std::string linkWord(const Database &db, std::int16_t person, PathLink link);
// The chain on one line: "I5 son I3 son I1 father I4 mother I6".
std::string pathText(const Database &db, const RelationPath &path);

// The texts of the connection window.
inline constexpr const char *kConnectionAncestorNote = "common ancestor";
inline constexpr const char *kConnectionMarriageNote = "marriage";
inline constexpr const char *kShowConnectionChoice = "Show connection";
inline constexpr const char *kSearchAllGenerationsChoice = "Search all generations";
inline constexpr const char *kTextNoLinkAnywhere = "No link found after searching all generations";
// "How [A] and [B] are connected".
std::string connectionCaption(const std::string &firstName, const std::string &secondName);

// The connection window for `path`: one line a person ("Fred Top [5]"),
// the step to the next ("son of", "father of", "married to"), the common
// ancestor and the marriage of the answer noted. `relationship` is a
// message text of the finder's kind; its line breaks become single ones.
ConnectionView connectionView(const Database &db, const RelationPath &path,
                              const std::string &relationship);

// The relationship a chain describes, in the finder's sentences with words
// by the rules of its tables: a direct line, a common ancestor, or one
// marriage at either end of either. Empty when no rule fits (the chain is
// then shown alone).
std::string describePath(const Database &db, const RelationPath &path);

} // namespace kinloft
