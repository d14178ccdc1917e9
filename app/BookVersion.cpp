/*
 * Returns the version text that the build supplies as a macro.
 */
#include "app/BookVersion.h"

const char* bookVersion() {
    return ASTRELLE_VERSION;
}
