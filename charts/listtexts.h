#pragma once
// The words of the address list, the index list and the information page:
// captions, tool tips, banners, questions and messages, shared by the
// engine, the window and the tests.

#include "charts/charttexts.h"
#include "core/outcome.h"
#include "core/userport.h"

#include <string>

namespace kinloft {

// The address list on screen and its buttons.
inline constexpr const char *kBannerAddressProcessing =
    "Data is being processed for display ... please be patient!";
inline constexpr const char *kBannerAddressComplete =
    "Address listing complete ... Click on a name or select from menu or toolbar";
inline constexpr const char *kNoAddressesTitle = "No addresses to display";
inline constexpr const char *kNoAddressesText =
    "Your file does not include any address information!";
inline constexpr const char *kCloseDisplayCaption = "Close Display"; // Command3
inline constexpr const char *kCloseDisplayToolTip = "Hide address list and show background list";
inline constexpr const char *kSaveAddressesToolTip =
    "Save address list as text file (*.txt) on disk";                    // Command11
inline constexpr const char *kPrintAddressesCaption = "Print Addresses"; // Command12
inline constexpr const char *kPrintAddressesToolTip = "Print Address List";
inline constexpr const char *kAddressIconToolTip = "List Address and Phone Information"; // Image11
inline constexpr const char *kIndexIconToolTip = "Print list of Individuals in the database";

// The printed lists.
inline constexpr const char *kBannerListPrinting =
    "Data is being processed for printing ... please be patient!";
inline constexpr const char *kBannerListPrinted =
    "Print processing complete ....  Please select from menu or toolbar";
inline constexpr const char *kAddressPrintTitle = "Address Printing";
inline constexpr const char *kAddressPrintText = "List addresses to the printer? ";
inline constexpr const char *kBannerAddressPrintDeclined =
    "Print processing cancelled ... Please select from menu or toolbar";
inline constexpr const char *kIndexPrintTitle = "Index Printing";
inline constexpr const char *kIndexPrintText = "List index of names to the printer? ";
inline constexpr const char *kBannerIndexPrintDeclined =
    "Print processing cancelled ....  Please select from menu or toolbar";

// The address list's text file.
inline constexpr const char *kBannerAddressTextExport =
    "List is being processed for saving as text file on disc";
inline constexpr const char *kAddressTextFileName = "address.txt";
inline Message listSavingFailedMessage(const std::string &description) {
    return {kTextSaveFailedTitle,
            "Saving Cancelled ... " + description + " ...  Your list has NOT been saved to disk",
            MessageIcon::warning};
}

// The information page of the Individual Form.
inline constexpr const char *kInfoPageTitle = "Confirm Print";
inline constexpr const char *kInfoPageText = "Print details of individual (and family) ?";
inline Question infoPageQuestion() {
    return {kInfoPageTitle, kInfoPageText, MessageIcon::question, Buttons::okCancel, Answer::ok};
}
// What the page says for a partnership that names no partner.
inline constexpr const char *kPartnerNotRecorded = "partner not recorded";

} // namespace kinloft
