// Checks of archive entry names, which come from outside: an entry may only name a place inside
// the folder it is unpacked into.
#pragma once

#include <string>

/// False for an absolute name ("/etc/x") and for a name with a ".." component ("a/../../x", "..").
bool isSafeEntryName(const std::string& name);
