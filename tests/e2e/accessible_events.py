#!/usr/bin/python3
"""Listens on the accessibility bus, as a screen reader does, for what it is told while the
sheet changes: prints one line per event (its type, the role and name of its source) until
every expected piece has shown in some line or the time limit has passed.
Usage: accessible_events.py SECONDS EXPECTED..."""
import sys

import pyatspi
from gi.repository import GLib

limit = float(sys.argv[1])
expected = set(sys.argv[2:])
EVENTS = ["object:property-change:accessible-name", "object:property-change:accessible-description",
          "object:children-changed", "object:model-changed", "object:row-inserted", "object:row-deleted",
          "object:text-changed", "object:value-changed"]


def heard(event):
    try:
        line = "%s %s name=%r" % (event.type, event.source.getRoleName(), event.source.name)
    except Exception:  # an object gone before it could be read
        return
    print(line, flush=True)
    for piece in list(expected):
        if piece in line:
            expected.discard(piece)
    if not expected:
        pyatspi.Registry.stop()


pyatspi.Registry.registerEventListener(heard, *EVENTS)
GLib.timeout_add(int(limit * 1000), pyatspi.Registry.stop)
pyatspi.Registry.start()
if expected:
    sys.exit("not heard within %g s: %s" % (limit, ", ".join(sorted(expected))))
