#pragma once
// The events editor's list of descriptions as stored in the settings: each
// description followed by one comma, in plain byte order ("B,b," for b and B).

#include <set>
#include <string>
#include <string_view>

// Distinct descriptions. std::less<std::string> compares bytes as unsigned
// char, so upper-case letters come before lower-case ones.
using DescriptionSet = std::set<std::string>;

std::string EncodeDescriptions(const DescriptionSet& descriptions);

// Every maximal run of characters other than a comma is one description;
// empty pieces between commas are skipped.
DescriptionSet DecodeDescriptions(std::string_view stored);
