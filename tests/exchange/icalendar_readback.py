#!/usr/bin/env python3
"""Reads a calendar file with an independent parser (icalendar and dateutil)
and prints, one tab-separated line per event, what a calendar program would
take from it:

    UID  SUMMARY  DTSTART  DAYS-LONG  ALARM-ACTION  ALARM-DAYS-BEFORE  ALARM-TEXT  OCCURRENCES

OCCURRENCES are the event's days from 1 January of FIRST_YEAR for YEARS
years, as YYYY-MM-DD joined by commas. The first line is the number of
events. Exits non-zero when the file does not parse.

    icalendar_readback.py FILE FIRST_YEAR YEARS
"""
import sys
from datetime import date, datetime

from dateutil.rrule import rrulestr
from icalendar import Calendar


def occurrences(event, first_year, years):
    start = event.decoded("DTSTART")
    if isinstance(start, datetime) or not isinstance(start, date):
        raise ValueError("DTSTART is not an all-day date")
    rule = event.get("RRULE").to_ical().decode("ascii")
    recurrence = rrulestr(rule, dtstart=datetime(start.year, start.month, start.day))
    days = recurrence.between(
        datetime(first_year, 1, 1), datetime(first_year + years - 1, 12, 31), inc=True
    )
    return start, [day.date() for day in days]


def main(path, first_year, years):
    with open(path, "rb") as calendar_file:
        calendar = Calendar.from_ical(calendar_file.read())
    events = list(calendar.walk("VEVENT"))
    lines = [str(len(events))]
    for event in events:
        start, days = occurrences(event, first_year, years)
        length = (event.decoded("DTEND") - start).days
        alarms = list(event.walk("VALARM"))
        if len(alarms) != 1:
            raise ValueError("not one alarm")
        alarm = alarms[0]
        before = -alarm.decoded("TRIGGER")
        lines.append(
            "\t".join(
                [
                    str(event.get("UID")),
                    str(event.get("SUMMARY")),
                    start.isoformat(),
                    str(length),
                    str(alarm.get("ACTION")),
                    str(before.days if before.seconds == 0 else before),
                    str(alarm.get("DESCRIPTION")),
                    ",".join(day.isoformat() for day in days),
                ]
            )
        )
    sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]))
