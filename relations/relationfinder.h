#pragma once
// The relationship finder: given two individuals, a fixed sequence of tests
// over the database names the first link it finds (immediate family, direct
// ancestry, a common ancestor, the parents' marriages, their own marriage,
// the spouses/partners of either, two marriages) and returns the message
// boxes to show and the banner that follows. It changes nothing in the
// database.
//
// Ancestors are kept in Ahnentafel tables: position 1 is the person,
// position 2p the husband and 2p+1 the wife of the parent family of the
// person at position p, 0 where unknown. A person may stand at several
// positions; every test takes the lowest.

#include "core/ancestortable.h"
#include "core/database.h"
#include "core/outcome.h"
#include "relations/relationpath.h"
#include "relations/relationtexts.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kinloft {

// Message titles and the two fixed texts.
inline constexpr const char *kTitleDuplicateSelection = "Duplicate selection";
inline constexpr const char *kTitleSiblings = "Selections are siblings";
inline constexpr const char *kTitleImmediateFamily = "Selections are immediate family";
inline constexpr const char *kTitleDirectAncestor = "Direct ancestor";
inline constexpr const char *kTitleDirectFamilyLink = "Direct family link";
inline constexpr const char *kTitleStepSiblings = "Parents of Selections are married/partners";
inline constexpr const char *kTitleMarried = "Selections are married/partners";
inline constexpr const char *kTitleDirectAncestorByMarriage = "Direct ancestor by marriage";
inline constexpr const char *kTitleFamilyLinkByMarriage = "Family link by marriage";
inline constexpr const char *kTitleTwoMarriages = "Link via two marriages";
inline constexpr const char *kTitleNoLink = "No link found";
inline constexpr const char *kTextDuplicateSelection =
    "The same person has been selected twice!  The search is cancelled";
inline constexpr const char *kTextNoLink = "No link found after searching up to 10 generations";

// Banners of the search. Each outcome keeps its own wording.
inline constexpr const char *kBannerRelationStart =
    "Search for relationship between - click on name of one individual";
inline constexpr const char *kBannerRelationCancelled =
    "Search cancelled - please click on a name or select from the menu or toolbar";
// Siblings, immediate family, step-siblings, married.
inline constexpr const char *kBannerRelationCompleted =
    "Search completed - please click on a name or select from the menu or toolbar";
// Direct ancestor, common ancestor, the by-marriage tests.
inline constexpr const char *kBannerRelationComplete =
    "Search complete - please click on a name or select from menu or toolbar";
inline constexpr const char *kBannerRelationTwoMarriages =
    "Search complete - please click on a name or select from the menu or toolbar";
inline constexpr const char *kBannerRelationNoLink =
    "Search completed - please click on a name or select from menu or toolbar";

// "... relationship between " + first + " and .. (click on second individual)".
std::string relationFirstPickedBanner(const std::string &firstName);
// "... relationship between " + first + " and " + second.
std::string relationPairBanner(const std::string &firstName, const std::string &secondName);
// "searching for link between " + first + " and " + second + "... please wait".
std::string relationSearchingBanner(const std::string &firstName, const std::string &secondName);
// "Process cancelled " + description + " ... Please select from the menu or toolbar".
std::string relationProcessCancelledBanner(const std::string &description);

// Forenames and surname with the blanks around each removed, joined by one
// blank. A number without a slot in the database names nobody: " ".
std::string relationName(const Database &db, int person);

constexpr int kCommonAncestorLimit = 511;     // the common-ancestor search stops here
constexpr int kByMarriageLimit = 255;         // the by-marriage tests look no further


// How a search ended.
enum class RelationOutcome {
    duplicate,
    siblings,
    immediateFamily,
    directAncestor,
    commonAncestor,
    stepSiblings,
    married,
    byMarriage,
    twoMarriages,
    noLink,
};

struct RelationResult {
    RelationOutcome outcome = RelationOutcome::noLink;
    // The message boxes, in order: the relationship, then the also-married
    // message where it applies. Empty when a test matched a person with
    // himself through inconsistent family links.
    std::vector<Message> messages;
    // The banner shown while the messages are on screen; empty when the
    // search leaves the banner as it was (the duplicate pick).
    std::string searchBanner;
    // The banner once the messages are closed.
    std::string banner;
    // The ancestor tables were built: the search showed the busy pointer.
    bool busy = false;
    // The two persons afterwards: a common ancestor names the nearer one
    // first, and they are exchanged when that is the second.
    std::int16_t first = 0;
    std::int16_t second = 0;
    // The chain the answer describes, from the first person picked to the
    // second: up to the common ancestor it used and down, or through the
    // marriage it used. Empty for the duplicate pick and no link, and where
    // siblings (or the spouses' siblings) have a family that names no
    // parent.
    RelationPath path;
};

class RelationFinder {
public:
    // Searches the link between `first` and `second`.
    RelationResult search(const Database &db, std::int16_t first, std::int16_t second);

    // The tables of the last search, for inspection.
    const AncestorTable &firstAncestors() const { return m_firstAncestors; }
    const AncestorTable &secondAncestors() const { return m_secondAncestors; }

private:
    AncestorTable m_firstAncestors{};
    AncestorTable m_secondAncestors{};
    SpouseAncestorTable m_spouseAncestors{};
};

} // namespace kinloft
