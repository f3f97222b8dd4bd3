#pragma once
// Switches the system code page for one test.
#include "platform/Locations.h"

#include <cstdlib>

namespace testsupport {

struct CodePageGuard {
    explicit CodePageGuard(const char* value)
    {
        setenv("OVX_CODEPAGE", value, 1);
        plat::Locations::reload();
    }
    ~CodePageGuard()
    {
        unsetenv("OVX_CODEPAGE");
        plat::Locations::reload();
    }
};

} // namespace testsupport
