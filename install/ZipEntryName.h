// Checks of archive entry names, which come from outside: an entry may only name a place inside
// the folder it is unpacked into, and only in one spelling, so that a name can be compared with
// the names the book keeps for itself.
#pragma once

#include <string_view>

/// False for an absolute name ("/etc/x"), for a name with a ".." or "." component ("a/../../x",
/// "./settings.xml") and for an empty component ("a//b"). A folder's name ends in one "/".
bool isSafeEntryName(std::string_view name);
/// The name's first component: "Images" for "Images/p1/a.png", "top.csb" for "top.csb".
std::string_view firstComponent(std::string_view name);
