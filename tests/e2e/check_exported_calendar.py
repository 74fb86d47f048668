#!/usr/bin/env python3
"""Reads the calendar that the end-to-end test exported through the real
program with an independent parser (Debian's icalendar and dateutil) and
checks that it holds exactly the given events, each a yearly all-day event
reminded the given number of days before, with a rule dateutil can expand.

    check_exported_calendar.py FILE DAYS_BEFORE SUMMARY...
"""
import sys
from datetime import date, datetime, timedelta

from dateutil.rrule import rrulestr
from icalendar import Calendar


def main(path, days_before, summaries):
    with open(path, "rb") as calendar_file:
        calendar = Calendar.from_ical(calendar_file.read())
    events = list(calendar.walk("VEVENT"))
    found = sorted(str(event.get("SUMMARY")) for event in events)
    if found != sorted(summaries):
        sys.exit(f"the calendar holds {found}, not {sorted(summaries)}")
    for event in events:
        start = event.decoded("DTSTART")
        if isinstance(start, datetime) or not isinstance(start, date):
            sys.exit(f"{event.get('SUMMARY')}: not an all-day event")
        rule = rrulestr(
            event.get("RRULE").to_ical().decode("ascii"),
            dtstart=datetime(start.year, start.month, start.day),
        )
        if len(rule.between(datetime(2030, 1, 1), datetime(2033, 12, 31), inc=True)) != 4:
            sys.exit(f"{event.get('SUMMARY')}: not once a year")
        alarms = list(event.walk("VALARM"))
        if len(alarms) != 1 or alarms[0].decoded("TRIGGER") != -timedelta(days=days_before):
            sys.exit(f"{event.get('SUMMARY')}: no reminder {days_before} days before")
    print(f"{len(events)} events read back")


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3:])
