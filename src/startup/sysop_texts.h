// The texts NUMO writes for the SysOp at a terminal (--help, --check and the note on standard
// error) in the deliverable's language: one table, English and Italian side by side. They are
// UTF-8 with "\n" line ends. A "{}" in a text stands for a value filled in by filledText, in
// order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "build/build_profile.h"

namespace numo {

struct SysopTexts {
    // --help
    const char* helpHeading;  // name, version, language, host
    const char* languageName;
    const char* helpBody;  // name, name (the host's parameter layout and its example)
    const char* helpFilesHeading;
    const char* helpActivityLog;
    const char* helpEnd;         // name, guideInPackage, guideInZip
    const char* guideInPackage;  // the guide in the language, where the package puts it
    const char* guideInZip;

    // What each station file is for (--help and --check).
    const char* whatSettings;
    const char* whatHostLog;
    const char* whatRegister;
    const char* whatStationCard;
    const char* whatPgList;
    const char* whatServerList;
    const char* whatActivityLog;
    const char* whatNewActivityLog;

    // --check: the report's parts.
    const char* checkHeading;  // name, version, directory
    const char* filesHeading;
    std::size_t stateWidth;  // the state column, its space included
    const char* stateFound;
    const char* stateMissing;
    const char* stateSpecial;
    const char* stateUnread;
    const char* stateNew;
    const char* stateFolder;
    const char* settingsHeading;  // file
    const char* empty;            // a setting's value that is empty
    const char* line1;
    const char* line2;
    const char* line3;
    const char* line4;
    const char* line5;
    const char* line6;
    const char* line7;
    const char* line8;
    const char* line9;
    const char* line10;
    const char* line11;
    const char* line12;
    const char* lines13On;
    const char* regPAllowedTo;
    const char* currentDrive;  // text of drive 0
    const char* noSuchDriveHere;
    const char* directory;  // ", directory {}"
    const char* gateOn;
    const char* gateOff;
    const char* personalShown;
    const char* personalHidden;
    const char* line8Value;
    const char* line9Author;  // author
    const char* line9Nobody;
    const char* limitOff;
    const char* limitOn;     // N, N
    const char* limitOnOne;  // the same for N = 1
    const char* privacyOn;
    const char* privacyOff;
    const char* charactersCp437;
    const char* charactersUtf8;
    const char* charactersAscii;
    const char* notRead;
    const char* roleStation;
    const char* roleSysop;
    const char* roleLine9;
    const char* nobody;
    const char* hostLogHeading;  // file
    const char* line;
    const char* lines;
    const char* noDates;
    const char* dates;            // first, last
    const char* tooShort;         // count of lines
    const char* registerHeading;  // file
    const char* record;
    const char* records;
    const char* findingsHeading;
    const char* errorMark;  // the finding's column, its spaces included
    const char* warningMark;
    const char* none;
    const char* resultErrors;    // errors, warnings
    const char* resultWarnings;  // warnings
    const char* resultWell;
    const char* error;
    const char* errors;
    const char* warning;
    const char* warnings;

    // --check: the findings.
    const char* folderMissing;      // file, folder
    const char* folderInOtherCase;  // file, folder, found name, folder
    const char* notFound;           // file
    const char* notFoundBecause;    // file, reason
    const char* notRegular;         // file
    const char* unreadable;         // file
    const char* logIsAFolder;       // file
    const char* logLocked;          // file, seconds
    const char* logNotCreated;      // file, reason
    const char* logNotOpened;       // file, reason
    const char* configLineFeeds;    // file; the command follows on lines of its own
    const char* lineFeeds;          // file; the command follows
    const char* doubledReturns;     // file; the command follows
    const char* logNoRoom;          // file, free bytes
    const char* logLittleRoom;      // file, free bytes, count of lines
    const char* byte;
    const char* bytes;
    const char* noSuchDrive;  // line number, drive, drive text
    const char* noLine9;      // author
    const char* notASetting;  // file, line number, text, meaning
    const char* noLimitMeant;
    const char* noPrivacyMeant;
    const char* cp437Meant;
    const char* linesAfter12;    // file, count of lines
    const char* shortDateLines;  // file, "N lines are"
    const char* lineIs;
    const char* linesAre;
    const char* gateWithEmptyRegister;

    // The note on standard error at a terminal.
    const char* cannotOpen;              // file
    const char* cannotOpenForAppending;  // file
    const char* cannotRead;              // file
    const char* cannotWrite;             // file
    const char* cannotWriteOutput;
    const char* cannotLock;   // file
    const char* inDirectory;  // the action, directory
    const char* isAFolder;
    const char* isNotRegular;
    const char* lockHeld;  // seconds
    const char* outOfMemory;
    const char* runtimeError;   // number
    const char* startedByHand;  // name, name, name

    // The SysOp's options that end with a failure.
    const char* optionOutOfMemory;
    const char* optionCannotRead;
    const char* optionUnexpected;
};

// The console's width: no line of these texts is wider.
inline constexpr std::size_t terminalWidth = 79;

// `text` as lines within terminalWidth columns, each ending with "\n": broken at the last
// space that fits, or inside a word longer than a line (a long path, shown whole) where it
// must. The lines after the first begin with `indent` spaces, under the text; spaces within
// the first `indent` columns (a mark, a padded label) never break a line. A "\n" in `text`
// begins a new line at the indent too.
std::string wrappedLines(std::string_view text, std::size_t indent);

const SysopTexts& sysopTexts(Language language);

}  // namespace numo
