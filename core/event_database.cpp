#include "event_database.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>

#include "calendar.h"
#include "event_file.h"

namespace {
// Handed out by At when there is no event at all.
const Event kNoEvent{};

// Sorting 100,000 events by comparing the events themselves would spend its
// time waiting for memory: each comparison reads two events from anywhere in
// a large array. So each event gets a key of three numbers, kept side by
// side, that orders like the event's first keys; only events whose numbers
// tie are compared in full.
struct SortKey {
    std::array<std::uint64_t, 3> Words{};
    std::uint32_t Index = 0;  // of the event in the array sorted
};

// A signed number as an unsigned one in the same order.
std::uint64_t Biased(int value) { return static_cast<std::uint32_t>(value) ^ 0x80000000u; }

// Eight bytes of `text` from `from` on, as a number that orders like them;
// past the end of the text the bytes count as zero. So when the numbers of
// two texts differ, the texts differ in the same order.
std::uint64_t EightBytes(const std::string& text, std::size_t from) {
    unsigned char bytes[8] = {};
    if (from < text.size())
        std::memcpy(bytes, text.data() + from, std::min<std::size_t>(text.size() - from, 8));
    std::uint64_t number = 0;
    for (const unsigned char byte : bytes)
        number = number << 8 | byte;
    return number;
}

template <class MakeKey>
std::vector<SortKey> SortKeys(const std::vector<Event>& events, MakeKey makeKey) {
    std::vector<SortKey> keys;
    keys.reserve(events.size());
    for (std::uint32_t i = 0; i < events.size(); ++i)
        keys.push_back({makeKey(events[i]), i});
    return keys;
}

// Sorts keys made from `events` by `less` on the events; events that are
// equal under `less` keep their order.
template <class Less>
void SortByKeys(std::vector<SortKey>& keys, const std::vector<Event>& events, Less less) {
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        for (std::size_t i = 0; i < a.Words.size(); ++i) {
            if (a.Words[i] != b.Words[i]) return a.Words[i] < b.Words[i];
        }
        if (less(events[a.Index], events[b.Index])) return true;
        if (less(events[b.Index], events[a.Index])) return false;
        return a.Index < b.Index;
    });
}

// Undoes a change to the events in memory unless the file took it. The undo
// also runs when writing throws, so memory never disagrees with the file.
template <class Undo>
bool SavedOrUndone(const EventDatabase& database, Undo undo) {
    bool saved = false;
    try {
        saved = database.Save();
    } catch (...) {
        undo();
        throw;
    }
    if (!saved) undo();
    return saved;
}
}  // namespace

EventDatabase::EventDatabase(std::string path) : EventDatabase(std::move(path), WriteEventsFile) {}

EventDatabase::EventDatabase(std::string path, EventsFileWriter writer)
    : path_(std::move(path)),
      writer_(std::move(writer)),
      daysBeforeMonth_(DaysBeforeMonths(CurrentYear())) {
    EventFileReader reader(path_);
    byDate_.reserve(reader.ExpectedRecords());
    // A file this class wrote is in date order without two equal events.
    // Each event is compared with the one before it as it is read, while both
    // are still in the processor's cache; any other file is sorted after.
    bool inDateOrder = true;
    while (reader.AppendNext(byDate_)) {
        const std::size_t count = byDate_.size();
        if (inDateOrder && count >= 2)
            inDateOrder = DateLess(byDate_[count - 2], byDate_[count - 1]);
    }
    if (!inDateOrder) SortByDateKeepingFirst();
}

void EventDatabase::SortByDateKeepingFirst() {
    const auto dateLess = [this](const Event& a, const Event& b) { return DateLess(a, b); };
    std::vector<SortKey> keys = SortKeys(byDate_, [this](const Event& e) {
        return std::array{Biased(DayOfYear(e)) << 32 | Biased(e.Year), EightBytes(e.LastName, 0),
                          EightBytes(e.LastName, 8)};
    });
    SortByKeys(keys, byDate_, dateLess);
    std::vector<Event> sorted;
    sorted.reserve(byDate_.size());
    for (const SortKey& key : keys)
        sorted.push_back(std::move(byDate_[key.Index]));
    // Sorted with equal events in file order, so unique keeps the first.
    const auto equal = [&](const Event& a, const Event& b) { return !dateLess(a, b); };
    sorted.erase(std::unique(sorted.begin(), sorted.end(), equal), sorted.end());
    byDate_ = std::move(sorted);
}

const std::vector<std::uint32_t>& EventDatabase::NameOrder() const {
    if (!byName_) byName_ = SortedByName();
    return *byName_;
}

std::vector<std::uint32_t> EventDatabase::SortedByName() const {
    std::vector<SortKey> keys = SortKeys(byDate_, [](const Event& e) {
        // The first name counts only where the last name is known whole: a
        // last name that is the start of another (up to zero bytes) comes
        // first by its length, and longer last names are compared in full.
        constexpr std::uint64_t kLongName = 17;
        const std::uint64_t length = std::min<std::uint64_t>(e.LastName.size(), kLongName);
        const std::uint64_t firstName = length < kLongName ? EightBytes(e.FirstName, 0) >> 8 : 0;
        return std::array{EightBytes(e.LastName, 0), EightBytes(e.LastName, 8),
                          length << 56 | firstName};
    });
    SortByKeys(keys, byDate_, [this](const Event& a, const Event& b) { return NameLess(a, b); });
    std::vector<std::uint32_t> order;
    order.reserve(keys.size());
    for (const SortKey& key : keys)
        order.push_back(key.Index);
    return order;
}

