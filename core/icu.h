#pragma once
// The ICU functions the engine calls, taken from the ICU libraries when they
// are first needed rather than linked in: a load that never orders names or
// reads ANSEL keeps neither the libraries nor their start-up cost (about
// 1.5 MB of memory). The window has them loaded through Qt already, and the
// same libraries are then found again.
//
// Call them as icu()->ucol_open(...). ICU's headers rename each function
// for its version (ucol_open is ucol_open_72), and so they rename these
// members: a call reads as a direct call would.

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/unorm2.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>

namespace kinloft {

// Every ICU function the engine uses, one X(name) each.
#define KINLOFT_ICU_FUNCTIONS(X)                                                                   \
    X(u_charType)                                                                                  \
    X(u_getCombiningClass)                                                                         \
    X(u_getIntPropertyValue)                                                                       \
    X(u_isalnum)                                                                                   \
    X(u_islower)                                                                                   \
    X(u_strFromUTF8)                                                                               \
    X(u_strFromUTF8WithSub)                                                                        \
    X(u_strToUTF8)                                                                                 \
    X(u_toupper)                                                                                   \
    X(ucol_close)                                                                                  \
    X(ucol_closeElements)                                                                          \
    X(ucol_getContractionsAndExpansions)                                                           \
    X(ucol_getSortKey)                                                                             \
    X(ucol_next)                                                                                   \
    X(ucol_open)                                                                                   \
    X(ucol_openElements)                                                                           \
    X(ucol_setStrength)                                                                            \
    X(ucol_setText)                                                                                \
    X(ucol_strcoll)                                                                                \
    X(ucol_strcollUTF8)                                                                            \
    X(unorm2_getNFCInstance)                                                                       \
    X(unorm2_normalize)                                                                            \
    X(uset_close)                                                                                  \
    X(uset_getItem)                                                                                \
    X(uset_getItemCount)                                                                           \
    X(uset_openEmpty)

struct IcuFunctions {
#define KINLOFT_ICU_MEMBER(name) decltype(&::name) name = nullptr;
    KINLOFT_ICU_FUNCTIONS(KINLOFT_ICU_MEMBER)
#undef KINLOFT_ICU_MEMBER
};

// The functions, the libraries loaded at the first call (thread-safe); null
// when the libraries or one of the functions cannot be found, and then on
// every later call too.
const IcuFunctions *icu();

// Whether the ICU libraries have been loaded by this process (by icu() or
// by anything else, such as Qt).
bool icuLoaded();

} // namespace kinloft
