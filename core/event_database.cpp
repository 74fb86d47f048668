#include "event_database.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "calendar.h"
#include "event_file.h"

namespace {
// Handed out by At when there is no event at all.
const Event kNoEvent{};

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

EventDatabase::EventDatabase(std::string path)
    : path_(std::move(path)), calendarYear_(CurrentYear()), byDate_(ReadEventsFile(path_)) {
    // A stable sort keeps equal events in file order, so unique keeps the
    // first of them.
    const auto dateLess = [this](const Event& a, const Event& b) { return DateLess(a, b); };
    std::stable_sort(byDate_.begin(), byDate_.end(), dateLess);
    const auto equal = [&](const Event& a, const Event& b) { return !dateLess(a, b); };
    byDate_.erase(std::unique(byDate_.begin(), byDate_.end(), equal), byDate_.end());

    byName_.resize(byDate_.size());
    std::iota(byName_.begin(), byName_.end(), 0u);
    std::sort(byName_.begin(), byName_.end(), [this](std::uint32_t a, std::uint32_t b) {
        return NameLess(byDate_[a], byDate_[b]);
    });
}

int EventDatabase::DayOfYear(const Event& event) const {
    return DayOfYearIn(calendarYear_, event.Month, event.Day);
}

// std::string compares as unsigned bytes, the shorter string first on a tie;
// C++20 tuples compare each key once, through <=>.
bool EventDatabase::DateLess(const Event& a, const Event& b) const {
    return std::forward_as_tuple(DayOfYear(a), a.Year, a.LastName, a.FirstName, a.Description) <
           std::forward_as_tuple(DayOfYear(b), b.Year, b.LastName, b.FirstName, b.Description);
}

bool EventDatabase::NameLess(const Event& a, const Event& b) const {
    return std::forward_as_tuple(a.LastName, a.FirstName, DayOfYear(a), a.Year, a.Description) <
           std::forward_as_tuple(b.LastName, b.FirstName, DayOfYear(b), b.Year, b.Description);
}

std::size_t EventDatabase::DatePosition(const Event& event) const {
    const auto at = std::lower_bound(byDate_.begin(), byDate_.end(), event,
                                     [this](const Event& a, const Event& b) { return DateLess(a, b); });
    return static_cast<std::size_t>(at - byDate_.begin());
}

std::size_t EventDatabase::NamePosition(const Event& event) const {
    const auto at = std::lower_bound(
        byName_.begin(), byName_.end(), event,
        [this](std::uint32_t held, const Event& e) { return NameLess(byDate_[held], e); });
    return static_cast<std::size_t>(at - byName_.begin());
}

const Event& EventDatabase::At(unsigned index, bool byName) const {
    if (byDate_.empty()) return kNoEvent;
    const std::size_t i = std::min<std::size_t>(index, byDate_.size() - 1);
    return byDate_[byName ? byName_[i] : i];
}

int EventDatabase::IndexOf(const Event& event, bool byName) const {
    // Equal events are equal under the keys too, so the one candidate is
    // where the event would be inserted.
    const std::size_t position = byName ? NamePosition(event) : DatePosition(event);
    if (position == byDate_.size()) return -1;
    const Event& held = byName ? byDate_[byName_[position]] : byDate_[position];
    return held == event ? static_cast<int>(position) : -1;
}

int EventDatabase::IndexInOtherOrder(unsigned index, bool byName) const {
    return IndexOf(At(index, byName), !byName);
}

unsigned EventDatabase::FirstOnOrAfterDay(int dayOfYear) const {
    const auto at =
        std::partition_point(byDate_.begin(), byDate_.end(),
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

    // The file took it; now the name order, whose positions into byDate_
    // moved up by one from the new event on.
    for (std::uint32_t& held : byName_) {
        if (held >= datePosition) ++held;
    }
    byName_.insert(byName_.begin() + NamePosition(event), static_cast<std::uint32_t>(datePosition));
    return AddResult::Added;
}

RemoveResult EventDatabase::Remove(unsigned index, bool byName) {
    if (index >= byDate_.size()) return RemoveResult::NoSuchPosition;
    const std::size_t datePosition = byName ? byName_[index] : index;
    // Found while byDate_ is still whole: the search reads through it.
    const std::size_t namePosition = byName ? index : NamePosition(byDate_[datePosition]);

    Event removed = std::move(byDate_[datePosition]);
    byDate_.erase(byDate_.begin() + datePosition);
    const bool saved = SavedOrUndone(*this, [&] {
        byDate_.insert(byDate_.begin() + datePosition, std::move(removed));
    });
    if (!saved) return RemoveResult::SaveFailed;

    byName_.erase(byName_.begin() + namePosition);
    for (std::uint32_t& held : byName_) {
        if (held > datePosition) --held;
    }
    return RemoveResult::Removed;
}

bool EventDatabase::Save() const { return WriteEventsFile(path_, byDate_); }
