#include "core/icu.h"

#include <unicode/uvernum.h>

#include <dlfcn.h>

namespace kinloft {

namespace {

#define KINLOFT_ICU_TEXT(x) #x
#define KINLOFT_ICU_STRING(x) KINLOFT_ICU_TEXT(x)

// The libraries of the ICU version the engine was built with. The
// internationalisation library brings in the common one and its data, and
// its handle finds the functions of all three.
constexpr const char *kIcuLibrary = "libicui18n.so." KINLOFT_ICU_STRING(U_ICU_VERSION_MAJOR_NUM);

IcuFunctions *loadIcu() {
    void *library = ::dlopen(kIcuLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    // Kept for the life of the process, like a linked library.
    static IcuFunctions functions;
    bool complete = true;
    // The name after ICU's renaming ("ucol_open_72"), as the library exports it.
#define KINLOFT_ICU_FIND(name)                                                                     \
    functions.name =                                                                               \
        reinterpret_cast<decltype(functions.name)>(::dlsym(library, KINLOFT_ICU_STRING(name)));    \
    complete = complete && functions.name != nullptr;
    KINLOFT_ICU_FUNCTIONS(KINLOFT_ICU_FIND)
#undef KINLOFT_ICU_FIND
    return complete ? &functions : nullptr;
}

} // namespace

const IcuFunctions *icu() {
    static const IcuFunctions *const functions = loadIcu();
    return functions;
}

bool icuLoaded() {
    void *library = ::dlopen(kIcuLibrary, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!library) return false;
    ::dlclose(library);
    return true;
}

} // namespace kinloft
