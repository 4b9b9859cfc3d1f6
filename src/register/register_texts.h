// The register's texts in the build's language: record labels, the lookup answers, the search
// headings and the total line. One table, Italian and English side by side.
#pragma once

#include <cstddef>

#include "build/build_profile.h"

namespace numo {

inline constexpr std::size_t recordLabelWidth = 18;

struct RegisterTexts {
    // Record labels, each exactly 18 characters: the field name padded with dots to 16, ": ".
    const char* callSignLabel;
    const char* nameLabel;
    const char* surnameLabel;
    const char* cityLabel;
    const char* postCodeLabel;
    const char* homeBbsLabel;
    const char* locatorLabel;

    const char* ownRecordHeading;
    const char* firstConnectionLabel;
    const char* lastConnectionLabel;
    const char* noConnection;
    const char* refusalBeforeCaller;
    const char* refusalAfterCaller;
    const char* privilegedBeforeCaller;
    const char* privilegedAfterCaller;

    const char* nameSearchHeading;
    const char* bbsSearchHeading;
    const char* locatorSearchHeading;
    const char* citySearchHeading;
    const char* totalBeforeCount;
    const char* totalAfterCount;
    const char* notShownAfterCount;  // "(" + records not shown + this, under the answer limit
};

const RegisterTexts& registerTexts(Language language);

}  // namespace numo
