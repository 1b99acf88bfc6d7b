#!/usr/bin/python3
"""Prints what a screen reader finds in the window named Zdarki, one line per object:
the path of roles from the window down, the name, the description, and for values and
tables what they hold. Waits up to 30 s for the program to appear on the bus.
With --browse N it first moves the scroll bar named "Przeglądaj dni" to N, as a screen
reader user would, and waits until the sheet shows the new date."""
import sys
import time

import pyatspi

from accessibility_bus import find, find_window


def value_of(node):
    try:
        value = node.queryValue()
    except NotImplementedError:
        return ""
    return " value=%g min=%g max=%g" % (value.currentValue, value.minimumValue, value.maximumValue)


def table_of(node):
    try:
        table = node.queryTable()
    except NotImplementedError:
        return ""
    cells = []
    for row in range(table.nRows):
        cells.append(",".join(table.getAccessibleAt(row, column).name for column in range(table.nColumns)))
    selected = [child.name for child in node if child.getState().contains(pyatspi.STATE_SELECTED)]
    headers = ",".join(table.getColumnDescription(column) for column in range(table.nColumns))
    return " rows=%d columns=%d cells=%s selected=%s headers=%s" % (
        table.nRows, table.nColumns, "/".join(cells), ",".join(selected), headers)


def walk(node, path):
    role = node.getRoleName()
    here = path + "/" + role
    print("%s name=%r description=%r%s%s" % (here, node.name, node.description, value_of(node), table_of(node)))
    if role == "table cell":  # a table's cells are listed by the table
        return
    for child in node:
        if child is not None and node.getRoleName() != "table":
            walk(child, here)


window = find_window()
if len(sys.argv) == 3 and sys.argv[1] == "--browse":
    bar = find(window, "scroll bar", "Przeglądaj dni")
    before = bar.description
    bar.queryValue().currentValue = float(sys.argv[2])
    for _ in range(100):
        if bar.description != before:
            break
        time.sleep(0.1)
walk(window, "")
