#include "event_database.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "atomic_file.h"
#include "calendar.h"
#include "event_file.h"
#include "event_order.h"

namespace {
// Sorting 100,000 events by comparing the events themselves would spend its
// time waiting for memory: each comparison reads two events' texts from
// anywhere in the file's bytes. So each event gets a key of three numbers,
// kept side by side, that orders like the event's first keys; only events
// whose numbers tie are compared in full.
struct SortKey {
    std::array<std::uint64_t, 3> Words{};
    std::uint32_t Index = 0;  // of the record in the array sorted
};

// A signed number as an unsigned one in the same order.
std::uint64_t Biased(int value) { return static_cast<std::uint32_t>(value) ^ 0x80000000u; }

// Eight bytes of `text` from `from` on, as a number that orders like them;
// past the end of the text the bytes count as zero. So when the numbers of
// two texts differ, the texts differ in the same order.
std::uint64_t EightBytes(std::string_view text, std::size_t from) {
    unsigned char bytes[8] = {};
    if (from < text.size())
        std::memcpy(bytes, text.data() + from, std::min<std::size_t>(text.size() - from, 8));
    std::uint64_t number = 0;
    for (const unsigned char byte : bytes)
        number = number << 8 | byte;
    return number;
}

template <class Records, class MakeKey>
std::vector<SortKey> SortKeys(const Records& records, MakeKey makeKey) {
    std::vector<SortKey> keys;
    keys.reserve(records.size());
    for (std::uint32_t i = 0; i < records.size(); ++i)
        keys.push_back({makeKey(records[i]), i});
    return keys;
}

// Sorts keys by `less` on the records they stand for (given their indexes);
// records equal under `less` keep their order.
template <class Less>
void SortByKeys(std::vector<SortKey>& keys, Less less) {
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        for (std::size_t i = 0; i < a.Words.size(); ++i) {
            if (a.Words[i] != b.Words[i]) return a.Words[i] < b.Words[i];
        }
        if (less(a.Index, b.Index)) return true;
        if (less(b.Index, a.Index)) return false;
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

EventDatabase::EventDatabase(std::string path) : EventDatabase(std::move(path), nullptr) {}

EventDatabase::EventDatabase(std::string path, EventsFileWriter writer)
    : path_(std::move(path)),
      writer_(std::move(writer)),
      daysBeforeMonth_(DaysBeforeMonths(CurrentYear())),
      bytes_(path_) {
    EventRecordReader reader(bytes_);
    byDate_.reserve(reader.ExpectedRecords());
    // A file this class wrote is in date order without two equal events.
    // Each event is compared with the one before it as it is read, while both
    // are still in the processor's cache; any other file is sorted after.
    bool inDateOrder = true;
    EventView previous;
    EventView event;
    while (reader.Next(event)) {
        if (inDateOrder && !byDate_.empty()) inDateOrder = DateLess(previous, event);
        AppendFileRecord(event);
        previous = event;
    }
    if (!inDateOrder) SortByDateKeepingFirst();
}

EventView EventDatabase::ViewOf(const Record& record) const {
    if (record.Month == kHeldWhole) return EventView::Of(whole_[record.Texts]);
    const char* const firstName = bytes_.View().data() + record.Texts;
    const char* const lastName = firstName + record.FirstNameLength + 1;
    const char* const description = lastName + record.LastNameLength + 1;
    return {.FirstName = {firstName, record.FirstNameLength},
            .LastName = {lastName, record.LastNameLength},
            .Description = {description, record.DescriptionLength},
            .Month = record.Month,
            .Day = record.Day,
            .Year = record.Year};
}

void EventDatabase::AppendFileRecord(const EventView& event) {
    const char* const firstName = event.FirstName.data();
    const std::size_t offset = static_cast<std::size_t>(firstName - bytes_.View().data());
    const bool asInTheFile =
        event.LastName.data() == firstName + event.FirstName.size() + 1 &&
        event.Description.data() == event.LastName.data() + event.LastName.size() + 1;
    const bool fits = std::in_range<std::uint32_t>(offset) &&
                      std::in_range<std::uint8_t>(event.FirstName.size()) &&
                      std::in_range<std::uint8_t>(event.LastName.size()) &&
                      std::in_range<std::uint8_t>(event.Description.size()) &&
                      event.Month != kHeldWhole && std::in_range<std::uint8_t>(event.Month) &&
                      std::in_range<std::uint8_t>(event.Day) &&
                      std::in_range<std::int16_t>(event.Year);
    if (!asInTheFile || !fits) {
        byDate_.push_back(WholeRecord(event));
        return;
    }
    // Field by field into its place: a record made elsewhere and copied in
    // would be written in small pieces and read back whole, which stalls
    // the processor at every event.
    Record& record = byDate_.emplace_back();
    record.Texts = static_cast<std::uint32_t>(offset);
    record.FirstNameLength = static_cast<std::uint8_t>(event.FirstName.size());
    record.LastNameLength = static_cast<std::uint8_t>(event.LastName.size());
    record.DescriptionLength = static_cast<std::uint8_t>(event.Description.size());
    record.Month = static_cast<std::uint8_t>(event.Month);
    record.Year = static_cast<std::int16_t>(event.Year);
    record.Day = static_cast<std::uint8_t>(event.Day);
}

EventDatabase::Record EventDatabase::WholeRecord(const EventView& event) {
    std::size_t slot = whole_.size();
    if (freeWhole_.empty()) {
        whole_.push_back(event.ToEvent());
    } else {
        slot = freeWhole_.back();
        freeWhole_.pop_back();
        whole_[slot] = event.ToEvent();
    }
    return {.Texts = static_cast<std::uint32_t>(slot),
            .FirstNameLength = 0,
            .LastNameLength = 0,
            .DescriptionLength = 0,
            .Month = kHeldWhole,
            .Year = 0,
            .Day = 0};
}

void EventDatabase::ReleaseWhole(const Record& record) {
    if (record.Month != kHeldWhole) return;
    whole_[record.Texts] = Event{};
    freeWhole_.push_back(record.Texts);
}

void EventDatabase::SortByDateKeepingFirst() {
    std::vector<SortKey> keys = SortKeys(byDate_, [this](const Record& record) {
        const EventView e = ViewOf(record);
        return std::array{Biased(DayOfYear(e)) << 32 | Biased(e.Year), EightBytes(e.LastName, 0),
                          EightBytes(e.LastName, 8)};
    });
    const auto dateLess = [this](const Record& a, const Record& b) {
        return DateLess(ViewOf(a), ViewOf(b));
    };
    SortByKeys(keys,
               [&](std::uint32_t a, std::uint32_t b) { return dateLess(byDate_[a], byDate_[b]); });
    // Sorted with equal events in file order, so the first of each run of
    // equal ones is the one kept.
    std::vector<Record> sorted;
    sorted.reserve(byDate_.size());
    for (const SortKey& key : keys) {
        const Record& record = byDate_[key.Index];
        if (!sorted.empty() && !dateLess(sorted.back(), record)) {
            ReleaseWhole(record);
        } else {
            sorted.push_back(record);
        }
    }
    byDate_ = std::move(sorted);
}

const std::vector<std::uint32_t>& EventDatabase::NameOrder() const {
    if (!byName_) byName_ = SortedByName();
    return *byName_;
}

std::vector<std::uint32_t> EventDatabase::SortedByName() const {
    std::vector<SortKey> keys = SortKeys(byDate_, [this](const Record& record) {
        const EventView e = ViewOf(record);
        // The first name counts only where the last name is known whole: a
        // last name that is the start of another (up to zero bytes) comes
        // first by its length, and longer last names are compared in full.
        constexpr std::uint64_t kLongName = 17;
        const std::uint64_t length = std::min<std::uint64_t>(e.LastName.size(), kLongName);
        const std::uint64_t firstName = length < kLongName ? EightBytes(e.FirstName, 0) >> 8 : 0;
        return std::array{EightBytes(e.LastName, 0), EightBytes(e.LastName, 8),
                          length << 56 | firstName};
    });
    SortByKeys(keys, [this](std::uint32_t a, std::uint32_t b) {
        return NameLess(ViewOf(byDate_[a]), ViewOf(byDate_[b]));
    });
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
int EventDatabase::DayOfYear(const EventView& event) const {
    const auto month = static_cast<unsigned>(event.Month);
    return (month < daysBeforeMonth_.size() ? daysBeforeMonth_[month] : 0) + event.Day;
}

bool EventDatabase::DateLess(const EventView& a, const EventView& b) const {
    return DateOrderLess(DayOfYear(a), a, DayOfYear(b), b);
}

bool EventDatabase::NameLess(const EventView& a, const EventView& b) const {
    return NameOrderLess(DayOfYear(a), a, DayOfYear(b), b);
}

std::size_t EventDatabase::DatePosition(const EventView& event) const {
    const auto at = std::lower_bound(
        byDate_.begin(), byDate_.end(), event,
        [this](const Record& held, const EventView& e) { return DateLess(ViewOf(held), e); });
    return static_cast<std::size_t>(at - byDate_.begin());
}

std::size_t EventDatabase::NamePosition(const EventView& event) const {
    const std::vector<std::uint32_t>& byName = NameOrder();
    const auto at = std::lower_bound(byName.begin(), byName.end(), event,
                                     [this](std::uint32_t held, const EventView& e) {
                                         return NameLess(ViewOf(byDate_[held]), e);
                                     });
    return static_cast<std::size_t>(at - byName.begin());
}

Event EventDatabase::At(unsigned index, bool byName) const {
    return ViewAt(index, byName).ToEvent();
}

EventView EventDatabase::ViewAt(unsigned index, bool byName) const {
    if (byDate_.empty()) return {};
    const std::size_t i = std::min<std::size_t>(index, byDate_.size() - 1);
    return ViewOf(byDate_[byName ? NameOrder()[i] : i]);
}

int EventDatabase::IndexOf(const Event& event, bool byName) const {
    // Equal events are equal under the keys too, so the one candidate is
    // where the event would be inserted.
    const EventView wanted = EventView::Of(event);
    const std::size_t position = byName ? NamePosition(wanted) : DatePosition(wanted);
    if (position == byDate_.size()) return -1;
    const Record& held = byDate_[byName ? NameOrder()[position] : position];
    return ViewOf(held) == wanted ? static_cast<int>(position) : -1;
}

int EventDatabase::IndexInOtherOrder(unsigned index, bool byName) const {
    if (byDate_.empty()) return -1;
    const std::size_t i = std::min<std::size_t>(index, byDate_.size() - 1);
    // The name order holds date positions; the other way is a search.
    return static_cast<int>(byName ? NameOrder()[i] : NamePosition(ViewOf(byDate_[i])));
}

AddResult EventDatabase::Add(const Event& event) {
    const EventView added = EventView::Of(event);
    const std::size_t datePosition = DatePosition(added);
    if (datePosition < byDate_.size() && !DateLess(added, ViewOf(byDate_[datePosition]))) {
        return AddResult::Duplicate;
    }
    const Record record = WholeRecord(added);
    const auto dateAt =
        byDate_.insert(byDate_.begin() + static_cast<std::ptrdiff_t>(datePosition), record);
    if (!SavedOrUndone(*this, [&] {
            byDate_.erase(dateAt);
            ReleaseWhole(record);
        })) {
        return AddResult::SaveFailed;
    }

    // The file took it; now the name order, if it was built, whose positions
    // into byDate_ moved up by one from the new event on.
    if (byName_) {
        for (std::uint32_t& held : *byName_) {
            if (held >= datePosition) ++held;
        }
        const std::size_t namePosition = NamePosition(added);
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
                                     : byName_ ? NamePosition(ViewOf(byDate_[datePosition]))
                                               : 0;

    const Record removed = byDate_[datePosition];
    const auto dateAt = byDate_.begin() + static_cast<std::ptrdiff_t>(datePosition);
    byDate_.erase(dateAt);
    const bool saved = SavedOrUndone(*this, [&] {
        byDate_.insert(byDate_.begin() + static_cast<std::ptrdiff_t>(datePosition), removed);
    });
    if (!saved) return RemoveResult::SaveFailed;
    ReleaseWhole(removed);

    if (byName_) {
        byName_->erase(byName_->begin() + static_cast<std::ptrdiff_t>(namePosition));
        for (std::uint32_t& held : *byName_) {
            if (held > datePosition) --held;
        }
    }
    return RemoveResult::Removed;
}

ReplaceResult EventDatabase::Replace(unsigned index, bool byName, const Event& event) {
    if (index >= byDate_.size()) return ReplaceResult::NoSuchPosition;
    const std::size_t oldDate = byName ? NameOrder()[index] : index;
    const std::size_t oldName = byName    ? index
                                : byName_ ? NamePosition(ViewOf(byDate_[oldDate]))
                                          : 0;

    const EventView replacing = EventView::Of(event);
    const std::size_t found = DatePosition(replacing);
    if (found < byDate_.size() && found != oldDate &&
        !DateLess(replacing, ViewOf(byDate_[found]))) {
        return ReplaceResult::Duplicate;
    }
    // The place among the events without the old one: those after the old
    // event stand one place back there.
    const std::size_t newDate = found > oldDate ? found - 1 : found;

    // One move of the events between the two places: the new record goes in
    // at the old place and is rotated to the new one, and back on an undo.
    const auto at = [this](std::size_t position) {
        return byDate_.begin() + static_cast<std::ptrdiff_t>(position);
    };
    const auto moveFromTo = [&](std::size_t from, std::size_t to) {
        if (from < to) std::rotate(at(from), at(from + 1), at(to + 1));
        if (to < from) std::rotate(at(to), at(from), at(from + 1));
    };
    const Record old = byDate_[oldDate];
    const Record record = WholeRecord(replacing);
    byDate_[oldDate] = record;
    moveFromTo(oldDate, newDate);
    if (!SavedOrUndone(*this, [&] {
            moveFromTo(newDate, oldDate);
            byDate_[oldDate] = old;
            ReleaseWhole(record);
        })) {
        return ReplaceResult::SaveFailed;
    }
    ReleaseWhole(old);

    // The name order, if it was built: the events between the two places
    // moved one place in byDate_, the old event leaves it, the new one
    // enters at its own place.
    if (byName_) {
        byName_->erase(byName_->begin() + static_cast<std::ptrdiff_t>(oldName));
        for (std::uint32_t& held : *byName_) {
            if (oldDate < newDate && held > oldDate && held <= newDate) --held;
            if (newDate < oldDate && held >= newDate && held < oldDate) ++held;
        }
        const std::size_t namePosition = NamePosition(replacing);
        byName_->insert(byName_->begin() + static_cast<std::ptrdiff_t>(namePosition),
                        static_cast<std::uint32_t>(newDate));
    }
    return ReplaceResult::Replaced;
}

std::string EventDatabase::FileContent() const {
    std::string content;
    content.reserve(bytes_.View().size() + kEventsFileHeader.size() + kLineEnd.size());
    content += kEventsFileHeader;
    content += kLineEnd;
    for (const Record& record : byDate_) {
        AppendRecord(content, ViewOf(record));
        content += kLineEnd;
    }
    return content;
}

bool EventDatabase::Save() const {
    if (!writer_) return WriteFileAtomically(path_, FileContent());
    std::vector<Event> events;
    events.reserve(byDate_.size());
    for (const Record& record : byDate_)
        events.push_back(ViewOf(record).ToEvent());
    return writer_(path_, events);
}