std::array<int, 14> EventDatabase::DaysBeforeMonths(int year) {
    std::array<int, 14> days{};
    for (int month = 0; month < static_cast<int>(days.size()); ++month)
        days[static_cast<std::size_t>(month)] = DayOfYearIn(year, month, 0);
    return days;
}

// A lookup instead of the calendar's arithmetic: the orders compute the day
// of the year at every comparison.
int EventDatabase::DayOfYear(const Event& event) const {
    const auto month = static_cast<unsigned>(event.Month);
    return (month < daysBeforeMonth_.size() ? daysBeforeMonth_[month] : 0) + event.Day;
}

// std::string compares as unsigned bytes, the shorter string first on a tie;
// C++20 tuples compare each key once, through <=>.
bool EventDatabase::DateLess(const Event& a, const Event& b) const {
    const int dayA = DayOfYear(a);
    const int dayB = DayOfYear(b);
    if (dayA != dayB) return dayA < dayB;
    if (a.Year != b.Year) return a.Year < b.Year;
    return std::tie(a.LastName, a.FirstName, a.Description) <
           std::tie(b.LastName, b.FirstName, b.Description);
}

bool EventDatabase::NameLess(const Event& a, const Event& b) const {
    return std::forward_as_tuple(a.LastName, a.FirstName, DayOfYear(a), a.Year, a.Description) <
           std::forward_as_tuple(b.LastName, b.FirstName, DayOfYear(b), b.Year, b.Description);
}

std::size_t EventDatabase::DatePosition(const Event& event) const {
    const auto at =
        std::lower_bound(byDate_.begin(), byDate_.end(), event,
                         [this](const Event& a, const Event& b) { return DateLess(a, b); });
    return static_cast<std::size_t>(at - byDate_.begin());
}

std::size_t EventDatabase::NamePosition(const Event& event) const {
    const std::vector<std::uint32_t>& byName = NameOrder();
    const auto at = std::lower_bound(
        byName.begin(), byName.end(), event,
        [this](std::uint32_t held, const Event& e) { return NameLess(byDate_[held], e); });
    return static_cast<std::size_t>(at - byName.begin());
}

const Event& EventDatabase::At(unsigned index, bool byName) const {
    if (byDate_.empty()) return kNoEvent;
    const std::size_t i = std::min<std::size_t>(index, byDate_.size() - 1);
    return byDate_[byName ? NameOrder()[i] : i];
}

int EventDatabase::IndexOf(const Event& event, bool byName) const {
    // Equal events are equal under the keys too, so the one candidate is
    // where the event would be inserted.
    const std::size_t position = byName ? NamePosition(event) : DatePosition(event);
    if (position == byDate_.size()) return -1;
    const Event& held = byName ? byDate_[NameOrder()[position]] : byDate_[position];
    return held == event ? static_cast<int>(position) : -1;
}

int EventDatabase::IndexInOtherOrder(unsigned index, bool byName) const {
    if (byDate_.empty()) return -1;
    const std::size_t i = std::min<std::size_t>(index, byDate_.size() - 1);
    // The name order holds date positions; the other way is a search.
    return static_cast<int>(byName ? NameOrder()[i] : NamePosition(byDate_[i]));
}

unsigned EventDatabase::FirstOnOrAfterDay(int dayOfYear) const {
    const auto at = std::partition_point(byDate_.begin(), byDate_.end(),
                                         [&](const Event& e) { return DayOfYear(e) < dayOfYear; });
    return static_cast<unsigned>(at - byDate_.begin());
}

AddResult EventDatabase::Add(const Event& event) {
    const std::size_t datePosition = DatePosition(event);
    if (datePosition < byDate_.size() && !DateLess(event, byDate_[datePosition])) {
        return AddResult::Duplicate;
    }
    const auto dateAt = byDate_.insert(byDate_.begin() + datePosition, event);
    if (!SavedOrUndone(*this, [&] { byDate_.erase(dateAt); })) return AddResult::SaveFailed;

    // The file took it; now the name order, if it was built, whose positions
    // into byDate_ moved up by one from the new event on.
    if (byName_) {
        for (std::uint32_t& held : *byName_) {
            if (held >= datePosition) ++held;
        }
        const std::size_t namePosition = NamePosition(event);
        byName_->insert(byName_->begin() + static_cast<std::ptrdiff_t>(namePosition),
                        static_cast<std::uint32_t>(datePosition));
    }
    return AddResult::Added;
}

RemoveResult EventDatabase::Remove(unsigned index, bool byName) {
    if (index >= byDate_.size()) return RemoveResult::NoSuchPosition;
    const std::size_t datePosition = byName ? NameOrder()[index] : index;
    // Found while byDate_ is still whole: the search reads through it. An
    // order not built yet has nothing to keep up to date.
    const std::size_t namePosition = byName    ? index
                                     : byName_ ? NamePosition(byDate_[datePosition])
                                               : 0;

    Event removed = std::move(byDate_[datePosition]);
    byDate_.erase(byDate_.begin() + datePosition);
    const bool saved = SavedOrUndone(
        *this, [&] { byDate_.insert(byDate_.begin() + datePosition, std::move(removed)); });
    if (!saved) return RemoveResult::SaveFailed;

    if (byName_) {
        byName_->erase(byName_->begin() + static_cast<std::ptrdiff_t>(namePosition));
        for (std::uint32_t& held : *byName_) {
            if (held > datePosition) --held;
        }
    }
    return RemoveResult::Removed;
}

bool EventDatabase::Save() const { return writer_(path_, byDate_); }
