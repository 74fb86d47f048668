/*
 * Checks WriteEventDump byte for byte. DumpOf writes an events file into a temporary folder, loads
 * it as an EventDatabase and returns the dump. Each parameter case compares that dump with text
 * built by Report, and the cases cover an empty file, one event, column padding and both sort
 * orders.
 */
#include "event_dump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "file_bytes.h"
#include "temp_dir.h"

namespace {

const std::string kHeader = "FirstName,LastName,Description,Month,Day,Year\r\n";
const std::string kRule = std::string(74, '-') + "\r\n";

std::string Spaces(std::size_t count) { return std::string(count, ' '); }

std::string DumpOf(const std::string& eventsFileBytes) {
    const TempDir folder;
    const std::string path = folder.File("events.csv");
    WriteBytes(path, eventsFileBytes);
    const EventDatabase database(path);
    std::ostringstream report;
    WriteEventDump(database, report);
    return report.str();
}

// The count is passed as text and always followed by " Events", so a single event still reads "1
// Events".
std::string Report(const std::string& count, const std::string& byDate, const std::string& byName) {
    return count + " Events\r\n\r\nSorted by Date\r\n" + kRule + byDate + "\r\nSorted by Name\r\n" +
           kRule + byName;
}

struct DumpCase {
    const char* Name;
    std::string EventsFile;
    std::string Expected;
};

class EventDump : public testing::TestWithParam<DumpCase> {};

TEST_P(EventDump, IsWrittenByteForByte) {
    EXPECT_EQ(DumpOf(GetParam().EventsFile), GetParam().Expected);
}

// Ann's line carries the padding of the longest texts, which are Robert's.
const std::string kAnnLee =
    "Ann" + Spaces(5) + "Lee" + Spaces(4) + "Birthday" + Spaces(13) + "March 7, 1970\r\n";
// Each column is its longest text plus two spaces wide: Ann plus five spaces matches Robert's 6
// plus 2, and Lee plus four matches Smith's 5 plus 2. The date is not padded, and a year of -1 is
// left off.
const std::string kRobertSmith = "Robert  Smith  Wedding Anniversary  December 25\r\n";

// Amy comes first by date, Bob first by name; both columns stay aligned.
const std::string kAmyYoung = "Amy  Young  Party     January 5, 2001\r\n";
// A year of 0 is still printed. Amy's date sorts first although her year is later, and by name
// Adams comes before Young although Amy comes before Bob.
const std::string kBobAdams = "Bob  Adams  Birthday  November 30, 0\r\n";

INSTANTIATE_TEST_SUITE_P(
    , EventDump,
    testing::Values(DumpCase{"Empty", kHeader, Report("0", "", "")},
                    DumpCase{"OneEventStillSaysEvents", kHeader + "Jo,Ng,Birthday,2,29,-1\r\n",
                             Report("1", "Jo  Ng  Birthday  February 29\r\n",
                                    "Jo  Ng  Birthday  February 29\r\n")},
                    DumpCase{"PaddedToTheLongestTexts",
                             kHeader + "Robert,Smith,Wedding Anniversary,12,25,-1\r\n"
                                       "Ann,Lee,Birthday,3,7,1970\r\n",
                             Report("2", kAnnLee + kRobertSmith, kAnnLee + kRobertSmith)},
                    DumpCase{"EachOrderInItsSection",
                             kHeader + "Bob,Adams,Birthday,11,30,0\r\nAmy,Young,Party,1,5,2001\r\n",
                             Report("2", kAmyYoung + kBobAdams, kBobAdams + kAmyYoung)}),
    [](const testing::TestParamInfo<DumpCase>& info) { return std::string(info.param.Name); });

}  // namespace
